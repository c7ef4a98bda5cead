/*
 * Gives the figure events their common reset and one frame of their pull phase, which derived
 * updates call while InPull holds.
 */
#include "game/horror/FigureHorrorAction.h"

#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(FigureHorrorAction)
void FigureHorrorAction::reflect(engine::TypeBuilder<FigureHorrorAction>& t) {
    using F = FigureHorrorAction;
    t.field("MyPlayerManager", &F::MyPlayerManager)
        .field("MyAnimation", &F::MyAnimation)
        .field("ActionAnimationFinished", &F::ActionAnimationFinished)
        .field("HeadNeck", &F::HeadNeck);
}

void FigureHorrorAction::start() {
    Action = false;
    ActionAnimationFinished = false;
}

void FigureHorrorAction::Pull(float dt) {
    horror::StartClipOnce(MyAnimation.get(), ActionAnimationFinished);
    horror::CameraPull(MyPlayerManager.get(), HeadNeck.get(), kFovFloor, kZoomRate, dt);
    // Comes on top of EventTimer's own step, so the 2.2 counts from 3 to 5.2 pass in about 1.1
    // seconds.
    Timer += dt;
}

} // namespace game
