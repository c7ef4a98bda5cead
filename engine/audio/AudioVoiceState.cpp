/*
 * Keeps the playback clock of one voice: a main clip and up to sixteen one-shots, each with its
 * own cursor in seconds. Control calls change the cursors and flags at once, and advance() moves
 * them on by elapsed time and drops what has ended. The paused flag is shared by the main clip and
 * the one-shots. spectrum() reads the clips at those same cursors, so it needs no output from a
 * backend.
 */
#include "engine/audio/AudioVoiceState.h"

#include "engine/audio/Fft.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Position after moving a cursor on; false when a non-looping clip ran out.
bool step(AudioPlayback& playback, double dt, float pitch, bool looping) {
    const double length = playback.clip ? playback.clip->length() : 0.0;
    // A missing or empty clip counts as finished, which also keeps fmod below from dividing by
    // zero.
    if (length <= 0.0) return false;
    playback.cursor += dt * static_cast<double>(pitch);
    if (playback.cursor < length) return true;
    if (!looping) return false;
    // The overshoot is kept so loops stay in time: in a 2 s clip a cursor of 2.1 goes on from 0.1,
    // and a step longer than the clip still lands inside it.
    playback.cursor = std::fmod(playback.cursor, length);
    return true;
}

} // namespace

void AudioVoiceState::play(uint64_t newId) {
    if (!enabled || !clip) return;
    if (mainPlaying) {
        main.cursor = 0.0; // restart (also from pause)
    } else {
        main.id = newId;
        // A cursor left at the very end, as setTime() may do on a clip that does not loop, would
        // finish at once, so it starts over.
        if (main.cursor >= clip->length()) main.cursor = 0.0;
    }
    main.clip = clip;
    ++main.serial;
    mainPlaying = true;
    // One-shots held by the same pause go on too.
    paused = false;
}

void AudioVoiceState::stop() {
    mainPlaying = false;
    main.cursor = 0.0;
    main.id = 0;
    main.clip.reset();
    main.real = false;
    ++main.serial;
    oneShots.clear();
    paused = false;
}

void AudioVoiceState::pause() {
    // An idle voice cannot be paused, so the flag does not linger and hold back a later one-shot.
    if (active()) paused = true;
}

void AudioVoiceState::unpause() {
    paused = false;
}

void AudioVoiceState::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(seconds, 0.0);
    const double length = clip ? clip->length() : 0.0;
    // With a 2 s clip, a request for 5 s becomes 1 s when looping and 2 s when not.
    if (length > 0.0) seconds = loop ? std::fmod(seconds, length) : std::min(seconds, length);
    main.cursor = seconds;
    ++main.serial;
}

void AudioVoiceState::playOneShot(AudioClipPtr shot, float scale, uint64_t newId) {
    if (!enabled || !shot || shot->frames() == 0) return;
    if (oneShots.size() >= kMaxOneShots) oneShots.erase(oneShots.begin()); // the oldest is nearly done
    AudioPlayback playback;
    playback.clip = std::move(shot);
    playback.volumeScale = scale;
    playback.id = newId;
    oneShots.push_back(std::move(playback));
}

void AudioVoiceState::setClip(AudioClipPtr newClip) {
    // Setting the same clip again must not interrupt it, as a caller may do so repeatedly.
    if (newClip == clip) return;
    mainPlaying = false;
    main.cursor = 0.0;
    main.id = 0;
    main.clip.reset();
    main.real = false;
    ++main.serial;
    clip = std::move(newClip);
    // The pause is kept only while one-shots are still held by it.
    if (oneShots.empty()) paused = false;
}

void AudioVoiceState::setEnabled(bool value) {
    // Stopped first, so enabling the voice again does not resume old sounds.
    if (!value) stop();
    enabled = value;
}

void AudioVoiceState::advance(double dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (paused || !(dt > 0.0)) return;
    if (mainPlaying && !step(main, dt, pitch, loop)) {
        mainPlaying = false;
        main.cursor = 0.0;
        main.id = 0;
        main.clip.reset();
        main.real = false;
    }
    // The voice's loop setting applies to the main clip only; a one-shot ends after one pass.
    std::erase_if(oneShots, [&](AudioPlayback& shot) { return !step(shot, dt, pitch, false); });
}

bool AudioVoiceState::spectrum(std::span<float> bins, int channel) const {
    if (bins.size() < 64 || bins.size() > 8192 || !Fft::isPowerOfTwo(bins.size())) return false;
    std::fill(bins.begin(), bins.end(), 0.0f);
    if (!isPlaying()) return true;

    // The transform takes two samples per bin, so 64 bins need a window of 128 frames.
    const int64_t n = static_cast<int64_t>(bins.size()) * 2;
    std::vector<float> signal(static_cast<std::size_t>(n), 0.0f);
    auto accumulate = [&](const AudioPlayback& playback, bool looping) {
        const AudioClip& c = *playback.clip;
        const int64_t frames = c.frames();
        if (frames == 0) return;
        const float gain = volume * playback.volumeScale;
        // The window ends at the cursor: the most recent output.
        const int64_t end = static_cast<int64_t>(playback.cursor * c.sampleRate());
        for (int64_t i = 0; i < n; ++i) {
            // With n = 128 and the cursor at frame 100, i = 0 asks for frame -28. A clip that does
            // not loop leaves those first 28 samples silent.
            int64_t frame = end - n + i;
            if (frame < 0) {
                if (!looping) continue;
                // The remainder of a negative number is negative in C++, hence the added length:
                // frame -28 of a 1000-frame loop reads frame 972.
                frame = ((frame % frames) + frames) % frames;
            }
            const float value = channel < 0 ? c.monoSample(frame) : c.sample(frame, channel);
            signal[static_cast<std::size_t>(i)] += gain * value;
        }
    };
    if (mainPlaying) accumulate(main, loop);
    for (const AudioPlayback& shot : oneShots)
        accumulate(shot, false);
    Fft::magnitudes(signal, bins);
    return true;
}

} // namespace engine
