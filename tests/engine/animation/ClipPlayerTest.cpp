/*
 * Drives a ClipPlayer through whole clips and checks the position, scale, rotation and active flag
 * its curves leave on the objects, then checks how unusable clip files are reported. The fixture
 * lists two clips but keeps the player idle, so each playback test starts one itself and counts
 * 0.02 s frames from there. The file tests cover both ways in: a clip loaded by a scene from a
 * temporary content folder, and text handed directly to parse.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/FileUtil.h"
#include "engine/core/SceneLoader.h"
#include "support/EngineFixture.h"

#include <filesystem>

#include <unistd.h>

namespace {

class ClipPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AnimationClip::clearCache();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine::Scene& s = emptyScene();
        root = s.createObject("Root");
        child = s.createObject("Child", &root->transform());
        flag = s.createObject("Flag", &root->transform());
        player = root->addComponent<engine::ClipPlayer>();
        // Order matters: Play without a name takes the first entry, Rise.
        player->Clips = {"Rise", "Spin"};
        // Off, so that no frame runs before a test's own call and the frame counts below start
        // from zero.
        player->PlayAutomatically = false;
    }
    engine::GameObject *root = nullptr, *child = nullptr, *flag = nullptr;
    engine::ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipToItsEndAndStops) {
    player->Play();
    EXPECT_TRUE(player->isPlaying("Rise"));
    step(25); // 0.5 s
    EXPECT_NEAR(child->transform().localPosition().y, 1.0f, 1e-3);
    EXPECT_NEAR(root->transform().localScale().x, 2.0f, 1e-3);
    EXPECT_TRUE(flag->activeSelf());
    // Five more frames reach 0.6 s: the flag, still on at 0.5 s, has to be switched off in
    // between.
    step(5);
    EXPECT_FALSE(flag->activeSelf());
    // 55 frames make 1.1 s, beyond the clip's end. The values must be those of the end itself, not
    // of the last frame that fell short of it.
    step(25);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(child->transform().localPosition().y, 2.0f, 1e-4) << "the last frame is applied";
    EXPECT_NEAR(root->transform().localScale().x, 3.0f, 1e-4);
}

TEST_F(ClipPlayerTest, LoopingClipWrapsAndStopHolds) {
    player->PlayClip("Spin");
    // 3 s wraps to 1 s into the second round, where the spin stands at 90 degrees.
    step(150); // 3 s of a 2 s loop
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 0.5f);
    player->Stop();
    const float held = root->transform().localEulerAngles().y;
    step(10);
    EXPECT_FLOAT_EQ(root->transform().localEulerAngles().y, held);
}

// A number no float holds, in one clip file: the clip is refused naming its file, and the scene
// whose player lists it still loads.
TEST_F(ClipPlayerTest, AnImpossibleNumberInAClipFileNamesTheFileAndTheSceneStillLoads) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto content = std::filesystem::temp_directory_path() / ("clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "animations");
    const auto clipFile = content / "animations" / "Huge.json";
    // The two numbers fail at different points: 1e400 is beyond even a double, while 3.5e39 fits a
    // double but exceeds the largest float, about 3.4e38.
    for (const char* number : {"1e400", "3.5e39"}) {
        SCOPED_TRACE(number);
        // Both rounds use the clip name Huge, so without this the second could be answered from
        // what the first left in the cache.
        engine::AnimationClip::clearCache();
        ASSERT_TRUE(engine::FileUtil::writeFileAtomically(
            clipFile, std::string(R"({"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, )") +
                          number + "]]}]}"));
        engine::Application::setContentPath(content);
        engine::LogCapture log;
        auto result = engine::SceneLoader::loadText(
            R"({"objects": [{"name": "Toy", "components": [{"type": "ClipPlayer", "Clips": ["Huge"]}]}]})", "toys.json");
        // The content path is global, so it goes back to the fixtures right after the load, before
        // the checks.
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
        EXPECT_TRUE(result.scene) << result.error;
        EXPECT_TRUE(log.contains(clipFile.string()));
        // The scene text is sound, so the report must point at the clip file and not at the scene
        // that lists it.
        EXPECT_FALSE(log.contains("toys.json"));
    }
    std::filesystem::remove_all(content);
}

TEST(AnimationClipFile, BadClipsAreReportedNotCrashed) {
    std::string error;
    EXPECT_EQ(engine::AnimationClip::parse("{", "a.json", &error), nullptr);
    EXPECT_NE(error.find("bad JSON"), std::string::npos);
    EXPECT_EQ(engine::AnimationClip::parse(R"({"curves": [{"property": "glow", "keys": []}]})", "b.json", &error),
              nullptr);
    EXPECT_NE(error.find("unknown property 'glow'"), std::string::npos);
    // The key is misspelt on purpose: unknown keys are refused instead of ignored, so a typing
    // slip cannot silently drop a setting.
    EXPECT_EQ(engine::AnimationClip::parse(R"({"lenght": 1})", "c.json", &error), nullptr);
    EXPECT_NE(error.find("unknown key"), std::string::npos);
}

} // namespace
