#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "game/core/GameDataManager.h"
#include "game/player/ActionConsoleCommands.h"
#include "game/player/PlayerConsoleCommands.h"
#include "game/player/PlayerManager.h"
#include "GameFixture.h"

// The real "Game" scene with physics, driven as a player drives it through the console: stand
// somewhere, look at something, tap the action button. The first-run tutorial is marked done.
class GameSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        game::registerPlayerCommands(console_);
        game::registerActionCommands(console_);
        game::GameDataManager::SetString("Game First Run", "Done");
        game::GameDataManager::SetString("Setting First Run", "Done");
    }
    void loadGame(std::uint32_t seed) {
        engine::Random::seed(seed);
        load("Game");
        step(5); // everything started, the player standing
    }

    // A command that must succeed; its answer.
    engine::Json run(const std::string& line) {
        auto reply = console_.run(line);
        EXPECT_TRUE(reply && reply->ok) << line << ": " << (reply ? reply->error : "no reply");
        return reply ? reply->value : engine::Json();
    }
    // A command's error text, or "" when it succeeded.
    std::string refused(const std::string& line) {
        auto reply = console_.run(line);
        if (!reply) return "no reply";
        return reply->ok ? std::string() : reply->error;
    }
    static std::string quoted(const std::string& path) { return "\"" + path + "\""; }
    void seconds(double s) { step(static_cast<int>(std::lround(s / 0.02))); }

    engine::Vec3 eye() const { return game::PlayerManager::MyPlayerCamera->transform().position(); }
    // Turns the view onto a world point (the console's look), then one physics step aims.
    void lookAt(const engine::Vec3& target) {
        const engine::Vec3 d = target - eye();
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        std::ostringstream line;
        line << "look " << yaw << " " << pitch;
        run(line.str());
        step();
    }
    // Looks at the floor at the player's feet: the aim finds nothing and clears the panel.
    void lookAway() {
        run("look 0 89");
        step();
    }
    // Puts the player's feet on `floor` (the body's centre is 1.15 above), facing `target`.
    void stand(const engine::Vec3& floor, const engine::Vec3& target) {
        std::ostringstream line;
        line << "teleport " << floor.x << " " << floor.y + 1.15f << " " << floor.z;
        run(line.str());
        step(3);
        lookAt(target);
    }

    engine::Console console_;
};
