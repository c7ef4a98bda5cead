/*
 * Turns a block of samples into frequency bins. magnitudes checks the sizes, windows the signal
 * into a complex scratch buffer, runs it through transform and scales the lower half of the
 * result. Nothing is kept between calls.
 */
#include "engine/audio/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {

bool Fft::transform(std::span<std::complex<float>> data) {
    const std::size_t n = data.size();
    if (!isPowerOfTwo(n)) return false;
    // Bit-reversal permutation.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // j counts up in mirrored bits, carrying from the top bit down: for n = 8 it runs 4, 2, 6,
        // 1, 5, 3, 7 while i runs 1 to 7. The i < j test swaps each pair once; a second swap would
        // undo the first.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<float> step(static_cast<float>(std::cos(angle)),
                                       static_cast<float>(std::sin(angle)));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<float> even = data[start + k];
                const std::complex<float> odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
    return true;
}

bool Fft::magnitudes(std::span<const float> signal, std::span<float> bins) {
    const std::size_t n = signal.size();
    if (bins.empty() || n != 2 * bins.size() || !isPowerOfTwo(n)) return false;
    std::vector<std::complex<float>> data(n);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
        const double w =
            0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        windowSum += w;
        data[i] = std::complex<float>(static_cast<float>(signal[i] * w), 0.0f);
    }
    transform(data);
    // A real sine of amplitude 1 splits into two mirrored bins of half the window sum each, so the
    // one that is kept needs 2 / windowSum.
    const float scale = windowSum > 0.0 ? static_cast<float>(2.0 / windowSum) : 0.0f;
    for (std::size_t k = 0; k < bins.size(); ++k)
        bins[k] = std::abs(data[k]) * scale;
    return true;
}

} // namespace engine
