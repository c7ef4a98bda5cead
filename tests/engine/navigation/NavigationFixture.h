#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationModule.h"
#include "support/EngineFixture.h"

// The real engine with the navigation module, an empty persistent data folder (the bake cache
// lives there) and the fixture scenes. NavRoom (tests/fixtures/scenes/NavRoom.json): a 20 × 10
// floor split at x = 0 by a wall with a doorway whose leaf is left out of the bake, a crate at
// (-5, 0, 0), a 2 m pillar at (-7, -3.5) whose top is an island, a loose (dynamic) crate at
// (-5, -3), a trigger at (-5, 3), and seven steps from x = 2 up to a landing at y = 1.5
// (x 4.1..8, z 1..5).
class NavigationFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::random_device rd;
        dataDir_ = std::filesystem::temp_directory_path() / ("marrowmere-nav-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir_);
        engine::Application::setPersistentDataPath(dataDir_);
        engine_->addModule(std::make_unique<engine::NavigationModule>());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Loads a fixture scene and lets the module bake it (the first frame announces the scene).
    void load(const std::string& name = "NavRoom") {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(name, &error)) << error;
        step();
    }
    engine::GameObject* find(const std::string& path) { return scene().findByPath(path); }
    engine::NavMeshAgent& walker() { return *find("Walker")->getComponent<engine::NavMeshAgent>(); }

    // True when `p` lies on the mesh: the nearest mesh point is within a few centimetres.
    static bool onMesh(const engine::Vec3& p, float tolerance = 0.06f) {
        const auto q = engine::NavMesh::samplePosition(p, 0.5f);
        return q && glm::distance(*q, p) <= tolerance;
    }

    std::filesystem::path dataDir_;
};
