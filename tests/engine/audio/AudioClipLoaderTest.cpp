/*
 * Feeds the WAV and Vorbis decoders, and the file loader above them, with good, malformed and
 * randomly damaged input. WAV input is assembled in memory from a layout description plus a
 * payload, so a test changes one header field and leaves the rest consistent. Decoding must give
 * either a clip with the expected samples or null with a logged reason, and damaged bytes must not
 * crash it. The loader tests write their bytes to a temporary folder per test, while the Vorbis
 * tests also read a sample file from the test data directory.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/Fft.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/VorbisCodec.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// RIFF numbers are little-endian, so the low byte goes first: 0xFFFE is stored as FE FF.
void put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid mono 16-bit PCM file, so a test sets only the fields it is about.
// The two int fields use a negative value for "not overridden", which leaves zero usable as a
// deliberate override.
struct WavLayout {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    int blockAlign = -1; // -1: correct
    bool junkFirst = false;
    int dataSizeOverride = -1;
};

// Writes the RIFF layout by hand so the reader is checked against the format, not against itself.
Bytes makeWav(const WavLayout& layout, const Bytes& payload) {
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0); // patched below
    putTag(b, "WAVE");
    if (layout.junkFirst) { // an odd-sized chunk before fmt: tests the pad byte
        putTag(b, "LIST");
        // The chunk says 3 although 4 bytes follow, because RIFF pads odd chunks to an even length
        // without counting the pad. A reader that ignores this looks for the next chunk one byte
        // too early.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    putTag(b, "fmt ");
    // The extensible form is the 16 basic bytes, a 2-byte extension size and the 22-byte
    // extension, 40 in all.
    put32(b, layout.extensible ? 40 : 16);
    put16(b, layout.extensible ? 0xFFFE : layout.tag);
    put16(b, layout.channels);
    put32(b, layout.rate);
    // A frame holds one sample for each channel, so 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
    const uint16_t align = layout.blockAlign >= 0 ? static_cast<uint16_t>(layout.blockAlign)
                                                  : static_cast<uint16_t>(layout.channels * layout.bits / 8);
    put32(b, layout.rate * align);
    put16(b, align);
    put16(b, layout.bits);
    if (layout.extensible) {
        // The extension size covers what follows it: 2 bytes of valid bits, 4 of speaker mask and
        // 16 of sub-format GUID.
        put16(b, 22);
        put16(b, layout.bits);
        put32(b, layout.channels == 2 ? 3u : 4u);
        put16(b, layout.tag); // sub-format GUID starts with the tag
        b.insert(b.end(),
                 {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    putTag(b, "data");
    // The override changes only the declared size; the payload is still written in full, so header
    // and contents can disagree.
    put32(b, layout.dataSizeOverride >= 0 ? static_cast<uint32_t>(layout.dataSizeOverride)
                                          : static_cast<uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    // The final size is known only now. It excludes the 8 bytes of tag and size field: four 16-bit
    // samples in the plain layout make 52 bytes, stored as 44.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

Bytes pcm16(std::initializer_list<int16_t> values) {
    Bytes b;
    for (int16_t v : values)
        put16(b, static_cast<uint16_t>(v));
    return b;
}

TEST(WavCodec, DecodesPcm16) {
    for (bool extensible : {false, true}) {
        WavLayout layout;
        layout.extensible = extensible;
        // The extra chunk is present in both rounds, so each format variant also has to be found
        // behind it.
        layout.junkFirst = true;
        const auto clip = WavCodec::decode(makeWav(layout, pcm16({0, 1000, -32768, 32767})), "tone");
        ASSERT_TRUE(clip) << "extensible=" << extensible;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->frames(), 4);
        EXPECT_EQ(clip->format(), AudioClip::SampleFormat::Int16);
        EXPECT_EQ(std::vector<int16_t>(clip->int16Samples().begin(), clip->int16Samples().end()),
                  (std::vector<int16_t>{0, 1000, -32768, 32767}));
        EXPECT_NEAR(clip->length(), 4.0 / 22050.0, 1e-12);
        EXPECT_EQ(clip->name(), "tone");
    }
}

TEST(WavCodec, DecodesUnsignedPcm8Stereo) {
    WavLayout layout;
    layout.channels = 2;
    layout.bits = 8;
    layout.rate = 8000;
    // Unsigned 8-bit samples are centred on 128 and widened by 256: 255 becomes 127 * 256 = 32512,
    // 0 becomes -32768 and 192 becomes 64 * 256 = 16384.
    const auto clip = WavCodec::decode(makeWav(layout, Bytes{128, 255, 0, 192}), "eight");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_EQ(std::vector<int16_t>(clip->int16Samples().begin(), clip->int16Samples().end()),
              (std::vector<int16_t>{0, 32512, -32768, 16384}));
    EXPECT_FLOAT_EQ(clip->sample(1, 1), 0.5f);
    // The mono value is the average of both channels: frame 1 holds -1.0 and 0.5, which gives
    // -0.25.
    EXPECT_FLOAT_EQ(clip->monoSample(1), -0.25f);
}

TEST(WavCodec, DecodesFloat32AndScrubsNonFinite) {
    WavLayout layout;
    layout.tag = 3;
    layout.bits = 32;
    Bytes payload;
    for (float v : {0.25f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f}) {
        // The writer takes integers, so the float's bit pattern is copied over unchanged; a
        // numeric conversion would lose the fraction and the NaN.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put32(payload, bits);
    }
    const auto clip = WavCodec::decode(makeWav(layout, payload), "float");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::SampleFormat::Float32);
    // Only the NaN is replaced, by silence; its neighbours keep their exact values and positions.
    EXPECT_EQ(std::vector<float>(clip->floatSamples().begin(), clip->floatSamples().end()),
              (std::vector<float>{0.25f, -1.0f, 0.0f, 0.5f}));
}

TEST(WavCodec, TruncatedDataKeepsTheWholeFramesWithAWarning) {
    WavLayout layout;
    layout.channels = 2;
    layout.dataSizeOverride = 4000; // claims far more than is there
    LogCapture log;
    const auto clip = WavCodec::decode(makeWav(layout, pcm16({1, 2, 3, 4, 5})), "cut");
    ASSERT_TRUE(clip);
    // Five 16-bit samples are 10 bytes and a stereo frame takes 4, so two frames fit and the odd
    // sample is dropped.
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_TRUE(log.contains("truncated"));
}

TEST(WavCodec, RejectsBrokenFilesWithAnError) {
    const Bytes good = makeWav(WavLayout{}, pcm16({1, 2, 3, 4}));
    // Each call starts from a fresh default layout, so one case's change can't leak into the next.
    // The payload of 12 bytes is not empty, which leaves the changed field as the reason for the
    // rejection.
    auto withLayout = [](auto change) {
        WavLayout layout;
        change(layout);
        return makeWav(layout, pcm16({1, 2, 3, 4, 5, 6}));
    };
    // The cut falls after the 12-byte RIFF header and the 24-byte fmt chunk (8 of header, 16 of
    // body), just before the data tag.
    Bytes noData(good.begin(), good.begin() + 36); // header and fmt only
    Bytes noFmt;
    putTag(noFmt, "RIFF");
    put32(noFmt, 12);
    putTag(noFmt, "WAVE");
    putTag(noFmt, "data");
    put32(noFmt, 4);
    put32(noFmt, 0);

    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
        {"header only", Bytes(good.begin(), good.begin() + 12), "no format"},
        {"no data chunk", noData, "no data"},
        {"no fmt chunk", noFmt, "no format"},
        {"three channels", withLayout([](WavLayout& s) { s.channels = 3; }), "channels"},
        {"24-bit", withLayout([](WavLayout& s) { s.bits = 24; }), "unsupported"},
        {"a-law", withLayout([](WavLayout& s) {
             s.tag = 6;
             s.bits = 8;
         }),
         "unsupported"},
        {"zero rate", withLayout([](WavLayout& s) { s.rate = 0; }), "sample rate"},
        {"bad alignment", withLayout([](WavLayout& s) { s.blockAlign = 3; }), "alignment"},
        {"no samples", makeWav(WavLayout{}, Bytes{}), "no samples"},
    };
    // A new log capture per case makes sure the expected reason was logged for this input and not
    // left over from an earlier one.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(WavCodec::decode(c.bytes, c.what)) << c.what;
        EXPECT_TRUE(log.contains(c.reason))
            << c.what << ": " << (log.lines().empty() ? "" : log.lines().back());
    }
}

TEST(WavCodec, SurvivesEveryTruncationAndRandomDamage) {
    LogCapture quiet;
    WavLayout layout;
    layout.channels = 2;
    layout.junkFirst = true;
    const Bytes good = makeWav(layout, pcm16({1, 2, 3, 4, 5, 6, 7, 8}));
    // The loop includes both ends, so an empty span and the whole file are tried too. A prefix may
    // decode to a shorter clip or to null.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        const auto clip = WavCodec::decode(std::span(good.data(), n), "prefix");
        if (clip) {
            // Eight samples in stereo are four frames, so a larger count would mean data was made
            // up past the end of the input.
            EXPECT_LE(clip->frames(), 4);
        }
    }
    SynthNoise random(7);
    for (int round = 0; round < 2000; ++round) {
        Bytes damaged = good;
        // Offsets start at 8, which keeps the RIFF tag and size intact and aims the damage at the
        // form type, the chunks and the samples.
        for (int k = 0; k < 4; ++k)
            damaged[8 + random.next() % (damaged.size() - 8)] = static_cast<uint8_t>(random.next());
        (void)WavCodec::decode(damaged, "damaged"); // must not crash or read out of bounds
    }
}

TEST(VorbisCodec, RejectsCorruptStreams) {
    // The stream begins with the Ogg page marker, so it can't be turned away on the first four
    // bytes alone.
    Bytes garbage = {'O', 'g', 'g', 'S'};
    SynthNoise random(3);
    for (int i = 0; i < 4000; ++i)
        garbage.push_back(static_cast<uint8_t>(random.next()));
    LogCapture log;
    EXPECT_FALSE(VorbisCodec::decode(garbage, "noise"));
    EXPECT_TRUE(log.contains("OGG 'noise'"));
    EXPECT_FALSE(VorbisCodec::decode(Bytes{'O', 'g'}, "short"));
}

class AudioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests running at the same time don't
        // delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("marrowmere_audio_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(AudioFileTest, LoadsByContentNotExtension) {
    const auto path = write("door_knock.ogg", makeWav(WavLayout{}, pcm16({5, 6, 7}))); // a WAV, misnamed
    const auto clip = AudioClipLoader::loadFile(path);
    ASSERT_TRUE(clip);
    // The clip is named after the file without its folder and extension.
    EXPECT_EQ(clip->name(), "door_knock");
    EXPECT_EQ(clip->frames(), 3);
}

TEST_F(AudioFileTest, MissingOrUnknownFilesLogAndReturnNull) {
    LogCapture log;
    EXPECT_FALSE(AudioClipLoader::loadFile(dir_ / "nothing.wav"));
    EXPECT_TRUE(log.contains("not found"));
    EXPECT_FALSE(AudioClipLoader::loadFile(dir_)) << "a folder is not a sound";
    const auto text = write("notes.wav", Bytes{'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'});
    // Earlier failures have already logged, so the log is emptied to tie the next check to the
    // text file alone.
    log.clear();
    EXPECT_FALSE(AudioClipLoader::loadFile(text));
    EXPECT_TRUE(log.contains("neither WAV nor Ogg"));
}

// A real Ogg Vorbis file (0.5 s of 440 Hz, mono, 22050 Hz), encoded once with a stock encoder.
TEST(VorbisCodec, DecodesARealFile) {
    const auto path = std::filesystem::path(MARROWMERE_TESTS_DIR) / "engine" / "audio" / "data" / "sine440.ogg";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto clip = AudioClipLoader::loadFile(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    std::vector<float> signal(4096), bins(2048);
    // The window starts 2000 samples in, away from the start of the sound, and ends at 6096, well
    // inside the roughly 11025 samples of half a second.
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = clip->sample(static_cast<int64_t>(2000 + i), 0);
    ASSERT_TRUE(Fft::magnitudes(signal, bins));
    const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    // Bins are 22050 / 4096, about 5.4 Hz, apart. 440 Hz lies near bin 81.7, so a peak in bin 82
    // reads as 441.4 Hz; the tolerance is one bin width.
    EXPECT_NEAR(peak * 22050.0 / 4096.0, 440.0, 22050.0 / 4096.0);
}

TEST(VorbisCodec, SurvivesDamagedFiles) {
    const auto path = std::filesystem::path(MARROWMERE_TESTS_DIR) / "engine" / "audio" / "data" / "sine440.ogg";
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty, so this stops the test before it damages
    // nothing.
    ASSERT_GT(good.size(), 1000u);
    LogCapture quiet;
    SynthNoise random(11);
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = good;
        if (round % 3 == 0) damaged.resize(4 + random.next() % (good.size() - 4));
        for (int k = 0; k < 8; ++k)
            damaged[4 + random.next() % (damaged.size() - 4)] = static_cast<uint8_t>(random.next());
        (void)VorbisCodec::decode(damaged, "damaged"); // a clip or null, never a crash
    }
}

} // namespace
} // namespace engine
