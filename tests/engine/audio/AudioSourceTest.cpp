/*
 * Checks that what is written to a source's fields, and where its object stands in the world,
 * arrive at the underlying voice with the next frame. The fixture hangs the source on a child of a
 * cart, so a move of either object has to show in the voice. Each test writes transforms or
 * fields, calls step(), and reads the result through the voice's getters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

// A source on a child object: its voice takes what behaviours wrote and where the object is.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::AudioSystem::initialise(engine::AudioBackendKind::Null));
        engine_->addModule(std::make_unique<engine::AudioModule>());
        engine::Scene& s = emptyScene();
        cart = s.createObject("Cart");
        cart->transform().setPosition({1.0f, 0.0f, 0.0f});
        engine::GameObject* bell = s.createObject("Bell", &cart->transform());
        bell->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
        source = bell->addComponent<engine::AudioSource>();
        source->SpatialBlend = 1.0f;
        // Activating and stepping once here pushes the starting values to the voice, so a test may
        // read it before it steps.
        s.activate();
        step();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioSystem::shutdown();
    }
    engine::GameObject* cart = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheVoiceFollowsTheObjectWhenItOrAParentMoves) {
    EXPECT_EQ(source->voice().position(), Vec3(1.0f, 2.0f, 0.0f));
    step();
    EXPECT_EQ(source->voice().position(), Vec3(1.0f, 2.0f, 0.0f));
    cart->transform().setPosition({5.0f, 0.0f, -3.0f});
    step();
    EXPECT_EQ(source->voice().position(), Vec3(5.0f, 2.0f, -3.0f));
    // Only the local offset changes: the cart stays at (5, 0, -3), so a local y of 1 gives a world
    // position of (5, 1, -3).
    source->transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    step();
    EXPECT_EQ(source->voice().position(), Vec3(5.0f, 1.0f, -3.0f));
}

TEST_F(AudioSourceTest, SettingsWrittenByBehavioursReachTheVoiceInTheFrameAndBadValuesKeepTheLastGoodOne) {
    source->Volume = 0.25f;
    source->Pitch = 1.5f;
    source->Loop = true;
    source->MinDistance = 2.0f;
    source->MaxDistance = 9.0f;
    source->Group = "Music";
    source->Priority = 300;
    step();
    const engine::AudioVoice& v = source->voice();
    EXPECT_FLOAT_EQ(v.volume(), 0.25f);
    EXPECT_FLOAT_EQ(v.pitch(), 1.5f);
    EXPECT_TRUE(v.loop());
    EXPECT_FLOAT_EQ(v.spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(v.minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(v.maxDistance(), 9.0f);
    EXPECT_EQ(v.group(), engine::AudioGroup::Music);
    EXPECT_EQ(v.priority(), 255);

    // Bad input has three outcomes: a finite value out of range is clamped (3.0 becomes 1.0), an
    // unknown group name falls back to Effects instead of staying on Music, and a NaN pitch leaves
    // the earlier 1.5 in force.
    source->Volume = 3.0f;
    source->Group = "no such group";
    step();
    EXPECT_FLOAT_EQ(v.volume(), 1.0f);
    EXPECT_EQ(v.group(), engine::AudioGroup::Effects);
    source->Pitch = std::numeric_limits<float>::quiet_NaN();
    step();
    EXPECT_FLOAT_EQ(v.pitch(), 1.5f);
}

} // namespace
