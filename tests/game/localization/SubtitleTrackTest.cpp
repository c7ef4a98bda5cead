/*
 * Builds a panel, a label and a timeline player in code, then moves the play head by hand and
 * checks what the subtitle and voice tracks do to the objects bound to them. A clip's weight
 * becomes the label's alpha, and the panel's background fades according to whether the label has a
 * line to show. The stored language is read when Play prepares the timeline, so a test must store
 * it before Play, and a later change needs Stop and Play again.
 */
#include <gtest/gtest.h>

#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameDataManager.h"
#include "game/localization/SubtitleBackground.h"
#include "game/localization/SubtitleClip.h"
#include "support/GameFixture.h"

using game::GameDataManager;

namespace {

// Two lines in the ten languages, the second overlapping the first from 3 s to 4 s (a cross-fade),
// then a line whose Italian text is empty.
const char* kTimeline = R"({"name": "Lines", "duration": 8, "tracks": [{"type": "Subtitle", "name": "Subtitles", "clips": [
  {"start": 1, "duration": 3, "easeIn": 0.5,
   "EnglishValue": "one", "ChineseValue": "一", "FrenchValue": "un", "GermanValue": "eins", "ItalianValue": "uno",
   "JapaneseValue": "いち", "KoreanValue": "하나", "PortugueseValue": "um", "RussianValue": "один", "SpanishValue": "uno"},
  {"start": 3, "duration": 2, "easeOut": 0.5,
   "EnglishValue": "two", "ChineseValue": "二", "FrenchValue": "deux", "GermanValue": "zwei", "ItalianValue": "due",
   "JapaneseValue": "に", "KoreanValue": "둘", "PortugueseValue": "dois", "RussianValue": "два", "SpanishValue": "dos"},
  {"start": 6, "duration": 1, "EnglishValue": "three", "ItalianValue": ""}]}]})";

class SubtitleTrackTest : public GameFixture {
protected:
    // The base set-up runs first, since the scene and its components are made within the engine it
    // prepares.
    void SetUp() override {
        GameFixture::SetUp();
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Subtitles"));
        panel = s.createObject("Panel");
        image = panel->addComponent<engine::UiImage>();
        // Starts fully transparent, so that the fade test measures the background's rise from 0.
        image->Color = engine::Color{0.1f, 0.1f, 0.1f, 0.0f};
        engine::GameObject* text = s.createObject("Text", &panel->transform());
        label = text->addComponent<engine::Label>();
        // A recognisable text tells a label that the track has emptied from one that it has not
        // touched.
        label->setText("left from the scene");
        background = panel->addComponent<game::SubtitleBackground>();
        background->SubtitleText = label;
        player = s.createObject("Director")->addComponent<engine::TimelinePlayer>();
        // Nothing may prepare the timeline before a test has stored its language, so the player
        // must not start by itself. In Manual mode the play head moves through at(), while step()
        // still runs the other components.
        player->PlayOnAwake = false;
        player->TimeUpdateMode = engine::TimelineUpdateMode::Manual;
        std::string error;
        asset = engine::TimelineAsset::parse(kTimeline, "lines.json", &error);
        ASSERT_TRUE(asset) << error;
        player->setAsset(asset);
        // The binding goes by the track's name in kTimeline, so the two strings must agree.
        player->setBinding("Subtitles", text);
    }
    // The timeline is evaluated within this call: the tests read the label straight afterwards
    // without a step.
    void at(double t) { player->setTime(t); }
    float alpha() const { return label->Color.a; }

    engine::GameObject* panel = nullptr;
    engine::UiImage* image = nullptr;
    engine::Label* label = nullptr;
    game::SubtitleBackground* background = nullptr;
    engine::TimelinePlayer* player = nullptr;
    std::shared_ptr<engine::TimelineAsset> asset;
};

TEST_F(SubtitleTrackTest, TheLabelShowsTheLineUnderThePlayHeadAtItsWeight) {
    GameDataManager::SetString("Language", "English");
    player->Play();
    struct Case {
        double time;
        const char* text;
        float alpha;
    } cases[] = {
        {0.5, "", 0.0f},     // before the first clip: empty, and so also the scene's own text is gone
        {1.0, "", 0.0f},     // the first instant of an eased-in clip has no weight yet
        {1.25, "one", 0.5f}, // half-way through its ease in
        {2.0, "one", 1.0f},
        {3.3, "two", 0.3f},  // the cross-fade: the first at 0.7, the second at 0.3; the last one wins
        {3.5, "two", 0.5f},
        {4.0, "two", 1.0f},  // the first has ended
        {4.75, "two", 0.5f}, // the second's own ease out
        {5.0, "", 0.0f},     // between clips the label is empty
        {6.5, "three", 1.0f},
        {7.5, "", 0.0f},
    };
    // The weights follow from the clip times. At 1.25 the first clip is 0.25 s into its 0.5 s ease
    // in, giving 0.25 / 0.5 = 0.5; at 4.75 the second has 0.25 s left before its end at 5, again
    // 0.5. The third clip has no ease, so at 6.5 it has full weight.
    for (const Case& k : cases) {
        at(k.time);
        EXPECT_EQ(label->text(), k.text) << "t=" << k.time;
        EXPECT_NEAR(alpha(), k.alpha, 1e-4) << "t=" << k.time;
        // The weight goes into alpha alone; the colour must stay white at each of these times.
        EXPECT_FLOAT_EQ(label->Color.r, 1.0f);
        EXPECT_FLOAT_EQ(label->Color.g, 1.0f);
        EXPECT_FLOAT_EQ(label->Color.b, 1.0f);
    }
}

TEST_F(SubtitleTrackTest, EachClipTakesTheStoredLanguageWhenTheTimelineIsPrepared) {
    struct Case {
        const char* language;
        const char* first;
        const char* third;
    } cases[] = {{"Korean", "하나", ""},   // the third line has no Korean text: empty, used as it is
                 {"", "one", "three"},       // never chosen: English
                 {"Klingon", "one", "three"}, // not one of the ten: English
                 {"Italian", "uno", ""},     // written empty: empty for the clip's whole length
                 {"Russian", "один", ""}};
    for (const Case& k : cases) {
        // Stop makes the following Play prepare the timeline again. Without it the clips could
        // keep the line chosen for the previous language.
        player->Stop();
        GameDataManager::SetString("Language", k.language);
        player->Play();
        at(2.0);
        EXPECT_EQ(label->text(), k.first) << k.language;
        // The cast holds because track 0 is the Subtitle track of kTimeline. The player works on
        // this same asset, so the choice it made can be read from here.
        const auto& clip = *static_cast<const game::SubtitleClip*>(asset->tracks[0]->clips[0].asset.get());
        EXPECT_EQ(clip.SubtitleText, k.first) << "the clip keeps the line it chose";
        // The clip runs from 6 to 7, so these are its first instant, its middle and a point just
        // before its end. English steps in for an unknown language, not for a line that a known
        // language lacks.
        for (double t : {6.0, 6.5, 6.99}) {
            at(t);
            EXPECT_EQ(label->text(), k.third) << k.language << " t=" << t;
        }
    }
}

TEST_F(SubtitleTrackTest, ChangingTheLanguageWhilePlayingWaitsForTheNextPreparation) {
    GameDataManager::SetString("Language", "French");
    player->Play();
    at(2.0);
    EXPECT_EQ(label->text(), "un");
    GameDataManager::SetString("Language", "Spanish");
    // Moving the play head evaluates the clip again, yet it shows the line chosen at Play and not
    // the newly stored language.
    at(2.5);
    EXPECT_EQ(label->text(), "un");
    player->Pause();
    player->Resume();
    at(2.6);
    EXPECT_EQ(label->text(), "un") << "a pause does not prepare again";
    player->Stop();
    player->Play();
    at(2.0);
    EXPECT_EQ(label->text(), "uno");
}

TEST_F(SubtitleTrackTest, AMissingBindingOrOneWithoutALabelIsLeftAlone) {
    // This object has no Label, so the track has nothing to write to and must not reach for the
    // label bound before.
    engine::GameObject* plain = engine::SceneManager::activeScene()->createObject("Plain");
    player->setBinding("Subtitles", plain);
    player->Play();
    at(2.0);
    EXPECT_EQ(label->text(), "left from the scene");
    player->Stop();
    // A null binding must be passed over in the same way, both while preparing and while
    // evaluating.
    player->setBinding("Subtitles", nullptr);
    player->Play();
    at(2.0);
    EXPECT_EQ(label->text(), "left from the scene");
}

TEST_F(SubtitleTrackTest, TheBackgroundFadesInWithALineAlsoWhileTheGameIsPausedAndOutWithout) {
    GameDataManager::SetString("Language", "English");
    EXPECT_EQ(background->MyImage.get(), image) << "found on its own object when created";
    player->Play();
    at(2.0);
    engine::Time::setTimeScale(0.0f); // paused: the background runs on real time
    step(9);                          // 0.18 s: a sixth of a second and one frame
    EXPECT_GE(image->Color.a, 0.5f);
    // Each frame adds 3 * 0.02 = 0.06: eight frames reach 0.48 and the ninth 0.54. The value can
    // therefore overshoot 0.5, but by no more than one frame's share.
    EXPECT_LT(image->Color.a, 0.5f + 3.0f * 0.02f + 1e-4f) << "stops once past 0.5";
    EXPECT_FLOAT_EQ(image->Color.r, 0.1f) << "the colour does not change";
    const float shown = image->Color.a;
    step(20);
    EXPECT_FLOAT_EQ(image->Color.a, shown);
    // The second clip ended at 5 and the third starts at 6, so the label is empty and the
    // background turns to fading out.
    at(5.5); // between lines
    // From at most 0.56, at 0.06 a frame, ten frames are enough to reach 0; twelve leave some to
    // spare and show that it then stops.
    step(12);
    EXPECT_LE(image->Color.a, 0.0f);
    EXPECT_GT(image->Color.a, -3.0f * 0.02f - 1e-4f) << "not clamped, but it stops once at or below 0";
    // The time scale is set by a static call and not on an object of this test, so it is put back
    // here.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(SubtitleTrackTest, VoiceClipsSpeakTheStoredLanguageOrEnglishWhereItHasNoRecording) {
    std::string error;
    auto voices = engine::TimelineAsset::parse(R"({"tracks": [{"type": "Voice", "name": "Voice", "clips": [
        {"start": 0, "duration": 2, "EnglishSound": "story/english/01", "GermanSound": "story/german/01"}]}]})",
                                               "voice.json", &error);
    ASSERT_TRUE(voices) << error;
    engine::GameObject* speaker = engine::SceneManager::activeScene()->createObject("Speaker");
    auto* source = speaker->addComponent<engine::AudioSource>();
    // Replaces the subtitle asset from SetUp, so the binding must now name the Voice track.
    player->setAsset(voices);
    player->setBinding("Voice", speaker);
    for (const char* language : {"German", "Japanese", ""}) {
        GameDataManager::SetString("Language", language);
        player->Stop();
        player->Play();
        at(0.5);
        // Only German has its own recording in this clip. Unlike a missing subtitle line, which
        // stays empty, a missing recording falls back to English.
        const std::string expected = std::string(language) == "German" ? "story/german/01" : "story/english/01";
        EXPECT_EQ(source->clip(), engine::AudioClipLibrary::get(expected)) << language;
        EXPECT_TRUE(source->IsPlaying()) << language;
    }
    // A sound name that steps out of its folder fails the whole asset: parse returns null, and the
    // error names the clip by its index.
    EXPECT_EQ(engine::TimelineAsset::parse(R"({"tracks": [{"type": "Voice", "clips": [
        {"start": 0, "duration": 2, "EnglishSound": "../secret"}]}]})", "voice.json", &error), nullptr);
    EXPECT_NE(error.find("clips[0]: '../secret' is not a plain name"), std::string::npos) << error;
}

} // namespace
