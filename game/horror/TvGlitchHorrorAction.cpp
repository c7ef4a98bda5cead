/*
 * Runs the television event: once the count reaches kReset the picture and its sounds come on and
 * the view is pulled to it, and at kEnd the view is released and the behaviour removed.
 */
#include "game/horror/TvGlitchHorrorAction.h"

#include "engine/core/Time.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(TvGlitchHorrorAction)
void TvGlitchHorrorAction::reflect(engine::TypeBuilder<TvGlitchHorrorAction>& t) {
    using T = TvGlitchHorrorAction;
    t.field("MyMesh", &T::MyMesh)
        .field("EventAudioSource", &T::EventAudioSource)
        .field("GlitchAudioSource", &T::GlitchAudioSource)
        .staticField("DollyHorrorActionActivity", &T::DollyHorrorActionActivity);
}

void TvGlitchHorrorAction::start() {
    engine::setActiveIfAlive(MyMesh.get(), false);
    Action = false;
    DollyHorrorActionActivity = false;
}

void TvGlitchHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    // While the shared flag is set the player counts as outside, so a count below kReset is
    // discarded and a later one runs on.
    if (!horror::EventTimer(Timer, Action && !DollyHorrorActionActivity, kReset, dt)) return;
    if (Timer >= kReset) {
        engine::GameObject* picture = MyMesh.get();
        if (picture) {
            picture->setActive(true);
            engine::setActiveIfAlive(EventAudioSource.get(), true);
            engine::setActiveIfAlive(GlitchAudioSource.get(), true);
        }
        horror::LockLook();
        if (!MaidSystem::MaidAttacking && Timer <= kEnd && picture)
            horror::TurnAndZoom(picture->transform().position(), kFovFloor, kZoomRate, dt);
        // Adds to EventTimer's step, so the count normally runs at double speed from kReset on.
        Timer += dt;
    }
    if (Timer >= kEnd) {
        // Has to come after the lock above, which is also taken in this last frame.
        horror::CameraRelease();
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
