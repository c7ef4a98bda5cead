#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// Moves a mouth with the loudness of the voice band (frqLow..frqHigh) of the clip its audio
// source plays, read from the playing sound's spectrum (Blackman-Harris window) and smoothed over
// the last sizeFilter frames.
class LipSyncSystem : public engine::Behaviour {
    MM_COMPONENT(LipSyncSystem, engine::Behaviour)

public:
    std::vector<std::string> sounds; // clips for PlaySoundN
    std::vector<float> freqData;      // nSamples bins
    int nSamples = 256;               // a power of two from 64 to 8192
    int fMax = 24000;                 // Hz at the top of the spectrum
    engine::Handle<engine::AudioSource> audio; // own if not set
    engine::Handle<engine::GameObject> mouth;
    bool XAxis = true;
    bool YAxis = false;
    bool ZAxis = false;
    float volume = -0.1f;             // movement per unit of band level
    float frqLow = 200.0f;            // Hz
    float frqHigh = 800.0f;           // Hz
    float y0 = 0.0f;                  // rest position of the mouth on the axis
    int sizeFilter = 5;
    std::vector<float> filter;
    float filterSum = 0.0f;
    int posFilter = 0;
    int qSamples = 0;

    void start() override;
    void update() override;
    void PlaySoundN(int n);
    // The mean of the spectrum bins of the band; 0 with nothing to read.
    float BandVol(float fLow, float fHigh);
    float movingAverage(float sample);

private:
    int axis() const;
};

} // namespace game
