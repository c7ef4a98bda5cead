#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/navigation/NavigationModule.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "game/support/GameSceneFixture.h"

// The real "Game" scene on a chosen difficulty, with physics and navigation, for the enemies
// that come out at night: their scene objects released from the starter door on demand, the
// player moved about through the console, and the health they take counted.
class NightFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine_->addModule(std::make_unique<engine::NavigationModule>());
    }
    void night(const std::string& mode, std::uint32_t seed) {
        game::GameDataManager::SetString("Play Mode", mode);
        loadGame(seed);
        manager = find("Game Manager")->getComponent<game::GameManager>();
        ASSERT_EQ(game::GameManager::PlayMode, mode);
    }
    // Ends the starter time now: the enemies come out from behind the starter door.
    void release() {
        manager->StarterTimerRandom = 0.0f;
        step(2);
        ASSERT_TRUE(manager->StarterFinish);
    }
    // After release(): every enemy but the named ones goes back to sleep, so that only they act.
    void only(std::initializer_list<const char*> names) {
        for (engine::Transform* t : find("Enemies")->transform().children()) {
            bool keep = false;
            for (const char* n : names) keep = keep || t->gameObject().name() == n;
            t->gameObject().setActive(keep);
        }
    }
    template <class T> T& enemy(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // Puts the player's feet at `floor`, looking along +z (no frames run).
    void place(const engine::Vec3& floor) {
        std::ostringstream line;
        line << "teleport " << floor.x << " " << floor.y + 1.15f << " " << floor.z << " 0 0";
        run(line.str());
    }
    // Runs `frames` frames and answers the health lost meanwhile; the player is kept at full
    // health so that no death stops the night.
    float drain(int frames) {
        float lost = 0.0f;
        for (int i = 0; i < frames; ++i) {
            game::PlayerManager::PlayerHealth = 100.0f;
            step();
            lost += 100.0f - game::PlayerManager::PlayerHealth;
        }
        game::PlayerManager::PlayerHealth = 100.0f;
        return lost;
    }
    float drainSeconds(double s) { return drain(static_cast<int>(std::lround(s / 0.02))); }

    game::GameManager* manager = nullptr;
};
