#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "game/support/GameFixture.h"

// The game fixture with physics (triggers, rays) and navigation, for the enemies' building
// blocks on small fixture scenes (tests/fixtures/scenes) and on the real Game scene.
class EnemiesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::NavigationModule>());
    }
    // A fixture scene, live, and one frame run (the mesh baked, starts done).
    void loadFixture(const std::string& name) {
        auto result =
            engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" / (name + ".json"));
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
    }
    template <class T> T& component(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    void moveTo(const std::string& path, engine::Vec3 position) { find(path)->transform().setPosition(position); }

    // `p` lies on the navigation mesh (its nearest mesh point within a few centimetres).
    static bool onMesh(const engine::Vec3& p, float tolerance = 0.06f) {
        const auto q = engine::NavMesh::samplePosition(p, 0.5f);
        return q && glm::distance(*q, p) <= tolerance;
    }
};
