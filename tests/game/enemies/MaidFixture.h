#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDataManager.h"
#include "game/enemies/EnemyConsoleCommands.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "game/support/GameSceneFixture.h"

// The real "Game" scene with the maid let out at once (no starter time), driven through the
// console as a player drives it. Places in the house: the hall (x 6..10.5, z 0..7.5, ground floor
// y = 0) opens west onto the corridor (x 0..6, z 6..7.5); the upper floor is at y = 3.
class MaidFixture : public GameSceneFixture {
protected:
    using Vec3 = engine::Vec3;
    using MaidSystem = game::MaidSystem;
    using Branch = game::MaidSystem::Branch;

    void SetUp() override {
        GameSceneFixture::SetUp();
        engine_->addModule(std::make_unique<engine::NavigationModule>());
        game::registerEnemyCommands(console_);
    }
    // A game on `difficulty` ("Normal" by default), the maid out from behind the starter door and
    // the other enemies sent back behind it: she alone acts.
    void startGame(std::uint32_t seed, const std::string& difficulty = "Normal") {
        game::GameDataManager::SetString("Play Mode", difficulty);
        loadGame(seed);
        manager = find("Game Manager")->getComponent<game::GameManager>();
        maidObject = find("Enemies/Maid");
        maid = maidObject->getComponent<MaidSystem>();
        agent = maidObject->getComponent<engine::NavMeshAgent>();
        manager->StarterTimerRandom = 0.0f;
        step(2); // out, started, her first frame
        for (engine::Transform* t : find("Enemies")->transform().children())
            if (&t->gameObject() != maidObject) t->gameObject().setActive(false);
    }
    // Keeps her behind the starter door for the whole test.
    void holdHerBack() { manager->StarterTimerRandom = 1e9f; }

    // Puts her at a floor point facing `yaw` (degrees), her path dropped.
    void placeMaid(const Vec3& floor, float yaw) {
        agent->warp(floor);
        maidObject->transform().setRotation(engine::mathf::euler(0.0f, yaw, 0.0f));
    }
    // She idles where she stands for as long as the test needs.
    void keepIdling() {
        maid->BasicResetValues();
        maid->MaidRandomActions = 0;
        maid->MaidTimer_Idle = 0.0f;
        maid->MaidTimerEnd_Idle = 1e6f;
    }
    // The player's feet at `floor`, looking along `yaw` (0 = +z, 90 = +x), level.
    void standAt(const Vec3& floor, float yaw) {
        std::ostringstream line;
        line << "teleport " << floor.x << " " << floor.y + 1.15f << " " << floor.z << " " << yaw << " 0";
        run(line.str());
    }
    void walk(float forward) {
        std::ostringstream line;
        line << "input move 0 " << forward;
        run(line.str());
    }
    // Frames until `done` holds, at most `limit` seconds; whether it did.
    template <class F> bool until(F done, double limit) {
        for (int i = 0; i < static_cast<int>(limit / 0.02) && !done(); ++i) step();
        return done();
    }

    Vec3 maidAt() const { return maidObject->transform().position(); }
    Vec3 bodyAt() const { return game::PlayerManager::MyPlayerMain->transform().position(); }
    Vec3 feetAt() const { return bodyAt() - Vec3(0.0f, 1.15f, 0.0f); }
    float cameraDistance() const { return engine::mathf::distance(eye(), maidAt()); }
    Branch branch() const { return maid->LastBranch(); }
    std::string state() const { return MaidSystem::BranchName(branch()); }
    bool sees() const { return maid->MaidSensorDetect && maid->MaidSensorDetect->PlayerAlert; }
    std::string animation() const { return maid->MaidAnimator->currentStateInfo().name; }
    static bool onMesh(const Vec3& p, float tolerance = 0.08f) {
        const auto q = engine::NavMesh::samplePosition(p, 0.5f);
        return q && glm::distance(*q, p) <= tolerance;
    }

    game::GameManager* manager = nullptr;
    engine::GameObject* maidObject = nullptr;
    MaidSystem* maid = nullptr;
    engine::NavMeshAgent* agent = nullptr;
};
