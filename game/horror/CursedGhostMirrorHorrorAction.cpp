/*
 * Plays the mirror event in two parts on one count: first the clip brings the head out, then the
 * shake takes over with the camera pull, the turning head and the dropping jaw. The clip has to
 * finish before the shake starts, since both place the head. Damage runs through both parts, and
 * Close ends the event by the count.
 */
#include "game/horror/CursedGhostMirrorHorrorAction.h"

#include "engine/core/Time.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(CursedGhostMirrorHorrorAction)
void CursedGhostMirrorHorrorAction::reflect(engine::TypeBuilder<CursedGhostMirrorHorrorAction>& t) {
    using C = CursedGhostMirrorHorrorAction;
    t.field("MyPlayerManager", &C::MyPlayerManager)
        .field("MyAnimation", &C::MyAnimation)
        .field("ActionAnimationFinished", &C::ActionAnimationFinished)
        .field("EventAudioSource", &C::EventAudioSource)
        .field("HeadJaw", &C::HeadJaw);
}

void CursedGhostMirrorHorrorAction::start() {
    engine::setActiveIfAlive(HeadMesh.get(), false);
    Action = false;
    ActionAnimationFinished = false;
}

void CursedGhostMirrorHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kReset) {
        if (engine::GameObject* head = HeadMesh.get()) {
            head->setActive(true);
            engine::setActiveIfAlive(EventAudioSource.get(), true);
            engine::setActiveIfAlive(ScreamAudioSource.get(), true);
        }
        horror::DamageStep(dt);
        // Started before IsPlaying is asked, so the frame that starts the clip needn't fall into
        // the shake branch.
        horror::StartClipOnce(MyAnimation.get(), ActionAnimationFinished);
        const engine::ClipPlayer* clip = MyAnimation.get();
        if (clip && clip->IsPlaying()) {
            // The clip moves the head: where it leaves it is where the shake will centre.
            if (camTransform) originalPos = camTransform->transform().localPosition();
        } else if (horror::ShakeStep(camTransform.get(), originalPos, shakeDuration, shakeAmount, decreaseFactor,
                                     dt)) {
            // Look lock, head and jaw carry on while the maid attacks; only the camera pull is
            // held back.
            if (PlayerManager* player = MyPlayerManager.get()) player->PlayerLookControllerLock();
            if (!MaidSystem::MaidAttacking && HeadNeck)
                horror::TurnAndZoom(HeadNeck->transform().position(), kFovFloor, kZoomRate, dt);
            horror::FaceCamera(HeadNeck.get());
            // The drop grows with shaking time: two seconds of it lower the jaw by 0.14 units.
            if (engine::GameObject* jaw = HeadJaw.get()) jaw->transform().translate({0.0f, -kJawDrop * dt, 0.0f});
        }
        // The count also runs during the clip, so a longer clip leaves less of the time before
        // count 9 for the shake.
        Timer += dt;
    }
    Close();
}

} // namespace game
