/*
 * Measures the generated sounds instead of listening to them: length, level, spectral centre, loop
 * seam and repeatability. The tests walk ProceduralSounds::names(), take clips from get() or make
 * them with generate() and a chosen seed, and hold them against the row of the same name in
 * expectations(). A new sound therefore needs an entry in the expected name list and a row in that
 * table, since at() throws when a name is absent. The measuring helpers read channel 0, and the
 * set is checked to be mono.
 */
#include "engine/audio/ProceduralSounds.h"

#include "engine/audio/AmbienceRecipes.h"
#include "engine/audio/Fft.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

// Root mean square of channel 0 over the whole clip. The clip needs at least one frame, because
// the sum is divided by the frame count.
double rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int64_t i = 0; i < clip.frames(); ++i)
        sum += clip.sample(i, 0) * clip.sample(i, 0);
    return std::sqrt(sum / static_cast<double>(clip.frames()));
}

// Energy-weighted mean frequency over the whole clip.
double centroidHz(const AudioClip& clip) {
    // The clip is cut into blocks of 2048 frames that do not overlap, and a shorter remainder at
    // the end is ignored. A clip without one full block yields 0, which lies below each minimum in
    // the table.
    const std::size_t n = 2048;
    std::vector<float> window(n), bins(n / 2);
    double weighted = 0.0, total = 0.0;
    for (int64_t start = 0; start + static_cast<int64_t>(n) <= clip.frames();
         start += static_cast<int64_t>(n)) {
        for (std::size_t i = 0; i < n; ++i)
            window[i] = clip.sample(start + static_cast<int64_t>(i), 0);
        Fft::magnitudes(window, bins);
        for (std::size_t k = 0; k < bins.size(); ++k) {
            // Squared magnitude makes loud passages count for more than quiet ones, so a faint
            // tail hardly shifts the result.
            const double power = static_cast<double>(bins[k]) * bins[k];
            weighted += power * k;
            total += power;
        }
    }
    // Bin k stands for k * sampleRate / 2048 Hz; at 48000 Hz an average bin of 100 would be
    // 2343.75 Hz. Silence has no total power and gives 0 instead of a division by zero.
    return total > 0.0 ? weighted / total * clip.sampleRate() / static_cast<double>(n) : 0.0;
}

// Copies the samples out, so that clips are compared by content rather than by pointer and the
// data outlives a temporary clip from generate().
std::vector<int16_t> samplesOf(const AudioClipPtr& clip) {
    return {clip->int16Samples().begin(), clip->int16Samples().end()};
}

TEST(ProceduralSounds, TheGameNamesAreAllThere) {
    const std::vector<std::string> expected = {
        "drone",           "menu_ambience",   "click",           "stinger",         "logo_sting",
        "footstep_wood_1", "footstep_wood_2", "footstep_wood_3", "footstep_wood_4", "breath_calm",
        "breath_tired",    "breath_scared",   "breath_panicked", "heartbeat",       "door_creak",
        "pickup_chime",    "clock_tick",      "gate_hum",        "gate_open",       "house_creak",
        "distant_knock",   "wind_gust",       "knock_glass_1",   "knock_glass_2",   "knock_tin_1",
        "knock_tin_2",     "knock_bucket",    "knock_toy_1",     "knock_toy_2",     "curse_hum",
        "curse_break"};
    // Vectors compare element by element, so the order of the names is fixed as well as the set.
    EXPECT_EQ(ProceduralSounds::names(), expected);
}

// One table for the whole set: length and where the energy sits (power-weighted mean frequency:
// catches a recipe that turned into hiss or hum).
struct Expectation {
    // Lengths are in seconds and centroids in Hz; both ends of a range are allowed values.
    double minSeconds, maxSeconds;
    double minCentroid, maxCentroid;
    bool loops;
};

// Built on the first call and shared by the tests after that. The heartbeat row, for example, asks
// for 0.8 to 3 s, a centroid between 30 and 250 Hz, and a clip that loops.
const std::map<std::string, Expectation>& expectations() {
    static const std::map<std::string, Expectation> table = {
        {"drone", {20, 60, 30, 600, true}},
        {"menu_ambience", {8, 60, 150, 1500, true}},
        {"click", {0.02, 0.15, 1000, 12000, false}},
        {"stinger", {1.5, 5, 150, 4000, false}},
        {"logo_sting", {2, 3.2, 100, 3000, false}},
        {"footstep_wood_1", {0.2, 0.8, 60, 2500, false}},
        {"footstep_wood_2", {0.2, 0.8, 60, 2500, false}},
        {"footstep_wood_3", {0.2, 0.8, 60, 2500, false}},
        {"footstep_wood_4", {0.2, 0.8, 60, 2500, false}},
        {"breath_calm", {6, 20, 800, 6000, true}},
        {"breath_tired", {6, 20, 800, 6000, true}},
        {"breath_scared", {6, 20, 800, 6000, true}},
        {"breath_panicked", {6, 20, 800, 6000, true}},
        {"heartbeat", {0.8, 3, 30, 250, true}},
        {"door_creak", {1, 3, 500, 5000, false}},
        {"pickup_chime", {0.5, 2.5, 1000, 6000, false}},
        {"clock_tick", {0.9, 2.1, 1500, 8000, true}},
        {"gate_hum", {6, 12, 40, 900, true}},
        {"gate_open", {3, 6, 60, 3000, false}},
        {"house_creak", {0.6, 1.5, 300, 2500, false}},
        {"distant_knock", {1, 2.5, 40, 600, false}},
        {"wind_gust", {3, 6, 150, 1500, false}},
        {"knock_glass_1", {0.5, 1.2, 1500, 9000, false}},
        {"knock_glass_2", {0.5, 1.2, 1500, 9000, false}},
        {"knock_tin_1", {0.5, 1.2, 700, 5000, false}},
        {"knock_tin_2", {0.5, 1.2, 700, 5000, false}},
        {"knock_bucket", {1, 2.2, 200, 2500, false}},
        {"knock_toy_1", {0.4, 1, 300, 2500, false}},
        {"knock_toy_2", {0.4, 1, 300, 2500, false}},
        {"curse_hum", {4, 10, 60, 2000, true}},
        {"curse_break", {2, 3.5, 150, 4000, false}},
    };
    return table;
}

TEST(ProceduralSounds, EachClipSoundsLikeItsKind) {
    for (const std::string& name : ProceduralSounds::names()) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = ProceduralSounds::get(name);
        ASSERT_TRUE(clip);
        const Expectation& e = expectations().at(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);

        int16_t peak = 0;
        for (int16_t s : clip->int16Samples())
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        // The loudest sample has to be above 9830 of 32767. Peak alone would let a single spike
        // pass, which is why the RMS is checked too.
        EXPECT_GT(peak, 32767 * 0.3) << "normalised to a usable level";
        EXPECT_GT(rms(*clip), 0.01) << "not silent";
        const double centroid = centroidHz(*clip);
        EXPECT_GE(centroid, e.minCentroid);
        EXPECT_LE(centroid, e.maxCentroid);
    }
}

TEST(ProceduralSounds, LoopsJoinWithoutAClick) {
    for (const std::string& name : ProceduralSounds::names()) {
        if (!expectations().at(name).loops) continue;
        SCOPED_TRACE(name);
        const AudioClipPtr clip = ProceduralSounds::get(name);
        const int64_t n = clip->frames();
        // The jump across the seam is no bigger than the material's own jumps next to it.
        float largestStep = 0.0f;
        // Looks at 1999 neighbouring pairs at each end of the clip, so the clip must have at least
        // 2000 frames. Taking the limit from the material itself lets a noisy loop have a larger
        // seam than a smooth one.
        for (int64_t i = 1; i < 2000; ++i) {
            largestStep = std::max(largestStep, std::abs(clip->sample(i, 0) - clip->sample(i - 1, 0)));
            largestStep =
                std::max(largestStep, std::abs(clip->sample(n - i, 0) - clip->sample(n - i - 1, 0)));
        }
        // When the clip loops, its last sample is followed directly by its first, so this
        // difference is the step a listener would hear.
        EXPECT_LE(std::abs(clip->sample(0, 0) - clip->sample(n - 1, 0)), largestStep);
    }
}

TEST(ProceduralSounds, DeterministicPerSeedAndDifferentAcrossSeeds) {
    for (const std::string& name : ProceduralSounds::names()) {
        SCOPED_TRACE(name);
        const auto a = samplesOf(ProceduralSounds::generate(name, 42));
        EXPECT_EQ(a, samplesOf(ProceduralSounds::generate(name, 42)));
        // Even neighbouring seeds have to give different samples, for each name in the set.
        EXPECT_NE(a, samplesOf(ProceduralSounds::generate(name, 43)));
    }
    // Ties the two ways of getting a clip together: get() must return what generate() makes from
    // the name's default seed.
    EXPECT_EQ(samplesOf(ProceduralSounds::get("click")),
              samplesOf(ProceduralSounds::generate("click", ProceduralSounds::defaultSeed("click"))));
    EXPECT_NE(samplesOf(ProceduralSounds::get("footstep_wood_1")),
              samplesOf(ProceduralSounds::get("footstep_wood_2")))
        << "the variants really vary";
}

TEST(ProceduralSounds, BreathingGetsLouderWithIntensity) {
    double previous = 0.0;
    // The order of this list is the test: each level must be strictly above the one before, and
    // the first above zero.
    for (const char* name : {"breath_calm", "breath_tired", "breath_scared", "breath_panicked"}) {
        const double level = rms(*ProceduralSounds::get(name));
        EXPECT_GT(level, previous) << name;
        previous = level;
    }
}

TEST(ProceduralSounds, CachesAndReportsUnknownNames) {
    // This compares the pointers, so the second call must hand back the same clip object and not
    // an equal copy.
    EXPECT_EQ(ProceduralSounds::get("heartbeat"), ProceduralSounds::get("heartbeat"));
    LogCapture log;
    EXPECT_FALSE(ProceduralSounds::get("kazoo"));
    // The message must quote the name that was asked for, so that a misspelt one can be found from
    // the log.
    EXPECT_TRUE(log.contains("'kazoo'"));
    EXPECT_FALSE(ProceduralSounds::has("kazoo"));
}

TEST(ProceduralSounds, DroneTakesAnyLength) {
    // Calls the recipe directly, past the name lookup and its cache, since the length is a
    // parameter here.
    const synth::SynthClip shortDrone = AmbienceRecipes::drone(1, 8.0f);
    // The count must be exact: eight seconds times the sample rate, with no extra or lost samples.
    EXPECT_EQ(shortDrone.samples.size(), static_cast<std::size_t>(8 * shortDrone.sampleRate));
    EXPECT_GT(synth::peakOf(shortDrone.samples), 0.3f);
}

} // namespace
} // namespace engine
