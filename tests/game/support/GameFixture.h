#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UiModule.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderAnimation.h"

// A fresh headless run of the real game per test: the game's own content, an empty data
// folder, the animation and interface modules, a fixed 0.02 s frame.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dataDir_ = std::filesystem::temp_directory_path() / ("marrowmere-test-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir_);
        engine::Application::setPersistentDataPath(dataDir_);
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine_ = std::make_unique<engine::Engine>(config);
        renderer_ = std::make_unique<engine::NullRenderer2D>();
        engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
        // Clips of the game animate lights and materials (the ending, the tools' effects).
        engine::registerRenderAnimatedProperties();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine_->addModule(std::make_unique<engine::UiModule>(*renderer_, nullptr, [] { return engine::UiModule::Screen{1920, 1080, 1.0f}; }));
        engine_->addModule(std::make_unique<engine::AudioModule>());
    }
    void TearDown() override {
        engine_.reset();
        engine::AudioSystem::shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(scene, &error)) << error;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->frame();
    }
    // Frames until the active scene is `name` (a load requested by the game), at most `limit`.
    bool stepUntilScene(const std::string& name, int limit = 2000) {
        for (int i = 0; i < limit && engine::SceneManager::activeSceneName() != name; ++i) step();
        return engine::SceneManager::activeSceneName() == name;
    }
    engine::GameObject* find(const std::string& path) {
        engine::Scene* s = engine::SceneManager::activeScene();
        return s ? s->findByPath(path) : nullptr;
    }
    bool fileExists(const std::string& key) const { return std::filesystem::exists(dataDir_ / (key + ".json")); }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::NullRenderer2D> renderer_;
};
