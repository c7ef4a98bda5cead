/*
 * Filters a signal one sample at a time with five coefficients and two stored values. set() works
 * out the coefficients in double precision and leaves the stored values alone, so it can be called
 * between process() calls without dropping the filter's memory. reset() clears that memory and
 * keeps the coefficients.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Second-order filter (the usual cookbook shapes) for the sound synthesis. Coefficients may be
// reset every sample for sweeps; the state carries over.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Type type, float frequency, float q, float sampleRate, float gainDb = 0.0f) {
        set(type, frequency, q, sampleRate, gainDb);
    }

    // frequency in Hz (kept inside 10 Hz .. 0.45 * sampleRate); q > 0; gainDb for Peak only.
    void set(Type type, float frequency, float q, float sampleRate, float gainDb = 0.0f) {
        // Staying below half the sample rate keeps w under pi; at 32000 Hz the upper limit is
        // 14400 Hz.
        const double f = std::clamp(static_cast<double>(frequency), 10.0, 0.45 * sampleRate);
        const double w = 2.0 * std::numbers::pi * f / sampleRate;
        const double cosw = std::cos(w);
        // The floor of 0.05 keeps a zero or negative q from dividing by zero or turning alpha
        // negative.
        const double alpha = std::sin(w) / (2.0 * std::max(static_cast<double>(q), 0.05));
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (type) {
        case Type::LowPass:
            b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::BandPass: // 0 dB peak gain
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // Divided by 40, not 20, because a is applied above and below, giving a squared at the
            // centre: 12 dB makes a about 2 and the gain about 4.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cosw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cosw, a2 = 1 - alpha / a;
            break;
        }
        }
        // Scaled so that a0 becomes 1 and process() needs no division.
        b0_ = static_cast<float>(b0 / a0);
        b1_ = static_cast<float>(b1 / a0);
        b2_ = static_cast<float>(b2 / a0);
        a1_ = static_cast<float>(a1 / a0);
        a2_ = static_cast<float>(a2 / a0);
    }

    float process(float x) {
        const float y = b0_ * x + z1_;
        // z1_ must be updated first, since it needs the z2_ of the previous sample.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

    void reset() { z1_ = z2_ = 0.0f; }

private:
    // Until set() is called the filter passes its input through unchanged.
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

} // namespace engine
