/*
 * Runs the doll's event on the inherited count and, through a static flag, keeps the television
 * event waiting meanwhile. The pull comes first, then the bone sound and the turning head, then
 * the release and the removal.
 */
#include "game/horror/DollyHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"
#include "game/horror/TvGlitchHorrorAction.h"

namespace game {

MM_REGISTER_TYPE(DollyHorrorAction)
void DollyHorrorAction::reflect(engine::TypeBuilder<DollyHorrorAction>& t) {
    t.field("EventAudioSource", &DollyHorrorAction::EventAudioSource)
        .field("BoneBreakAudioSource", &DollyHorrorAction::BoneBreakAudioSource);
}

void DollyHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    // Also while an enemy attacks: the television must not start while the player is here.
    if (Action) TvGlitchHorrorAction::DollyHorrorActionActivity = true;
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (InPull()) {
        horror::PlayIfNotPlaying(EventAudioSource.get());
        Pull(dt);
    }
    if (Timer > kPullTo) {
        horror::PlayIfNotPlaying(BoneBreakAudioSource.get());
        const engine::ClipPlayer* clip = MyAnimation.get();
        // The head turns after the player only when the clip no longer plays, as both would move
        // it; a missing clip counts as finished.
        if (!clip || !clip->IsPlaying()) horror::FaceCamera(HeadNeck.get());
    }
    if (Timer >= kRelease) horror::CameraRelease();
    if (Timer >= kEnd) {
        // The flag is static and outlives this behaviour, so it must be cleared before the removal
        // or the television would stay blocked.
        TvGlitchHorrorAction::DollyHorrorActionActivity = false;
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
