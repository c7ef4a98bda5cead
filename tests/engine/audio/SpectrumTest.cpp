/*
 * Tests the Fourier transform by itself and then the spectrum a playing voice reports. The first
 * cases compare Fft with a directly computed sum and with a sine of known height. The voice cases
 * build clips from synthetic tones, move playback on with AudioSystem::update and look for the
 * loudest bin. A bin index becomes a frequency through rate / (2 * bin count), because N bins come
 * from a window of 2N samples.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Fft.h"

#include <algorithm>
#include <complex>

namespace engine::test {
namespace {

// Index of the loudest bin, the first one on a tie. The list must not be empty if the index is to
// be used.
std::size_t peakBin(const std::vector<float>& bins) {
    return static_cast<std::size_t>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

TEST(Fft, MatchesTheDirectTransform) {
    std::vector<std::complex<float>> data(64);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = {std::sin(0.3f * i) + 0.5f * std::cos(1.7f * i), 0.25f * std::sin(0.05f * i * i)};
    // The reference sum has to be finished before Fft::transform runs, because the transform
    // overwrites data in place.
    std::vector<std::complex<float>> direct(data.size());
    for (std::size_t k = 0; k < data.size(); ++k)
        for (std::size_t n = 0; n < data.size(); ++n)
            direct[k] += data[n] * std::polar(1.0f, -2.0f * std::numbers::pi_v<float> * k * n / data.size());
    ASSERT_TRUE(Fft::transform(data));
    for (std::size_t k = 0; k < data.size(); ++k)
        EXPECT_LT(std::abs(data[k] - direct[k]), 1e-3f) << "bin " << k;

    // 48 is not a power of two, so the transform refuses it.
    std::vector<std::complex<float>> odd(48);
    EXPECT_FALSE(Fft::transform(odd));
}

TEST(Fft, FullScaleSineOnABinReadsAboutOne) {
    std::vector<float> signal(1024), bins(512);
    // Exactly 64 cycles fit into the 1024 samples, so the tone sits on bin 64 and hardly leaks
    // into distant bins such as 200.
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = std::sin(2.0f * std::numbers::pi_v<float> * 64.0f * i / 1024.0f);
    ASSERT_TRUE(Fft::magnitudes(signal, bins));
    EXPECT_EQ(peakBin(bins), 64u);
    EXPECT_NEAR(bins[64], 1.0f, 0.02f);
    EXPECT_LT(bins[200], 1e-3f);
}

class VoiceSpectrumTest : public AudioSystemTest {
protected:
    void SetUp() override { AudioSystem::initialise(AudioBackendKind::Null); }
};

TEST_F(VoiceSpectrumTest, PeaksAtTheClipsFrequencyPerChannel) {
    // Left 1500 Hz, right 6000 Hz.
    const int rate = 48000;
    std::vector<float> samples(rate * 2);
    for (int i = 0; i < rate; ++i) {
        // Samples are interleaved, left then right, so frame i fills slots 2i and 2i + 1.
        samples[i * 2] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * 1500.0f * i / rate);
        samples[i * 2 + 1] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * 6000.0f * i / rate);
    }
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(AudioClip::fromFloat("two tones", std::move(samples), 2, rate));
    voice.setVolume(0.5f);

    std::vector<float> bins(1024);
    ASSERT_TRUE(voice.getSpectrumData(bins, 0));
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f) << "silent before play";

    voice.play();
    // 0.1 s is 4800 frames at 48 kHz, more than the 2048 samples that 1024 bins need.
    AudioSystem::update(0.1f);
    // 48000 / 2048 is 23.4375 Hz per bin, which puts 1500 Hz on bin 64 and 6000 Hz on bin 256.
    const float binHz = static_cast<float>(rate) / 2048.0f;
    ASSERT_TRUE(voice.getSpectrumData(bins, 0));
    EXPECT_NEAR(peakBin(bins) * binHz, 1500.0f, binHz);
    // Amplitude 0.8 times volume 0.5 gives 0.4.
    EXPECT_NEAR(bins[peakBin(bins)], 0.4f, 0.1f) << "at the voice's volume";
    ASSERT_TRUE(voice.getSpectrumData(bins, 1));
    EXPECT_NEAR(peakBin(bins) * binHz, 6000.0f, binHz);

    // 100 is not a power of two; 32 is one, but falls below the smallest size accepted.
    std::vector<float> bad(100);
    EXPECT_FALSE(voice.getSpectrumData(bad, 0));
    std::vector<float> tooSmall(32);
    EXPECT_FALSE(voice.getSpectrumData(tooSmall, 0));
}

TEST_F(VoiceSpectrumTest, FollowsTheCursor) {
    // 500 Hz for the first half second, then 4000 Hz.
    const int rate = 48000;
    std::vector<float> samples(rate);
    for (int i = 0; i < rate; ++i)
        samples[i] =
            std::sin(2.0f * std::numbers::pi_v<float> * (i < rate / 2 ? 500.0f : 4000.0f) * i / rate);
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(AudioClip::fromFloat("sweep", std::move(samples), 1, rate));
    voice.play();
    const float binHz = static_cast<float>(rate) / 1024.0f;
    std::vector<float> bins(512);

    // The cursor stands at 0.3 s, inside the 500 Hz half; the next update takes it to 0.7 s,
    // inside the 4000 Hz half and still short of the clip's end at 1 s.
    AudioSystem::update(0.3f);
    voice.getSpectrumData(bins, 0);
    EXPECT_NEAR(peakBin(bins) * binHz, 500.0f, binHz);
    AudioSystem::update(0.4f);
    voice.getSpectrumData(bins, 0);
    EXPECT_NEAR(peakBin(bins) * binHz, 4000.0f, binHz);

    voice.pause();
    voice.getSpectrumData(bins, 0);
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f) << "a paused voice outputs nothing";
}

} // namespace
} // namespace engine::test
