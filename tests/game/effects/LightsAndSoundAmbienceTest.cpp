/*
 * Tests light, sound, mouth, notice and timing effects, each in a small scene written as JSON
 * inside the test. The scene helper loads it, makes it active and runs one frame, so frame counts
 * in the tests start from one frame already spent. Tests then change public fields or call named
 * operations, step frames of 0.02 s, and read the light, audio source, transform or animator that
 * the effect drives. Random effects are checked by their bounds and by how many different values
 * appear, not by exact values.
 */
#include "game/support/GameFixture.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/Label.h"
#include "game/effects/ActiveDelay.h"
#include "game/effects/AnimatorClipChanger.h"
#include "game/effects/FireLightDouble.h"
#include "game/effects/LightFlickerEffect.h"
#include "game/effects/LightFlickerEffectStandalone.h"
#include "game/effects/LipSyncSystem.h"
#include "game/effects/RandomSoundSystem.h"
#include "game/effects/WarningSystem.h"

namespace {

class AmbienceTest : public GameFixture {
protected:
    // Takes one or more JSON objects separated by commas and wraps them in a scene. The step at
    // the end lets the components start, so fields read straight afterwards already hold what they
    // set up in that frame.
    void scene(const std::string& objects) {
        auto result = engine::SceneLoader::loadText(R"({"name": "Ambience", "objects": [)" + objects + "]}", "Ambience.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
    }
    template <class T> T* get(const char* path) { return find(path)->getComponent<T>(); }
    // The queue must hold at least one sample, since the sum is divided by its size.
    static float mean(const std::deque<float>& q) { return std::accumulate(q.begin(), q.end(), 0.0f) / float(q.size()); }
};

TEST_F(AmbienceTest, EnemyLampWindowFollowsTheDistanceAndRestoresTheSteadyLightOnce) {
    scene(R"({"name": "Lamp", "components": [{"type": "Light", "Intensity": 0.8},
                {"type": "LightFlickerEffect", "EnemySensor": true, "EnemyDistanceAlarm": 5, "minIntensity": 0, "maxIntensity": 2}]},
             {"name": "Maid", "tag": "Maid", "position": [30, 0, 0]})");
    auto* flicker = get<game::LightFlickerEffect>("Lamp");
    auto* light = get<engine::Light>("Lamp");
    EXPECT_EQ(flicker->IntensityBackup, 0.8f);
    step();
    EXPECT_EQ(flicker->Enemy.get(), find("Maid")) << "found by EnemyTag, none being tagged Enemy";

    // The lamp is at the origin, so x is the distance. At 2.6 the window is 2, the whole part of
    // the distance, and the queue holds 3 samples; at 0.5 the window is 0 and one sample remains.
    // Ten frames are more than enough to fill the longer queue.
    find("Maid")->transform().setPosition({2.6f, 0, 0});
    step(10);
    EXPECT_EQ(flicker->smoothing, 2);
    EXPECT_EQ(flicker->smoothQueue.size(), 3u) << "the enemy lamp averages up to smoothing + 1 samples";
    EXPECT_FLOAT_EQ(light->Intensity, mean(flicker->smoothQueue));

    find("Maid")->transform().setPosition({0.5f, 0, 0});
    step(3);
    EXPECT_EQ(flicker->smoothing, 0);
    ASSERT_EQ(flicker->smoothQueue.size(), 1u);
    EXPECT_EQ(light->Intensity, flicker->smoothQueue.back()) << "the newest sample alone";

    flicker->smoothing = -4; // designer data: never reads from an empty queue
    step(3);
    EXPECT_EQ(flicker->smoothQueue.size(), 1u);

    find("Maid")->transform().setPosition({30, 0, 0});
    step();
    EXPECT_EQ(light->Intensity, 0.8f);
    // This value belongs to neither the lamp nor the flicker, so it survives the next frames only
    // if the effect has stopped writing to the light.
    light->Intensity = 0.1f;
    step(3);
    EXPECT_EQ(light->Intensity, 0.1f) << "restored once on leaving, not every frame";
}

TEST_F(AmbienceTest, WithoutTheEnemySensorTheLampKeepsItsStartBrightnessEveryFrame) {
    scene(R"({"name": "Lamp", "components": [{"type": "Light", "Intensity": 0.6}, {"type": "LightFlickerEffect"}]},
             {"name": "Maid", "tag": "Maid"})");
    auto* light = get<engine::Light>("Lamp");
    for (int i = 0; i < 3; ++i) {
        // The test spoils the brightness before each frame, so 0.6 can only come back if the
        // component writes it again in that frame.
        light->Intensity = 3.0f;
        step();
        EXPECT_EQ(light->Intensity, 0.6f);
    }
}

TEST_F(AmbienceTest, StandaloneFlickerJumpsBetweenColoursAndAveragesUpToItsWindow) {
    scene(R"({"name": "One", "components": [{"type": "Light", "Color": [0.2, 0.4, 0.6, 1]},
                {"type": "LightFlickerEffectStandalone", "Colors": [[1, 0, 0, 1]], "minIntensity": 0.5, "maxIntensity": 1.5}]},
             {"name": "Bulb", "components": [{"type": "MeshRenderer", "Material": "house-bulb"}]},
             {"name": "Two", "components": [{"type": "Light", "Color": [1, 1, 1, 1]},
                {"type": "LightFlickerEffectStandalone", "Colors": [[1, 1, 1, 1], [0, 0, 1, 1]], "MyLightMaterial": "Bulb",
                 "smoothing": 0}]})");
    auto* one = get<engine::Light>("One");
    auto* flicker = get<game::LightFlickerEffectStandalone>("One");
    // A set keeps only distinct values, so its size tells how often the brightness really changed.
    // More than 10 in 20 frames rules out a steady light.
    std::set<float> seen;
    for (int i = 0; i < 20; ++i) {
        step();
        EXPECT_EQ(one->Color, (engine::Color{0.2f, 0.4f, 0.6f, 1})) << "one colour: the light's own";
        EXPECT_GE(one->Intensity, 0.5f);
        EXPECT_LE(one->Intensity, 1.5f);
        EXPECT_LE(flicker->smoothQueue.size(), 5u);
        seen.insert(one->Intensity);
    }
    EXPECT_GT(seen.size(), 10u);
    std::set<float> blues;
    auto* bulb = get<engine::MeshRenderer>("Bulb");
    for (int i = 0; i < 20; ++i) {
        step();
        const engine::Color c = get<engine::Light>("Two")->Color;
        // Red alone tells the two colours apart, being 1 in the first and 0 in the second, so two
        // entries mean that both were used. The bulb must show the light's colour of the same
        // frame.
        blues.insert(c.r);
        EXPECT_EQ(bulb->drawnMaterial()->getColor("_EmissionColor"), c);
        EXPECT_EQ(get<game::LightFlickerEffectStandalone>("Two")->smoothQueue.size(), 1u) << "window 0: the newest sample";
    }
    EXPECT_EQ(blues.size(), 2u) << "both colours come up";
}

TEST_F(AmbienceTest, FireLightWandersAroundOneUnitUpUntilExtinguished) {
    scene(R"({"name": "Fireplace", "children": [{"name": "Fire", "components": [{"type": "Light"}, {"type": "FireLightDouble"}]}]})");
    auto* fire = get<game::FireLightDouble>("Fireplace/Fire");
    auto* light = get<engine::Light>("Fireplace/Fire");
    EXPECT_GE(fire->m_Rnd, 0.0f);
    EXPECT_LE(fire->m_Rnd, 100.0f);
    std::set<float> brightness;
    for (int i = 0; i < 50; ++i) {
        step();
        const engine::Vec3 p = find("Fireplace/Fire")->transform().localPosition();
        EXPECT_LE(std::abs(p.x), 0.5f);
        EXPECT_LE(std::abs(p.y - 1.0f), 0.5f);
        EXPECT_LE(std::abs(p.z), 0.5f);
        EXPECT_GE(light->Intensity, 0.0f);
        EXPECT_LE(light->Intensity, 2.0f);
        brightness.insert(light->Intensity);
    }
    EXPECT_GT(brightness.size(), 40u);
    ASSERT_TRUE(fire->callOperation("Extinguish"));
    // The position is read after the call and before any frame, so the ten frames that follow show
    // whether the extinguished fire still moves.
    const engine::Vec3 out = find("Fireplace/Fire")->transform().localPosition();
    step(10);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(find("Fireplace/Fire")->transform().localPosition(), out);
}

TEST_F(AmbienceTest, RandomSoundsWaitTheirPauseSkipWhilePlayingAndRunDryWhenRemoved) {
    // "click" is about a twentieth of a second; "drone" is long enough to outlast a pause.
    scene(R"({"name": "Creaks", "components": [{"type": "AudioSource"},
                {"type": "RandomSoundSystem", "MyAudio": "Creaks", "TimerMin": 3, "TimerMax": 3, "MySounds": ["click"]}]},
             {"name": "Once", "components": [{"type": "AudioSource"},
                {"type": "RandomSoundSystem", "MyAudio": "Once", "TimerMin": 1, "TimerMax": 1,
                 "RemoveFromListAfterPlay": true, "MySounds": ["click", "stinger", "pickup_chime"]}]},
             {"name": "Long", "components": [{"type": "AudioSource"},
                {"type": "RandomSoundSystem", "MyAudio": "Long", "TimerMin": 1, "TimerMax": 1, "MySounds": ["drone"]}]})");
    // TimerMin equals TimerMax in all three objects, so the random pause has a fixed length and
    // the starts can be counted exactly.
    auto* creaks = get<engine::AudioSource>("Creaks");
    int starts = 0;
    bool was = false;
    std::vector<std::string> order;
    auto* once = get<engine::AudioSource>("Once");
    bool oncePlaying = false;
    int longStarts = 0;
    bool longWas = false;
    for (int i = 0; i < 1000; ++i) { // 20 s
        step();
        // A start is a frame that plays after one that did not, so a clip lasting several frames
        // counts once. Checking after each step matters because a click lasts only two or three
        // frames.
        if (creaks->IsPlaying() && !was) ++starts;
        was = creaks->IsPlaying();
        if (once->IsPlaying() && !oncePlaying) order.push_back(once->Clip);
        oncePlaying = once->IsPlaying();
        const bool longNow = get<engine::AudioSource>("Long")->IsPlaying();
        if (longNow && !longWas) ++longStarts;
        longWas = longNow;
    }
    // 20 s hold six pauses of 3 s, the last ending near 18 s, while a seventh would end at 21 s or
    // later.
    EXPECT_EQ(starts, 6) << "one about every 3 s of frame time";
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u) << "each clip once";
    EXPECT_TRUE(get<game::RandomSoundSystem>("Once")->MySounds.empty());
    EXPECT_EQ(longStarts, 1) << "a clip still playing is never cut off by the next pause";
}

// Makes a mono sine wave at 48000 samples a second, peaking at 0.8 so that it stays below full
// scale. 500 Hz for 2 s gives 96000 samples, 96 to each cycle. The samples are moved into the
// clip, so nothing is copied.
engine::AudioClipPtr tone(float hz, float seconds) {
    const int rate = 48000;
    std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / rate);
    return engine::AudioClip::fromFloat("tone", std::move(samples), 1, rate);
}

TEST_F(AmbienceTest, LipSyncMovesTheMouthWithTheVoiceBandAlongItsAxis) {
    scene(R"({"name": "Face", "components": [{"type": "AudioSource"},
                {"type": "LipSyncSystem", "mouth": "Face/Jaw", "XAxis": false, "YAxis": true}],
              "children": [{"name": "Jaw", "position": [0.1, 0.3, 0.2]}]},
             {"name": "Hum", "components": [{"type": "AudioSource"},
                {"type": "LipSyncSystem", "mouth": "Hum/Jaw", "frqLow": 10, "frqHigh": 30000, "nSamples": 256}],
              "children": [{"name": "Jaw"}]})");
    auto* lips = get<game::LipSyncSystem>("Face");
    EXPECT_FLOAT_EQ(lips->y0, 0.3f);
    EXPECT_EQ(lips->freqData.size(), 256u);
    step(3);
    EXPECT_FLOAT_EQ(find("Face/Jaw")->transform().localPosition().y, 0.3f) << "silence: at rest";

    auto* voice = get<engine::AudioSource>("Face");
    voice->setClip(tone(500.0f, 2.0f)); // inside the 200..800 Hz band
    voice->Play();
    step(10);
    const engine::Vec3 p = find("Face/Jaw")->transform().localPosition();
    EXPECT_GT(p.y, 0.3f + 0.005f) << "a negative volume moves toward +y";
    EXPECT_FLOAT_EQ(p.x, 0.1f);
    EXPECT_FLOAT_EQ(p.z, 0.2f);
    // The tone lies in the first band and far from the second, so a factor of 10 shows that
    // BandVol separates frequencies and does not just report loudness.
    EXPECT_GT(lips->BandVol(200, 800), 10.0f * lips->BandVol(3000, 5000));

    // The band's top at fMax (and beyond) ends at the last bin instead of one past it.
    auto* hum = get<game::LipSyncSystem>("Hum");
    // At 48000 samples a second a clip can carry up to 24000 Hz, so this tone sits near the top of
    // the spectrum. A band from 24000 to 24000 comes down to the last value alone.
    get<engine::AudioSource>("Hum")->setClip(tone(23800.0f, 2.0f));
    get<engine::AudioSource>("Hum")->Play();
    step(5);
    EXPECT_GT(hum->BandVol(23000, 24000), 0.0f);
    EXPECT_TRUE(std::isfinite(hum->BandVol(10, 30000)));
    EXPECT_EQ(hum->BandVol(24000, 24000), hum->freqData.back());

    voice->Stop();
    // Ten silent frames push the old loud samples out of the moving average. The comparison allows
    // a tiny difference for float rounding.
    step(10);
    EXPECT_NEAR(find("Face/Jaw")->transform().localPosition().y, 0.3f, 1e-6f) << "the average settles back";
}

TEST_F(AmbienceTest, LipSyncPlaysNumberedSoundsAndAveragesOverItsFilter) {
    scene(R"({"name": "Face", "components": [{"type": "AudioSource"},
                {"type": "LipSyncSystem", "sounds": ["click", "stinger"], "sizeFilter": 3}]})");
    auto* lips = get<game::LipSyncSystem>("Face");
    // These four fields are one state and are cleared together; a sum or count left from the frame
    // run in scene() would shift the averages below.
    lips->filter.clear();
    lips->posFilter = lips->qSamples = 0;
    lips->filterSum = 0;
    // The average divides by the samples seen so far until the window of 3 is full: 3/1, then 9/2,
    // then 18/3. The fourth sample replaces the 3, giving (6 + 9 + 0)/3 = 5.
    EXPECT_FLOAT_EQ(lips->movingAverage(3), 3.0f);
    EXPECT_FLOAT_EQ(lips->movingAverage(6), 4.5f);
    EXPECT_FLOAT_EQ(lips->movingAverage(9), 6.0f);
    EXPECT_FLOAT_EQ(lips->movingAverage(0), 5.0f) << "the oldest sample leaves the window";
    // Numbers count from zero, so 1 picks the second entry, stinger.
    ASSERT_TRUE(lips->callOperation("PlaySoundN", {1}));
    EXPECT_EQ(get<engine::AudioSource>("Face")->Clip, "stinger");
    EXPECT_TRUE(get<engine::AudioSource>("Face")->IsPlaying());
    EXPECT_TRUE(lips->callOperation("PlaySoundN", {7})) << "an unknown number is logged and ignored";
    EXPECT_EQ(get<engine::AudioSource>("Face")->Clip, "stinger");
}

TEST_F(AmbienceTest, WarningShowsFiveSecondsOfRealTimeEvenWhilePaused) {
    scene(R"({"name": "Notice", "active": false, "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
             {"name": "Warning", "components": [{"type": "WarningSystem", "Warning": "Notice", "WarningText": "Notice/Text"}]})");
    // The frame in scene() has already opened the notice. Stopping scaled time now means that only
    // real time can close it.
    engine::Time::setTimeScale(0.0f);
    EXPECT_TRUE(game::WarningSystem::WarningActive);
    EXPECT_TRUE(find("Notice")->activeSelf());
    EXPECT_EQ(get<engine::Label>("Notice/Text")->Text, "Currently you can not use that here!");
    // With the first frame this makes 246 frames, or 4.92 s, so the notice is still up. Ten more
    // reach 5.12 s, just past the limit.
    step(245);
    EXPECT_TRUE(find("Notice")->activeSelf());
    step(10);
    EXPECT_FALSE(find("Notice")->activeSelf());
    EXPECT_FALSE(game::WarningSystem::WarningActive);
    find("Notice")->setActive(true);
    step();
    EXPECT_FALSE(find("Notice")->activeSelf()) << "kept hidden afterwards";
    // The time scale is a static setting, not part of the scene, so the test puts it back when
    // done.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AmbienceTest, ActiveDelayActivatesOnTheSecondFrameAtZeroAndWaitsWhilePausedUnlessUnscaled) {
    scene(R"({"name": "Thing"}, {"name": "Paused Thing"}, {"name": "Real Thing"},
             {"name": "Now", "components": [{"type": "ActiveDelay", "MyGameObject": "Thing"}]},
             {"name": "Scaled", "components": [{"type": "ActiveDelay", "MyGameObject": "Paused Thing", "DelayTime": 0.5}]},
             {"name": "Unscaled", "components": [{"type": "ActiveDelay", "MyGameObject": "Real Thing", "DelayTime": 0.5,
                                                  "UnscaledDeltaTimeActive": true}]})");
    // The first frame (in scene()) deactivated it and added time; the second activates.
    EXPECT_FALSE(find("Thing")->activeSelf());
    step();
    EXPECT_TRUE(find("Thing")->activeSelf());
    engine::Time::setTimeScale(0.0f);
    // 100 frames are 2 s of real time, well past the 0.5 s delay, but add nothing to the scaled
    // timer. The 30 frames after time resumes add 0.6 s, enough to finish it.
    step(100);
    EXPECT_FALSE(find("Paused Thing")->activeSelf()) << "paused, scaled time never comes";
    EXPECT_TRUE(find("Real Thing")->activeSelf());
    engine::Time::setTimeScale(1.0f);
    step(30);
    EXPECT_TRUE(find("Paused Thing")->activeSelf());
    auto* again = get<game::ActiveDelay>("Unscaled");
    // No frame runs between these calls and the check, so the object must be hidden by the
    // enabling itself and not by a later update.
    again->setEnabled(false);
    again->setEnabled(true);
    EXPECT_FALSE(find("Real Thing")->activeSelf()) << "enabling again starts a new wait";
    EXPECT_FALSE(again->Finish);
}

TEST_F(AmbienceTest, AnimatorClipChangerPulsesTheBoolForItsResetTime) {
    scene(R"({"name": "Box", "components": [{"type": "Animator", "Controller": "Example"},
                {"type": "AnimatorClipChanger", "MyAnimator": "Box", "AnimationClipBoolName": "On", "ResetTime": 0.5}]})");
    auto* animator = get<engine::Animator>("Box");
    auto* pulse = get<game::AnimatorClipChanger>("Box");
    EXPECT_FALSE(animator->getBool("On"));
    pulse->StartChange = true;
    step();
    EXPECT_TRUE(animator->getBool("On"));
    EXPECT_FALSE(pulse->StartChange);
    // 0.5 s is 25 frames. The bool has now been on for 25 counting the frame that set it, and two
    // more pass the limit whichever way the float sum rounds.
    step(24);
    EXPECT_TRUE(animator->getBool("On"));
    step(2);
    EXPECT_FALSE(animator->getBool("On"));
    EXPECT_EQ(pulse->ResetTimer, 0.0f);
}

} // namespace
