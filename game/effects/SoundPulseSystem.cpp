/*
 * Turns the mean of a spectrum band into a target between 0 and 1, eases Level toward it and sets
 * the light from Level. A missing or silent source, or a failed spectrum read, leaves the target
 * at 0, so the light dims through the same easing.
 */
#include "game/effects/SoundPulseSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

MM_REGISTER_TYPE(SoundPulseSystem)
void SoundPulseSystem::reflect(engine::TypeBuilder<SoundPulseSystem>& t) {
    t.field("MyAudio", &SoundPulseSystem::MyAudio)
        .field("MyLight", &SoundPulseSystem::MyLight)
        .field("BaseIntensity", &SoundPulseSystem::BaseIntensity)
        .field("PulseIntensity", &SoundPulseSystem::PulseIntensity)
        .field("FrequencyLow", &SoundPulseSystem::FrequencyLow)
        .field("FrequencyHigh", &SoundPulseSystem::FrequencyHigh)
        .field("Gain", &SoundPulseSystem::Gain)
        .field("Smoothing", &SoundPulseSystem::Smoothing)
        .field("Level", &SoundPulseSystem::Level);
}

namespace {

constexpr int kBins = 256;        // spectrum bins, half the window
constexpr float kNyquist = 24000; // Hz at the last bin, as the lip sync reads them

} // namespace

void SoundPulseSystem::update() {
    float target = 0.0f;
    engine::AudioSource* source = MyAudio.get();
    if (source && source->IsPlaying()) {
        bins_.assign(kBins, 0.0f);
        if (source->voice().getSpectrumData(bins_, 0)) {
            const int lo = std::clamp(int(FrequencyLow / kNyquist * kBins), 0, kBins - 1);
            // The lower bound lo keeps at least one bin in the band, so the division below is
            // never by zero. The defaults 40 and 400 Hz give 0.43 and 4.27, so bins 0 to 4.
            const int hi = std::clamp(int(FrequencyHigh / kNyquist * kBins), lo, kBins - 1);
            float sum = 0.0f;
            for (int i = lo; i <= hi; ++i) sum += bins_[std::size_t(i)];
            // At a Gain of 30 a mean of 0.02 gives 0.6, and anything above about 0.033 is held at
            // 1.
            target = std::clamp(sum / float(hi - lo + 1) * Gain, 0.0f, 1.0f);
        }
    }
    // The exponential makes the easing independent of frame rate: for a steady target, two 10 ms
    // steps equal one of 20 ms. A negative Smoothing counts as 0 and freezes Level.
    const float k = 1.0f - std::exp(-std::max(0.0f, Smoothing) * engine::Time::deltaTime());
    Level += (target - Level) * k;
    if (engine::Light* light = MyLight.get()) light->Intensity = BaseIntensity + PulseIntensity * Level;
}

} // namespace game
