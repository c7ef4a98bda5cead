/*
 * Times the maid's voice, footsteps and tension sounds, keeping all timers and indices in
 * MaidSystem's fields. Her clips share one voice source: the chosen clip's settings are copied
 * onto it and played. VoiceStep leaves random pauses between clips and VoiceNow speaks at once.
 * TensionRise and TensionFall move the same sources in opposite directions, a little on each call.
 */
#include "game/enemies/MaidSounds.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/enemies/MaidSystem.h"

namespace game {

namespace {
int RandomIndex(const MaidSounds::Clips& clips) { return engine::Random::rangeInt(0, static_cast<int>(clips.size())); }

bool Within(const MaidSounds::Clips& clips, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < clips.size();
}

// What the voice needs of a clip's source: the clip, its volume, pitch and reach.
void PlayOnVoice(engine::AudioSource& voice, const engine::AudioSource* clip) {
    if (!clip) return;
    voice.Clip = clip->Clip;
    voice.Volume = clip->Volume;
    voice.Pitch = clip->Pitch;
    voice.MaxDistance = clip->MaxDistance;
    voice.Play();
}

// Clip, timer and pause length are renewed together, so a new pause always counts from zero.
void DrawNext(MaidSystem& maid, const MaidSounds::Clips& clips, float longestPause) {
    maid.MaidAnimationSoundSystem_Random = RandomIndex(clips);
    maid.MaidAnimationSoundSystem_Timer = 0.0f;
    maid.MaidAnimationSoundSystem_TimerEnd = engine::Random::range(0.0f, longestPause);
}
} // namespace

// While the voice plays, the next clip and pause are redrawn each frame, which holds the timer at
// 0 until the sound ends. Then the pause runs: with 1.5 s drawn and dt 0.02, the clip starts after
// about 75 frames.
void MaidSounds::VoiceStep(MaidSystem& maid, const Clips& clips, float longestPause, float dt) {
    engine::AudioSource* voice = maid.MaidAnimationSoundSystem.get();
    if (!voice) return;
    if (voice->IsPlaying()) {
        DrawNext(maid, clips, longestPause);
        maid.MaidAnimationSoundSystem_Reset = false;
        return;
    }
    maid.MaidAnimationSoundSystem_Timer += dt;
    if (maid.MaidAnimationSoundSystem_Timer >= maid.MaidAnimationSoundSystem_TimerEnd) {
        // The index may belong to the category of an earlier frame.
        if (!Within(clips, maid.MaidAnimationSoundSystem_Random)) maid.MaidAnimationSoundSystem_Random = RandomIndex(clips);
        // Still false after the redraw when the category has no clips, and then nothing is played.
        if (Within(clips, maid.MaidAnimationSoundSystem_Random))
            PlayOnVoice(*voice, clips[static_cast<std::size_t>(maid.MaidAnimationSoundSystem_Random)].get());
    } else if (!maid.MaidAnimationSoundSystem_Reset) {
        DrawNext(maid, clips, longestPause);
        // Allows one redraw per silence. Without this flag the timer would go back to 0 on every
        // silent frame and the pause would hardly ever end.
        maid.MaidAnimationSoundSystem_Reset = true;
    }
}

// Does not wait for a pause or for a clip that is still playing. The timer is left alone, since
// VoiceStep renews it while the voice plays.
void MaidSounds::VoiceNow(MaidSystem& maid, const Clips& clips) {
    engine::AudioSource* voice = maid.MaidAnimationSoundSystem.get();
    if (!voice || clips.empty()) return;
    maid.MaidAnimationSoundSystem_Random = RandomIndex(clips);
    PlayOnVoice(*voice, clips[static_cast<std::size_t>(maid.MaidAnimationSoundSystem_Random)].get());
}

void MaidSounds::FootstepStep(MaidSystem& maid, float dt) {
    maid.FootstepSoundTimer += dt;
    if (maid.FootstepSoundTimer < MaidSystem::kFootstepEvery) return;
    if (engine::AudioSource* step = maid.FootstepSound.get()) step->Play();
    // Time beyond the interval is dropped, so steps come at the interval or up to a frame later.
    maid.FootstepSoundTimer = 0.0f;
}

void MaidSounds::TensionRise(MaidSystem& maid, float dt) {
    // Uses at most the first two sources; a shorter list is fine.
    const std::size_t n = std::min<std::size_t>(2, maid.MaidAttackRaiseSound.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::AudioSource* s = maid.MaidAttackRaiseSound[i].get();
        // Checked before the step, so the volume can end one step above kTensionTop.
        if (!s || s->volume() > kTensionTop) continue;
        s->setVolume(s->volume() + kTensionRate * dt);
        if (!s->IsPlaying()) s->Play();
    }
}

void MaidSounds::TensionFall(MaidSystem& maid, float dt) {
    const std::size_t n = std::min<std::size_t>(2, maid.MaidAttackRaiseSound.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::AudioSource* s = maid.MaidAttackRaiseSound[i].get();
        if (!s) continue;
        // The volume first drops below kTensionBottom, and the source is stopped on a later call.
        if (s->volume() >= kTensionBottom)
            s->setVolume(s->volume() - kTensionRate * dt);
        else if (s->IsPlaying())
            s->Stop();
    }
}

} // namespace game
