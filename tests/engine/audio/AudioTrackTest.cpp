/*
 * Drives a timeline through engine frames and checks what its audio track does to the bound
 * source: start, fade, hold, seek and stop. The fixture parses a timeline with one clip and binds
 * its track to the speaker by name; the tests then move the play head or the time scale and read
 * the source. A step is 0.02 s, so step counts translate directly into play-head times. The last
 * test works without the engine and looks at the loader's error text.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTrack.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// A timeline's audio track on a real source: the null backend keeps the voices' clocks.
class AudioTrackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::AudioSystem::initialise(engine::AudioBackendKind::Null));
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine_->addModule(std::make_unique<engine::AudioModule>());
        engine::Scene& s = emptyScene();
        speaker = s.createObject("Speaker");
        source = speaker->addComponent<engine::AudioSource>();
        // This is the base level the track scales: under the clip the source's Volume becomes 0.8
        // times the clip's 0.5 times its weight, and 0.8 returns after a stop.
        source->Volume = 0.8f;
        auto* director = s.createObject("Director");
        player = director->addComponent<engine::TimelinePlayer>();
        // The play head must stay at zero until a test calls Play(), or the step counts would not
        // match the times.
        player->PlayOnAwake = false;
        std::string error;
        // The clip covers 0.5 s to 2.0 s, and its weight climbs from 0 to 1 between 0.5 s and 1.0
        // s.
        auto asset = engine::TimelineAsset::parse(R"({"tracks": [{"type": "Audio", "name": "Voice", "clips": [
            {"start": 0.5, "duration": 1.5, "easeIn": 0.5, "Sound": "logo_sting", "Volume": 0.5}]}]})",
                                                  "voice.json", &error);
        ASSERT_TRUE(asset) << error;
        player->setAsset(asset);
        player->setBinding("Voice", speaker);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioSystem::shutdown();
    }
    engine::GameObject* speaker = nullptr;
    engine::AudioSource* source = nullptr;
    engine::TimelinePlayer* player = nullptr;
};

TEST_F(AudioTrackTest, TheSoundPlaysUnderItsClipFadesWithItsWeightAndFollowsThePlayHead) {
    // The sound has to outlast the 1.5 s clip, so that silence after 2.0 s comes from the track
    // and not from the sound running out.
    ASSERT_GT(engine::AudioClipLibrary::get("logo_sting")->length(), 2.0);
    player->Play();
    step(20); // 0.4 s
    EXPECT_FALSE(source->IsPlaying()) << "before the clip";
    step(15); // 0.7 s: 0.2 s into the clip, weight 0.4
    ASSERT_TRUE(source->IsPlaying());
    // That is 0.16. One frame of ease-in changes the weight by 0.04 and so the volume by 0.016,
    // which the tolerance covers.
    EXPECT_NEAR(source->Volume, 0.8f * 0.5f * 0.4f, 0.02f);
    EXPECT_NEAR(source->time(), 0.2f, 0.05f);
    step(25); // 1.2 s
    EXPECT_NEAR(source->Volume, 0.8f * 0.5f, 1e-4);

    // The paused game holds the sound where it is; it goes on with the game.
    engine::Time::setTimeScale(0.0f);
    step(2);
    const float at = source->time();
    EXPECT_FALSE(source->IsPlaying());
    step(30);
    EXPECT_FLOAT_EQ(source->time(), at);
    engine::Time::setTimeScale(1.0f);
    step(5);
    EXPECT_TRUE(source->IsPlaying());
    // The sound's position is the play head minus the clip's start at 0.5 s.
    EXPECT_NEAR(source->time(), player->time() - 0.5, 0.05);

    // Jumping moves the sound with the play head; leaving the clip stops it.
    player->setTime(1.8);
    // One frame after the jump the play head is at 1.82 s, which is 1.32 s into the clip.
    step();
    EXPECT_NEAR(source->time(), 1.32f, 0.05f);
    step(15); // past 2.0
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTrackTest, PausingOrStoppingTheTimelineHoldsOrEndsTheSound) {
    player->Play();
    step(50); // 1.0 s
    ASSERT_TRUE(source->IsPlaying());
    player->Pause();
    step(10);
    EXPECT_FALSE(source->IsPlaying());
    player->Resume();
    step(2);
    EXPECT_TRUE(source->IsPlaying());
    player->Stop();
    step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume, 0.8f) << "the source gets its own volume back";
}

TEST(AudioTrackFile, ASoundThatIsMissingOrNotAPlainNameIsALoadError) {
    engine::registerAudioTimelineTrack();
    for (const char* sound : {"no_such_sound", "../../etc/passwd"}) {
        std::string error;
        const std::string text = std::string(R"({"tracks": [{"type": "Audio", "name": "Voice", "clips": [{"start": 0, "duration": 1, "Sound": ")") +
                                 sound + R"("}]}]})";
        EXPECT_EQ(engine::TimelineAsset::parse(text, "voice.json", &error), nullptr);
        // The message has to lead to the exact spot: file, track index and name, clip index, then
        // field.
        EXPECT_NE(error.find("voice.json: tracks[0] \"Voice\": clips[0]: Sound: "), std::string::npos) << error;
    }
    engine::AudioSystem::shutdown();
}

} // namespace
