/*
 * Counts frame time up to a randomly drawn pause, then tries to load and start one random clip.
 * The next pause is drawn whether or not that try found a free source and a clip. start draws the
 * first pause, and update draws the later ones.
 */
#include "game/effects/RandomSoundSystem.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(RandomSoundSystem)
void RandomSoundSystem::reflect(engine::TypeBuilder<RandomSoundSystem>& t) {
    using R = RandomSoundSystem;
    t.field("Active", &R::Active)
        .field("Timer", &R::Timer)
        .field("TimerRandom", &R::TimerRandom)
        .field("TimerMin", &R::TimerMin)
        .field("TimerMax", &R::TimerMax)
        .field("MyAudio", &R::MyAudio)
        .field("MySounds", &R::MySounds)
        .field("RemoveFromListAfterPlay", &R::RemoveFromListAfterPlay)
        .field("DoNotPlayAuto", &R::DoNotPlayAuto)
        .field("PlayAfterFinish", &R::PlayAfterFinish);
}

void RandomSoundSystem::start() {
    Timer = 0.0f;
    TimerRandom = engine::Random::range(TimerMin, TimerMax);
}

void RandomSoundSystem::update() {
    // Timer is frozen here, not reset, so the pause resumes where it stopped.
    if (!Active) return;
    // The test includes equality, so even a pause of 0 spends one update counting.
    if (Timer <= TimerRandom) {
        Timer += engine::Time::deltaTime();
        return;
    }
    engine::AudioSource* source = MyAudio.get();
    if (source && !source->IsPlaying() && !MySounds.empty()) {
        const auto index = static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(MySounds.size())));
        source->Clip = MySounds[index];
        source->setClip(engine::AudioClipLibrary::get(MySounds[index]));
        if (!DoNotPlayAuto && (!PlayAfterFinish || source->enabled())) source->Play();
        // Comes last because the index is needed until the clip is set. A clip that was only
        // loaded is removed too, and an emptied list means no more sounds.
        if (RemoveFromListAfterPlay) MySounds.erase(MySounds.begin() + static_cast<std::ptrdiff_t>(index));
    }
    TimerRandom = engine::Random::range(TimerMin, TimerMax);
    Timer = 0.0f;
}

} // namespace game
