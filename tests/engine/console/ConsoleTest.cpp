#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/Recorder.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/console/CoreCommands.h"
#include "support/ConsoleAnswer.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ConsoleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::registerCoreCommands(console, *engine_);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Fixture"));
    }
    // Runs one command to completion, frames included, and returns its answer line.
    std::string run(const std::string& line) {
        const auto out = consoleAnswers(console, [this] { engine_->frame(); }, line);
        EXPECT_EQ(out.size(), 1u) << "every command answers exactly one line";
        return out.empty() ? std::string() : out[0];
    }
    engine::Console console;
};

TEST(ConsoleTokenizer, JsonWordsStayWhole) {
    using engine::Console;
    EXPECT_THAT(Console::tokenize(R"(find name "The Gate of Curses Painting")"),
                ::testing::ElementsAre("find", "name", R"("The Gate of Curses Painting")"));
    EXPECT_THAT(Console::tokenize(R"(set A:T.F [1, 2, 3])"), ::testing::ElementsAre("set", "A:T.F", "[1, 2, 3]"));
    EXPECT_THAT(Console::tokenize(R"(get "Door A/Leaf":Recorder.Label)"),
                ::testing::ElementsAre("get", R"("Door A/Leaf":Recorder.Label)"));
    EXPECT_THAT(Console::tokenize(R"(call X.Y "a \" ]" {"k": [1]})"),
                ::testing::ElementsAre("call", "X.Y", R"("a \" ]")", R"({"k": [1]})"));
    EXPECT_THROW(Console::tokenize(R"(find name "unterminated)"), std::invalid_argument);
}

TEST_F(ConsoleTest, ReadsAndWritesFieldsOfInstancesAndClasses) {
    EXPECT_EQ(run("get Config:Settings.Count"), "ok 3");
    EXPECT_EQ(run("get Config:Settings.MyTarget"), R"(ok "Canvas")") << "a reference reads as its target's path";
    EXPECT_EQ(run("get Config:Settings.Offset"), "ok [1.0,2.0,3.0]");
    EXPECT_EQ(run(R"(get "Door A/Leaf":Recorder.Label)"), R"(ok "leafA")");
    EXPECT_EQ(run(R"(get "Door A/Leaf:Recorder.Label")"), R"(ok "leafA")");
    EXPECT_EQ(run(R"(set Config:Settings.MyTarget "Door A")"), R"(ok "Door A")");
    EXPECT_EQ(run("set Config:Settings.MyTarget null"), "ok null");
    EXPECT_EQ(run(R"(set Settings.Shared "changed")"), R"(ok "changed")");
    EXPECT_EQ(run("get Settings.Shared"), R"(ok "changed")");
}

TEST_F(ConsoleTest, CallsOperationsWithJsonArguments) {
    EXPECT_EQ(run("call Canvas/Panel:Recorder.Add 4"), "ok 4");
    EXPECT_EQ(run(R"(call Canvas/Panel:Recorder.Echo "two words")"), "ok null");
    EXPECT_EQ(run("get Canvas/Panel:Recorder.Label"), R"(ok "two words")");
}

TEST_F(ConsoleTest, FindsAndInspectsObjects) {
    EXPECT_EQ(run("find tag Door"), R"(ok ["Door A","Door B"])") << "inactive objects are listed too";
    EXPECT_EQ(run(R"(find name "Leaf")"), R"(ok ["Door A/Leaf","Door B/Leaf"])");
    EXPECT_EQ(run("find type Settings"), R"(ok ["Config","Door A","Door B"])");
    EXPECT_EQ(run(R"(active "Door B")"), "ok false");
    EXPECT_EQ(run(R"(active "Door B/Leaf")"), "ok false");
    EXPECT_EQ(run(R"(children "Door A")"), R"(ok ["Leaf"])");
    EXPECT_EQ(run("scene"), R"(ok "Fixture")");
}

TEST_F(ConsoleTest, StepRunAndLoadAnswerAfterTheirFrames) {
    const auto before = engine::Time::frameCount();
    run("step 3");
    EXPECT_EQ(engine::Time::frameCount(), before + 3);
    run("run 1");
    EXPECT_EQ(engine::Time::frameCount(), before + 53);
    EXPECT_EQ(run("load Fixture"), R"(ok "Fixture")");
}

// A recording takes each line when it starts, which is always between two frames: a line
// queued behind a waiting command starts after that command's frames, not when it was sent.
TEST_F(ConsoleTest, TellsEachLineAsItStartsBetweenFrames) {
    engine::ConsoleRunner runner(console, [](const std::string&) {});
    std::vector<std::pair<std::string, std::uint64_t>> started;
    runner.setLineStarted([&](const std::string& line) { started.emplace_back(line, engine::Time::frameCount()); });
    const auto frame0 = engine::Time::frameCount();
    runner.submit("step 2");
    runner.submit("scene");
    runner.submit("# a comment starts too, and does nothing");
    while (runner.busy()) {
        engine_->frame();
        runner.afterFrame();
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0], std::make_pair(std::string("step 2"), frame0));
    EXPECT_EQ(started[1], std::make_pair(std::string("scene"), frame0 + 2));
    EXPECT_EQ(started[2].second, frame0 + 2);
}

TEST_F(ConsoleTest, LoadAnswersOnceTheNewScenesStartCallbacksHaveRun) {
    step(); // the scene of SetUp has started: what starts from now on is the new one
    Recorder::Journal.clear();
    EXPECT_EQ(run("load Fixture"), R"(ok "Fixture")");
    EXPECT_THAT(Recorder::Journal, ::testing::Contains("panel.start"));
    EXPECT_THAT(Recorder::Journal, ::testing::Contains("leafA.start"));
}

TEST_F(ConsoleTest, AFailedLoadSaysWhichSceneIsStillActive) {
    for (const char* line : {"load NoSuchScene", "load ../scenes/Fixture", "load /tmp/Fixture", "load \"\"", "load .."}) {
        const std::string answer = run(line);
        EXPECT_EQ(answer.rfind("error ", 0), 0u) << line << ": " << answer;
        EXPECT_NE(answer.find("\"Fixture\" is active"), std::string::npos) << line << ": " << answer;
    }
}

// Names are file names inside content/scenes; only regular files are read, so a pipe named like a
// scene neither blocks the game nor loads.
TEST_F(ConsoleTest, LoadTakesSceneNamesInsideTheContentFolderAndRegularFilesOnly) {
    const auto content = std::filesystem::temp_directory_path() / ("console-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::copy_file(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" / "Fixture.json",
                               content / "Outside.json");
    ASSERT_EQ(::mkfifo((content / "scenes" / "Pipe.json").c_str(), 0600), 0);
    engine::Application::setContentPath(content);
    const std::string outside = (content / "Outside").string();
    struct Case {
        std::string line;
        const char* fragment;
    };
    const Case cases[] = {
        {"load ../Outside", "not a scene name"},
        {"load \"" + outside + "\"", "not a scene name"},
        {"load Pipe", "not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string answer = run(c.line);
        EXPECT_NE(answer.find(c.fragment), std::string::npos) << c.line << ": " << answer;
        EXPECT_EQ(run("scene"), R"(ok "Fixture")");
    }
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    std::filesystem::remove_all(content);
}

TEST_F(ConsoleTest, TimeScaleIsCappedAndTheNextFrameEnds) {
    for (const char* line : {"time 1e39", "time 101", "time -1", "time \"fast\""})
        EXPECT_EQ(run(line).rfind("error time: SCALE must be a number from 0 to 100", 0), 0u) << line;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a refused scale changes nothing";
    EXPECT_EQ(run("time 100").rfind("ok ", 0), 0u);
    EXPECT_EQ(run("step 1").rfind("ok ", 0), 0u);
    engine::Time::setTimeScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::Time::timeScale(), engine::Time::kMaximumTimeScale) << "the clock itself caps it too";
    step();
}

TEST_F(ConsoleTest, NumbersThatDoNotFitTheFieldAreRefusedNamingIt) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    const Case cases[] = {
        {"set Config:Settings.Count 1e300", "Settings.Count: integer 1e+300 out of range"},
        {"set Config:Settings.Count 18446744073709551615", "Settings.Count: integer 18446744073709551615 out of range"},
        {"set Config:Settings.Count -1e10", "Settings.Count: integer -10000000000.0 out of range"},
        {"set Config:Settings.Count 2147483648", "Settings.Count: integer 2147483648 out of range"},
        {"set Settings.SharedCount 9223372036854775808", "Settings.SharedCount: integer"},
        {"set Config:Settings.Speed 3.5e39", "Settings.Speed: number 3.5e+39 is out of range for a float"},
        {"set Config:Settings.Speed 1e400", "number overflow"},
        {"set Config:Settings.Offset [1, 1e39, 0]", "Settings.Offset: number 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        const std::string answer = run(c.line);
        EXPECT_EQ(answer.rfind("error ", 0), 0u) << c.line << ": " << answer;
        EXPECT_NE(answer.find(c.fragment), std::string::npos) << c.line << ": " << answer;
    }
    EXPECT_EQ(run("get Config:Settings.Count"), "ok 3") << "refused values change nothing";
    EXPECT_EQ(run("get Config:Settings.Speed"), "ok 2.5");
    EXPECT_EQ(run("set Config:Settings.Count 2147483647"), "ok 2147483647");
    EXPECT_EQ(run("set Config:Settings.Count -2147483648"), "ok -2147483648");
    EXPECT_EQ(run("set Config:Settings.Count 1e3"), "ok 1000");
    EXPECT_EQ(run("set Config:Settings.Speed 3.4e38").rfind("ok ", 0), 0u);
}

// A value nested 100,000 deep used to overflow the stack while the mismatch message printed it.
TEST_F(ConsoleTest, DeeplyNestedArgumentsAreRefused) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& line : {"set Config:Settings.Count " + deep, "call Canvas/Panel:Recorder.Add " + deep}) {
        const std::string answer = run(line);
        EXPECT_EQ(answer.rfind("error ", 0), 0u) << answer.substr(0, 80);
        EXPECT_NE(answer.find("nested deeper than"), std::string::npos) << answer.substr(0, 80);
    }
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_NE(run("set Config:Settings.Count " + fine).find("expected int"), std::string::npos);
}

TEST_F(ConsoleTest, ErrorAnswersShowControlBytesEscaped) {
    const std::string answer = run("get \"\x1b[31mRed\n\":Settings.Count");
    EXPECT_EQ(answer.find('\x1b'), std::string::npos) << "no raw ESC reaches the terminal";
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    EXPECT_NE(answer.find("\\x1b[31mRed"), std::string::npos) << answer;
}

// In the window the frames last as long as they last: "run 1" is one second of them, however many.
TEST(ConsoleRealTimeTest, RunSecondsCountsUnscaledTimeWithoutAFixedFrame) {
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    engine::EngineConfig config;
    config.fixedFrameTime = 0; // frame times as measured
    engine::Engine engine(config);
    engine::Console console;
    engine::registerCoreCommands(console, engine);
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Fixture"));
    for (const double frameTime : {0.05, 0.01}) {
        std::vector<std::string> out;
        engine::ConsoleRunner runner(console, [&](const std::string& l) { out.push_back(l); });
        runner.submit("run 1");
        int frames = 0;
        while (runner.busy() && frames < 1000) {
            engine.frame(frameTime);
            runner.afterFrame();
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::lround(1.0 / frameTime))) << frameTime;
        ASSERT_EQ(out.size(), 1u);
    }
}

struct BadCommand {
    const char* line;
    const char* fragment;
};

class ConsoleErrorTest : public ConsoleTest, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(ConsoleErrorTest, AnswersAnErrorAndGoesOn) {
    const std::string answer = run(GetParam().line);
    EXPECT_EQ(answer.rfind("error ", 0), 0u) << answer;
    EXPECT_NE(answer.find(GetParam().fragment), std::string::npos) << answer;
    EXPECT_EQ(run("scene"), R"(ok "Fixture")");
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleErrorTest,
                         ::testing::Values(BadCommand{"frobnicate", "unknown command"},
                                           BadCommand{"get Nope.Field", "unknown type"},
                                           BadCommand{"get Config:Settings.Nope", "no field"},
                                           BadCommand{"get Missing:Settings.Count", "no object 'Missing'"},
                                           BadCommand{"get Canvas:Settings.Count", "has no component"},
                                           BadCommand{"set Config:Settings.Count \"x\"", "expected int"},
                                           BadCommand{"set Config:Settings.MyTarget \"Nowhere\"", "Nowhere"},
                                           BadCommand{"call Canvas/Panel:Recorder.Add", "argument"},
                                           BadCommand{"call Canvas/Panel:Recorder.Add \"x\"", "argument 1"},
                                           BadCommand{"step -1", "whole number"},
                                           BadCommand{"find colour red", "expected tag, name or type"},
                                           BadCommand{"find name \"open", "unterminated"},
                                           BadCommand{"load NoSuchScene", "NoSuchScene.json"}));

} // namespace
