/*
 * Each frame turns one spectrum reading into one mouth offset: update sends the band mean from
 * BandVol through movingAverage and writes the result to one axis of the mouth's local position.
 * start has to run first, because it records the rest position and sizes the spectrum buffer, and
 * BandVol returns 0 while that buffer is empty. PlaySoundN swaps the clip on the same audio
 * source, so later readings follow the new sound. The averaging window, its sum and its position
 * carry over from frame to frame.
 */
#include "game/effects/LipSyncSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

MM_REGISTER_TYPE(LipSyncSystem)
void LipSyncSystem::reflect(engine::TypeBuilder<LipSyncSystem>& t) {
    using L = LipSyncSystem;
    t.field("sounds", &L::sounds)
        .field("nSamples", &L::nSamples)
        .field("fMax", &L::fMax)
        .field("audio", &L::audio)
        .field("mouth", &L::mouth)
        .field("XAxis", &L::XAxis)
        .field("YAxis", &L::YAxis)
        .field("ZAxis", &L::ZAxis)
        .field("volume", &L::volume)
        .field("frqLow", &L::frqLow)
        .field("frqHigh", &L::frqHigh)
        .field("y0", &L::y0)
        .field("sizeFilter", &L::sizeFilter)
        .field("filterSum", &L::filterSum)
        .field("posFilter", &L::posFilter)
        .field("qSamples", &L::qSamples)
        .op("PlaySoundN", &L::PlaySoundN);
}

// The first flag set wins in the order X, Y, Z, and X is also the answer when none is set, so the
// result is a valid vector index.
int LipSyncSystem::axis() const {
    if (XAxis) return 0;
    if (YAxis) return 1;
    if (ZAxis) return 2;
    return 0;
}

void LipSyncSystem::start() {
    if (!audio) audio = gameObject().getComponent<engine::AudioSource>();
    // Without a mouth, y0 keeps its reflected value. It is read on the axis chosen now, so the
    // axis flags should not change afterwards.
    if (engine::GameObject* m = mouth.get()) y0 = m->transform().localPosition()[axis()];
    // A negative nSamples gives an empty buffer instead of wrapping to a huge size.
    freqData.assign(static_cast<std::size_t>(std::max(nSamples, 0)), 0.0f);
    if (engine::AudioSource* source = audio.get()) source->Play();
}

void LipSyncSystem::PlaySoundN(int n) {
    engine::AudioSource* source = audio.get();
    if (!source) return;
    // A bad number is logged and leaves the current clip as it was.
    if (n < 0 || static_cast<std::size_t>(n) >= sounds.size()) {
        engine::Log::warning("LipSyncSystem on '" + gameObject().path() + "': no sound number " + std::to_string(n));
        return;
    }
    source->Clip = sounds[static_cast<std::size_t>(n)];
    source->setClip(engine::AudioClipLibrary::get(sounds[static_cast<std::size_t>(n)]));
    source->Play();
}

float LipSyncSystem::BandVol(float fLow, float fHigh) {
    engine::AudioSource* source = audio.get();
    if (!source || freqData.empty() || fMax <= 0) return 0.0f;
    // A size the spectrum cannot have reads as silence.
    if (!source->voice().getSpectrumData(freqData, 0)) std::fill(freqData.begin(), freqData.end(), 0.0f);
    const float top = static_cast<float>(fMax);
    // std::clamp needs its upper bound to be no lower than its lower one, hence the max: an fMax
    // of 10 gives the bounds 20 and 20.
    fLow = std::clamp(fLow, 20.0f, std::max(top, 20.0f));
    fHigh = std::clamp(fHigh, fLow, std::max(top, fLow));
    const int last = static_cast<int>(freqData.size()) - 1;
    // The band's top at fMax would be one bin past the end: the last bin is the highest there is.
    const int a = std::min(static_cast<int>(std::floor(fLow * static_cast<float>(nSamples) / top)), last);
    // With 256 samples and fMax 24000 a bin spans 93.75 Hz, so 200..800 Hz gives 2.13 and 8.53,
    // which is bins 2 to 8 and a mean over seven.
    const int b = std::min(static_cast<int>(std::floor(fHigh * static_cast<float>(nSamples) / top)), last);
    float sum = 0.0f;
    for (int i = a; i <= b; ++i) sum += freqData[static_cast<std::size_t>(i)];
    return sum / static_cast<float>(b - a + 1);
}

float LipSyncSystem::movingAverage(float sample) {
    if (sizeFilter < 1) return sample; // no window to average over
    // Also true on the first call, as the window starts empty. Sum, position and count are reset
    // together because they describe the old contents.
    if (filter.size() != static_cast<std::size_t>(sizeFilter)) {
        filter.assign(static_cast<std::size_t>(sizeFilter), 0.0f);
        filterSum = 0.0f;
        posFilter = 0;
        qSamples = 0;
    }
    // The window is a ring: the sample about to be overwritten leaves the sum as the new one
    // enters, so the cost does not grow with sizeFilter.
    filterSum += sample - filter[static_cast<std::size_t>(posFilter)];
    filter[static_cast<std::size_t>(posFilter)] = sample;
    ++posFilter;
    // Has to come before the wrap, so that the count can reach sizeFilter. Until then only real
    // samples are divided by: a first sample of 0.5 gives 0.5, not 0.1.
    qSamples = std::max(qSamples, posFilter);
    if (posFilter >= sizeFilter) posFilter = 0;
    return filterSum / static_cast<float>(qSamples);
}

void LipSyncSystem::update() {
    // Runs before the mouth check, so the average keeps moving without a mouth.
    const float level = movingAverage(BandVol(frqLow, frqHigh));
    engine::GameObject* m = mouth.get();
    if (!m) return;
    engine::Vec3 p = m->transform().localPosition();
    // Measured from y0 and not from the current position, so offsets do not add up. At volume -0.1
    // a level of 0.5 moves the mouth by +0.05.
    p[axis()] = y0 - level * volume;
    m->transform().setLocalPosition(p);
}

} // namespace game
