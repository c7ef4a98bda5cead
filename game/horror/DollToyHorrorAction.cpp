#include "game/horror/DollToyHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(DollToyHorrorAction)
void DollToyHorrorAction::reflect(engine::TypeBuilder<DollToyHorrorAction>& t) {
    using D = DollToyHorrorAction;
    t.field("MyPlayerManager", &D::MyPlayerManager)
        .field("MyAnimation", &D::MyAnimation)
        .field("ActionAnimationFinished", &D::ActionAnimationFinished)
        .field("HeadNeck", &D::HeadNeck);
}

void DollToyHorrorAction::start() {
    Action = false;
    ActionAnimationFinished = false;
}

void DollToyHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kPullFrom && Timer <= kPullTo) {
        horror::StartClipOnce(MyAnimation.get(), ActionAnimationFinished);
        horror::CameraPull(MyPlayerManager.get(), HeadNeck.get(), kFovFloor, kZoomRate, dt);
        Timer += dt;
    }
    if (Timer >= kRelease) horror::CameraRelease();
    if (Timer >= kEnd) horror::RemoveBehaviour(*this);
}

} // namespace game
