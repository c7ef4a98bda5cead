#pragma once

#include <complex>
#include <span>

namespace engine {

// Radix-2 FFT for the spectrum reads (lip sync, visualisers).
class Fft {
public:
    static bool isPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

    // In place, forward. data.size() must be a power of two (returns false otherwise).
    static bool transform(std::span<std::complex<float>> data);

    // Magnitude spectrum of a real signal: signal.size() == 2 * bins.size(), a power of two.
    // A Blackman-Harris window is applied; the result is scaled so a full-scale sine centred on a
    // bin reads about 1 there. bins[k] covers frequency k * sampleRate / signal.size().
    static bool magnitudes(std::span<const float> signal, std::span<float> bins);
};

} // namespace engine
