#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "game/interactables/Door_Interaction.h"
#include "game/support/GameFixture.h"

// The interactables' small world (tests/fixtures/scenes/Doors.json): a hinged door at yaw 300, a
// locked door, a drawer in a turned carcass holding two spawn targets, a drawer that starts open,
// a lone drawer, a table with a spawn target on it, a stray spawn target and a light switch with
// two lamps. Physics runs, so the spawn targets' trigger volumes meet what they sit in.
class DoorsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" / "Doors.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
    }
    game::Door_Interaction& door(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<game::Door_Interaction>();
    }
    // Frames until the door rests in the state it wants, at most `limit`; the frames it took.
    int stepUntilAtRest(game::Door_Interaction& d, int limit = 200) {
        int n = 0;
        do {
            step();
            ++n;
        } while ((d.open != d.OpenBackup || d.moving()) && n < limit);
        return n;
    }
};
