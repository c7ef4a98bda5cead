/*
 * Writes a recording with RecordingWriter, reads it back with Recording, and checks that nothing
 * is lost and that damaged text is refused with a useful message. The fixture gives each test its
 * own temporary file, and writeRun fills it with a known run that the round-trip and truncation
 * tests share. Per-frame hashes come from a formula on the frame number, so the reading side can
 * work out what to expect without keeping the written values. The malformed cases need no file and
 * go straight to parse, and the last test covers the counting of whole seconds.
 */
#include "game/core/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/core/RecordingWriter.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Kind = Recording::Step::Kind;

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes running at the same time from sharing a file.
        std::random_device rd;
        file_ = fs::temp_directory_path() / ("marrowmere-recording-" + std::to_string(rd()) + ".rec");
    }
    void TearDown() override {
        // The error_code form does not throw, and tests that wrote no file have nothing to remove
        // here.
        std::error_code ec;
        fs::remove(file_, ec);
    }
    std::string text() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Gives every part of every frame its own value: state(2) holds 2000006 in part 0 and 2000007
    // in part 1. A hash stored with the wrong frame, or parts stored in the wrong order, therefore
    // shows.
    static GameStateHash state(std::uint64_t seed) {
        GameStateHash h;
        for (int p = 0; p < GameStateHash::PartCount; ++p)
            h.setPart(static_cast<GameStateHash::Part>(p), seed * 1000003u + static_cast<std::uint64_t>(p));
        return h;
    }
    // A short run: a window recording with every kind of item and 120 frames.
    void writeRun() {
        Recording::Header h;
        h.gameVersion = "0.1.0";
        // The largest 32-bit unsigned value, which would not survive a trip through a signed int.
        h.seed = 4294967295u;
        h.fixedFrameTime = 0.0;
        h.firstScene = "Logo";
        h.deviceInput = true;
        h.screen = {1920, 1080, 1.5f};
        // An ordinary file, an empty one, and one with a NUL, a newline and a non-ASCII byte,
        // which a line-based text format must encode. The explicit length 3 is needed because the
        // literal would otherwise end at its NUL.
        h.dataFiles = {{"Play Mode.json", "{\"MyStringValue\":\"Hard\"}"}, {"Empty", ""}, {"bin", std::string("\0\n\xff", 3)}};
        h.preferences = "{\"Language\":\"French\"}";
        std::string error;
        auto w = RecordingWriter::create(file_, h, error);
        // A fatal assertion leaves only this helper, not the test that called it; the callers' own
        // ASSERT on reading the file stops them.
        ASSERT_TRUE(w) << error;
        w->console("call GameDataManager.SetString \"Play Mode\" \"Hard\"");
        // Quotes, backslashes and a real tab have to come back unchanged through the escaping of
        // console lines.
        w->console("find name \"a\\\\b\"\ttab");
        for (int f = 1; f <= 120; ++f) {
            w->poll();
            if (f == 3) w->input({.kind = engine::InputEvent::Kind::KeyDown, .key = engine::Key::W});
            if (f == 4) w->app(engine::AppEventType::FocusLost);
            if (f == 5) w->app(engine::AppEventType::WindowResized); // not an input of the game: left out
            // Reported on every frame, but a step is expected only when the value differs from the
            // last one. Frames 1 to 59 repeat the header's screen, so the switch at frame 60 is
            // the only one.
            w->screen(f < 60 ? Recording::Screen{1920, 1080, 1.5f} : Recording::Screen{1280, 720, 1.0f});
            // The 1e-12 makes a frame time that a few printed digits would lose. Odd and even
            // frames add up to 0.033 s a pair, so 60 frames make 0.99 s, frame 61 passes one
            // second, and all 120 come to 1.98 s, short of a second one.
            w->frame(f % 2 ? 0.016 : 0.017 + 1e-12, state(static_cast<std::uint64_t>(f)));
        }
        ASSERT_TRUE(w->finish());
    }

    fs::path file_;
};

TEST_F(RecordingTest, WhatIsWrittenReadsBack) {
    writeRun();
    std::string error;
    const auto r = Recording::read(file_, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.gameVersion, "0.1.0");
    EXPECT_EQ(r->header.seed, 4294967295u);
    EXPECT_EQ(r->header.fixedFrameTime, 0.0);
    EXPECT_EQ(r->header.firstScene, "Logo");
    EXPECT_TRUE(r->header.deviceInput);
    EXPECT_EQ(r->header.screen, (Recording::Screen{1920, 1080, 1.5f}));
    ASSERT_EQ(r->header.dataFiles.size(), 3u);
    EXPECT_EQ(r->header.dataFiles[0], (std::pair<std::string, std::string>{"Play Mode.json", "{\"MyStringValue\":\"Hard\"}"}));
    EXPECT_EQ(r->header.dataFiles[1].second, "");
    EXPECT_EQ(r->header.dataFiles[2].second, std::string("\0\n\xff", 3));
    EXPECT_EQ(r->header.preferences, "{\"Language\":\"French\"}");
    EXPECT_EQ(r->frames, 120u);

    int frames = 0, checks = 0, polls = 0, screens = 0, apps = 0;
    std::vector<std::string> lines;
    // Steps come in the order they were written, so the running frame count tells which frame a
    // later step belongs to.
    for (const auto& s : r->steps) {
        switch (s.kind) {
        case Kind::Console: lines.push_back(s.line); break;
        case Kind::Poll: ++polls; break;
        case Kind::Input: EXPECT_EQ(s.input.key, engine::Key::W); break;
        case Kind::App:
            ++apps;
            EXPECT_EQ(s.app, engine::AppEventType::FocusLost);
            break;
        case Kind::Screen:
            ++screens;
            EXPECT_EQ(s.screen, (Recording::Screen{1280, 720, 1.0f}));
            break;
        case Kind::Frame:
            ++frames;
            // The count was raised just above, so it equals the f that writeRun used and the odd
            // and even times match up.
            EXPECT_EQ(s.frameTime, frames % 2 ? 0.016 : 0.017 + 1e-12); // exactly, not to a few digits
            // A frame step carries only the total; the separate parts are stored at checks.
            EXPECT_EQ(s.hash, state(static_cast<std::uint64_t>(frames)).total());
            break;
        case Kind::Check:
            ++checks;
            // A check comes after the frame it names, so its number equals the frames counted so
            // far.
            EXPECT_EQ(s.frame, static_cast<std::uint64_t>(frames));
            EXPECT_EQ(s.parts, state(s.frame));
            break;
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"call GameDataManager.SetString \"Play Mode\" \"Hard\"", "find name \"a\\\\b\"\ttab"}));
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(polls, 120);
    EXPECT_EQ(screens, 1); // only the change
    EXPECT_EQ(apps, 1);
    EXPECT_EQ(checks, 1); // 120 frames of 16.5 ms: one whole second
}

TEST_F(RecordingTest, ACutFileReadsAsTruncatedWhereverItIsCut) {
    writeRun();
    const std::string whole = text();
    std::string error;
    ASSERT_TRUE(Recording::parse(whole, error)) << error;
    // A stride of 7 lands at varying places within lines, and the complete text is never among the
    // cuts. Cut 0 is refused too, but as an empty file, so its message is not held to the word
    // "truncated".
    for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
        const auto r = Recording::parse(std::string_view(whole).substr(0, cut), error);
        EXPECT_FALSE(r) << "cut at " << cut;
        if (cut > 0) {
            EXPECT_NE(error.find("truncated"), std::string::npos) << "cut at " << cut << ": " << error;
        }
    }
}

TEST_F(RecordingTest, MalformedRecordingsAreRefusedNamingTheLine) {
    const std::string head = "marrowmere-recording 1\ngame 0.1.0\nseed 1\nfixed-dt 0.02\nscene Logo\ninput none\nscreen 1280 720 1\n";
    const std::string frame = "f 0.02 0000000000000000\n";
    // Each error is a fragment that the message must contain, including the line number. Most of
    // the short texts also lack "begin" and an end line, so a fault in a line has to be reported
    // ahead of the missing end. In the last case only the final newline is missing: "end 1"
    // without it still counts as cut, since more digits could have followed.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"marrowmere-recording 2\n", "line 1: format version 2"},
        {"recording 1\n", "line 1: not a recording"},
        {"marrowmere-recording 1\nseed -1\n", "line 2: seed"},
        {"marrowmere-recording 1\nfixed-dt 0\n", "line 2: fixed-dt"},
        {"marrowmere-recording 1\ninput mouse\n", "line 2: input"},
        {"marrowmere-recording 1\nscreen 0 720 1\n", "line 2: screen"},
        {"marrowmere-recording 1\ncolour red\n", "line 2: unknown header item"},
        {"marrowmere-recording 1\nbegin\n", "line 2: begin before the first scene"},
        {"marrowmere-recording 1\ndata-file ../escape e30=\n", "line 2: data-file: not a plain file name"},
        {"marrowmere-recording 1\ndata-file a/b e30=\n", "line 2: data-file: not a plain file name"},
        {"marrowmere-recording 1\ndata-file x !!!!\n", "line 2: data-file: Base64"},
        {head + "begin\nq\n", "line 9: unknown item 'q'"},
        {head + "begin\nf 0.02\n", "line 9: f: expected SECONDS HASH"},
        {head + "begin\nf -1 0000000000000000\n", "line 9: f: expected SECONDS HASH"},
        {head + "begin\nf 0.02 00000000000000zz\n", "line 9: f: expected SECONDS HASH"},
        {head + "begin\ne key-down Nope\n", "line 9: key-down: unexpected values"},
        {head + "begin\ne key-press W\n", "line 9: unknown input event"},
        {head + "begin\na low-memory\n", "line 9: unknown application event"},
        {head + "begin\nc bad \\q escape\n", "line 9: a console line with a malformed escape"},
        {head + "begin\n" + frame + "h 1 2 0 0 0 0 0\n", "line 10: h: not after the frame it names"},
        {head + "begin\n" + frame + "h 1 1 0000000000000000 0000000000000000 0000000000000000 0000000000000000 0000000000000000\n",
         "line 10: h: the parts do not make the frame's hash"},
        {head + "begin\n" + frame + "end 2\n", "line 10: end: names 2 frames, the recording holds 1"},
        {head + "begin\n" + frame + "end 1\nf 0.02 0000000000000000\n", "line 11: text after the end line"},
        {head + "begin\n" + frame, "truncated after frame 1 (no end line"},
        {head + "begin\n" + frame + "end 1", "truncated after frame 1 (its last line is cut short)"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left from the previous one cannot match.
        std::string error;
        EXPECT_FALSE(Recording::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected '" << c.error << "', got '" << error << "'";
    }
    std::string error;
    // The same head and frame with a proper end are accepted, which shows that the refusals above
    // come from what each case changed.
    EXPECT_TRUE(Recording::parse(head + "begin\n" + frame + "end 1\n", error)) << error;
}

TEST(RecordingSecondsTest, CountsWholeSecondsOfFrameTime) {
    Recording::Seconds s;
    int completedAt = 0;
    // 0.02 has no exact binary form, so a plain running sum may land just below 1 at frame 50; the
    // count must not slip to frame 51 because of it.
    for (int f = 1; f <= 150; ++f)
        if (s.add(0.02)) {
            // Keeps the first completion only; the later ones, up to 3 s at frame 150, are covered
            // by completed().
            completedAt = completedAt ? completedAt : f;
        }
    EXPECT_EQ(completedAt, 50); // 50 × 0.02 is a second, whatever the sum's rounding
    EXPECT_EQ(s.completed(), 3u);

    // After 0.9 no second is complete; 2.5 more makes 3.4, so the count goes from 0 to 3 while add
    // returns true just once.
    Recording::Seconds slow;
    EXPECT_FALSE(slow.add(0.9));
    EXPECT_TRUE(slow.add(2.5)); // one long frame completes two seconds at once
    EXPECT_EQ(slow.completed(), 3u);
}

} // namespace
} // namespace game
