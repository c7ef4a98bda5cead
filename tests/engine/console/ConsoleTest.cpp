/*
 * Drives the text console the way a user would: one command line in, one answer line out. The
 * fixture registers the core commands on a console of its own and loads the "Fixture" scene, whose
 * objects and values the expected answers refer to. Commands that need time get it from engine
 * frames run while the answer is awaited. Good commands answer "ok" with a JSON value and bad ones
 * answer "error" with a reason, after which the console must still work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/Recorder.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/console/CoreCommands.h"
#include "support/ConsoleAnswer.h"
#include "support/EngineFixture.h"

namespace {

class ConsoleTest : public EngineFixture {
protected:
    // The base set-up comes first because the commands are bound to engine_. If the scene fails to
    // load, the fatal assertion keeps the test body from running.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::registerCoreCommands(console, *engine_);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Fixture"));
    }
    // Runs one command to completion, frames included, and returns its answer line.
    std::string run(const std::string& line) {
        // The callback runs one engine frame, so commands such as step or load can finish before
        // their answer is collected.
        const auto out = consoleAnswers(console, [this] { engine_->frame(); }, line);
        EXPECT_EQ(out.size(), 1u) << "every command answers exactly one line";
        return out.empty() ? std::string() : out[0];
    }
    engine::Console console;
};

// Tokens keep their quotes and brackets so they can later be parsed as JSON. Spaces inside a
// string, array or object do not split, a quoted path stays joined to the :Type.Field after it,
// and an escaped quote or a bracket inside a string closes nothing. An unclosed string throws.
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
    // An object path containing a space needs quotes. They may enclose just the path or the whole
    // address, and both forms reach the same field.
    EXPECT_EQ(run(R"(get "Door A/Leaf":Recorder.Label)"), R"(ok "leafA")");
    EXPECT_EQ(run(R"(get "Door A/Leaf:Recorder.Label")"), R"(ok "leafA")");
    // set answers with the field's new value, and a reference is written by giving its target's
    // path.
    EXPECT_EQ(run(R"(set Config:Settings.MyTarget "Door A")"), R"(ok "Door A")");
    EXPECT_EQ(run("set Config:Settings.MyTarget null"), "ok null");
    // Shared is a static field, so it is addressed by type name without an object path.
    EXPECT_EQ(run(R"(set Settings.Shared "changed")"), R"(ok "changed")");
    EXPECT_EQ(run("get Settings.Shared"), R"(ok "changed")");
}

TEST_F(ConsoleTest, CallsOperationsWithJsonArguments) {
    // Counter starts at 0, so Add 4 returns 4. Echo returns nothing, which is answered as null;
    // its effect shows in Label.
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
    // children gives bare names, whereas find gives full paths such as "Door A/Leaf".
    EXPECT_EQ(run(R"(children "Door A")"), R"(ok ["Leaf"])");
    EXPECT_EQ(run("scene"), R"(ok "Fixture")");
}

TEST_F(ConsoleTest, StepRunAndLoadAnswerAfterTheirFrames) {
    const auto before = engine::Time::frameCount();
    run("step 3");
    EXPECT_EQ(engine::Time::frameCount(), before + 3);
    run("run 1");
    // Three frames came from step 3, and run 1 adds 50 more: one second in frames of 0.02 s.
    EXPECT_EQ(engine::Time::frameCount(), before + 53);
    EXPECT_EQ(run("load Fixture"), R"(ok "Fixture")");
}

// A faulty line and a piece of text its error answer must contain, so the exact wording around it
// may change.
struct BadCommand {
    const char* line;
    const char* fragment;
};

class ConsoleErrorTest : public ConsoleTest, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(ConsoleErrorTest, AnswersAnErrorAndGoesOn) {
    const std::string answer = run(GetParam().line);
    // rfind with position 0 can match just at the start, which makes it a prefix test.
    EXPECT_EQ(answer.rfind("error ", 0), 0u) << answer;
    EXPECT_NE(answer.find(GetParam().fragment), std::string::npos) << answer;
    // A second, valid command proves that the error left both the console and the loaded scene
    // usable.
    EXPECT_EQ(run("scene"), R"(ok "Fixture")");
}

// The cases run from an unknown command through bad addresses and values to bad arguments.
// Arguments are counted from 1 in messages, and a tokenizer failure such as an open quote also has
// to arrive as an error answer.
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
