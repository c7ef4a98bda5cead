#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"

// A fresh application run per test: the engine with a fixed frame time, content read from the
// fixtures folder, and an empty scene made active unless the test loads one.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    void TearDown() override { engine_.reset(); }

    engine::Scene& emptyScene(const char* name = "Test") {
        return engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>(name));
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->frame();
    }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }

    std::unique_ptr<engine::Engine> engine_;
};
