/*
 * Drives the story from the Menu scene through its buttons, frame by frame, and checks what the
 * player would see and hear: subtitle text, playing voice clip, panels, time scale and master
 * volume. Language, play mode and the first-run mark live in GameDataManager, so they carry over
 * from one scene to the next, and the tests read them back as evidence of what a click or the
 * story's end did. The helpers look objects up by path on every call, since a scene change
 * replaces them; those for the timeline, subtitle and voice work only while Story is the active
 * scene. Entering therefore means click, wait for the scene's name, then run one more frame before
 * reading anything.
 */
#include <gtest/gtest.h>

#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/StoryConsoleCommands.h"
#include "game/localization/SubtitleClip.h"
#include "game/localization/VoiceTrack.h"
#include "support/GameFixture.h"

using game::GameDataManager;

namespace {

// The real "Story" scene, entered as a player enters it: from the menu's Story entry.
class StoryTest : public GameFixture {
protected:
    // Looks the button up afresh and invokes its click directly, without any pointer input. A
    // failed ASSERT leaves only this helper, so the calling test records the failure and still
    // runs its next line.
    void click(const std::string& path) {
        engine::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->getComponent<engine::Button>(), nullptr) << path;
        o->getComponent<engine::Button>()->invokeClick();
    }
    // Dereferences both lookups unchecked and returns a reference into the scene, so it must not
    // be kept past a scene change.
    engine::TimelinePlayer& director() { return *find("Story Timeline")->getComponent<engine::TimelinePlayer>(); }
    std::string subtitle() { return find("Canvas/Subtitles/Text")->getComponent<engine::Label>()->text(); }
    engine::AudioSource& voice() { return *find("Story Audio/Voice")->getComponent<engine::AudioSource>(); }
    // The story's lines as its timeline holds them.
    std::vector<const game::SubtitleClip*> lines() {
        // The pointers are borrowed from the clips' assets, which the timeline owns; copy the
        // texts out if they must outlive the scene.
        std::vector<const game::SubtitleClip*> out;
        // The cast below is unchecked and relies on the Subtitles track holding nothing but
        // SubtitleClip assets.
        for (const auto& clip : director().asset()->findTrack("Subtitles")->clips)
            out.push_back(static_cast<const game::SubtitleClip*>(clip.asset.get()));
        return out;
    }
    void enterFromTheMenu() {
        load("Menu");
        step();
        click("Canvas/Main Menu/Story Button");
        ASSERT_TRUE(stepUntilScene("Story"));
        step();
    }
};

TEST_F(StoryTest, TheFirstStoryIsToldInTheStoredLanguageToItsEndAndLeadsToTheMenu) {
    load("Menu");
    step();
    EXPECT_FALSE(find("Canvas/Main Menu/Play Button")->activeSelf()) << "a fresh installation offers the story only";
    click("Canvas/Language Panel/German Button");
    step();
    ASSERT_EQ(GameDataManager::GetString("Language"), "German");
    click("Canvas/Main Menu/Story Button");
    ASSERT_TRUE(stepUntilScene("Story"));
    step();
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Easy");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    ASSERT_TRUE(director().IsPlaying()) << director().loadError();

    // Every line appears in turn, in German, while its German recording plays.
    std::vector<std::string> expected; // copied: the scene and its timeline go with the story's end
    for (const auto* line : lines()) expected.push_back(line->GermanValue);
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(expected[0].rfind("Jedes Dorf hat ein Haus", 0), 0u);
    std::vector<std::string> shown;
    int spoken = 0;
    // The timeline's length in frames of 0.02 s plus 100 spare ones: a 60 s story would give 3000
    // + 100. The bound makes a story that never ends fail instead of hanging.
    const int frames = static_cast<int>(director().duration() / 0.02) + 100;
    for (int i = 0; i < frames && engine::SceneManager::activeSceneName() == "Story"; ++i) {
        const std::string text = subtitle();
        // A text counts once, on the frame it first differs from the last one recorded. Blank gaps
        // between lines are skipped, and the same line coming back after a gap is not counted
        // again.
        if (!text.empty() && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
            // The size is read after the push, so the first line looks for "story/german/01"; the
            // zero is added only below ten.
            const std::string sound = "story/german/" + std::string(shown.size() < 10 ? "0" : "") +
                                      std::to_string(shown.size());
            // The bool adds 0 or 1. Only the frame on which the line appears is examined, so a
            // voice starting even one frame late is not counted.
            spoken += voice().IsPlaying() && voice().clip() == engine::AudioClipLibrary::get(sound);
        }
        // The mark is set while Story may still be active; stopping here leaves the change of
        // scene to the separate wait below.
        if (GameDataManager::GetString("Story First Run") == "Done") break;
        step();
    }
    // Fatal, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(spoken, 8) << "each line's German voice plays as it appears";

    // At its end the story leads back to the menu by itself and counts as seen.
    ASSERT_TRUE(stepUntilScene("Menu", 400));
    EXPECT_EQ(GameDataManager::GetString("Story First Run"), "Done");
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    step();
    EXPECT_TRUE(find("Canvas/Main Menu/Play Button")->activeSelf()) << "the next menu offers the game too";
    EXPECT_TRUE(find("Canvas/Main Menu/Story Button")->activeSelf());
}

TEST_F(StoryTest, SkippingLeavesAtOnceForTheMenuAndMarksTheStorySeen) {
    enterFromTheMenu();
    // 150 frames are 3 s, enough for the first line to be on screen.
    step(150);
    ASSERT_FALSE(subtitle().empty());
    click("Canvas/Skip Button");
    // No frame has run since the click, so the panel and the stored mark must come from the click
    // itself, not from a later update.
    EXPECT_TRUE(find("Canvas/Loading Panel")->activeSelf());
    EXPECT_EQ(GameDataManager::GetString("Story First Run"), "Done");
    ASSERT_TRUE(stepUntilScene("Menu", 5));

    // A second start plays it again from its beginning; the console's skip takes the same path.
    engine::Console console;
    game::registerStoryCommands(console);
    // Runs one console line to completion and returns the first line of output, or an empty string
    // if there was none; further output is dropped. Frames have to be run here because a command
    // may stay busy over several of them, and the runner gets its turn after each frame.
    auto run = [&](const std::string& line) {
        std::vector<std::string> out;
        engine::ConsoleRunner runner(console, [&](const std::string& l) { out.push_back(l); });
        runner.submit(line);
        while (runner.busy()) {
            engine_->frame();
            runner.afterFrame();
        }
        return out.empty() ? std::string() : out[0];
    };
    // Still in the menu, so the command must refuse; only the start of the message is compared.
    EXPECT_EQ(run("story skip").rfind("error the Story scene is not running", 0), 0u);
    enterFromTheMenu();
    // Less than five frames in, which shows the second visit did not resume where the first was
    // skipped.
    EXPECT_LT(director().time(), 0.1);
    step(100);
    EXPECT_NE(run("story").find("\"state\":\"Playing\""), std::string::npos);
    EXPECT_EQ(run("story skip"), "ok \"Menu\"");
    // No extra stepping is needed: the command stayed busy until the scene had changed.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

TEST_F(StoryTest, LosingFocusPausesTheStoryAndItsVoiceComingBackGoesOn) {
    enterFromTheMenu();
    step(200); // inside the first line
    ASSERT_TRUE(voice().IsPlaying());
    engine_->notifyFocus(false);
    step();
    EXPECT_TRUE(find("Canvas/Pause Panel")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    // Taken after the frame that handled the loss of focus, so the 100 frames that follow must
    // leave time and text exactly as they are.
    const double at = director().time();
    const std::string line = subtitle();
    step(100);
    EXPECT_DOUBLE_EQ(director().time(), at);
    EXPECT_EQ(subtitle(), line);
    EXPECT_FALSE(voice().IsPlaying()) << "the voice waits with the story";

    engine_->notifyFocus(true);
    step(10);
    EXPECT_FALSE(find("Canvas/Pause Panel")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    EXPECT_GT(director().time(), at);
    EXPECT_TRUE(voice().IsPlaying());

    // The pause panel's menu button leaves too, and marks the story as seen.
    click("Canvas/Pause Button");
    click("Canvas/Pause Panel/Menu Button");
    EXPECT_EQ(GameDataManager::GetString("Story First Run"), "Done");
    ASSERT_TRUE(stepUntilScene("Menu", 5));
}

TEST_F(StoryTest, EveryLineHasItsTenTextsAndTenRecordingsThatFitItsClip) {
    enterFromTheMenu();
    const auto* subtitles = director().asset()->findTrack("Subtitles");
    const auto* voices = director().asset()->findTrack("Voice");
    ASSERT_NE(subtitles, nullptr);
    ASSERT_NE(voices, nullptr);
    // Line i is assumed to sit at index i in both tracks, so unequal counts stop the test before
    // the loop indexes them.
    ASSERT_EQ(subtitles->clips.size(), voices->clips.size());
    for (std::size_t i = 0; i < subtitles->clips.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const auto& s = *static_cast<const game::SubtitleClip*>(subtitles->clips[i].asset.get());
        for (const std::string* text : {&s.EnglishValue, &s.ChineseValue, &s.FrenchValue, &s.GermanValue,
                                        &s.ItalianValue, &s.JapaneseValue, &s.KoreanValue, &s.PortugueseValue,
                                        &s.RussianValue, &s.SpanishValue})
            EXPECT_FALSE(text->empty());
        const auto& v = *static_cast<const game::VoiceClip*>(voices->clips[i].asset.get());
        for (const std::string* sound : {&v.EnglishSound, &v.ChineseSound, &v.FrenchSound, &v.GermanSound,
                                         &v.ItalianSound, &v.JapaneseSound, &v.KoreanSound, &v.PortugueseSound,
                                         &v.RussianSound, &v.SpanishSound}) {
            const auto clip = engine::AudioClipLibrary::get(*sound);
            // Fatal, since the length checks below dereference the clip.
            ASSERT_NE(clip, nullptr) << *sound;
            EXPECT_LE(clip->length(), voices->clips[i].duration) << *sound;
            EXPECT_LE(clip->length(), subtitles->clips[i].duration) << "the line is shown while it is spoken";
        }
        EXPECT_DOUBLE_EQ(voices->clips[i].start, subtitles->clips[i].start);
        if (i > 0) {
            // Equality is allowed: a line may begin at the very moment the one before it ends.
            EXPECT_GE(subtitles->clips[i].start, subtitles->clips[i - 1].end()) << "one line at a time";
        }
    }
    EXPECT_GT(director().duration(), subtitles->clips.back().end());
}

} // namespace
