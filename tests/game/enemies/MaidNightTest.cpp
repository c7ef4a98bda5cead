// Whole nights on "Normal" with the real starter time: a player who stands still in the open is
// found and killed by the maid; the same player hidden in a wardrobe lives through her visit.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/Wardrobe_Interaction.h"
#include "game/player/PlayerActionConnection.h"
#include "enemies/MaidFixture.h"

namespace {

using engine::Vec3;
using game::PlayerManager;

// Plays long stretches of the game with the maid held back until her starter time runs out, and
// sets a player in the open against one hidden in a wardrobe. The night method takes the place of
// the inherited startGame: it fills the same pointers but leaves the drawn starter time and the
// other enemies alone. It has to run first for each seed, since inherited helpers such as maidAt
// use those pointers.
class MaidNightTest : public MaidFixture {
protected:
    void night(std::uint32_t seed) {
        game::GameDataManager::SetString("Play Mode", "Normal");
        loadGame(seed);
        manager = find("Game Manager")->getComponent<game::GameManager>();
        maidObject = find("Enemies/Maid");
        maid = maidObject->getComponent<MaidSystem>();
        agent = maidObject->getComponent<engine::NavMeshAgent>();
    }
    bool gameOver() { return find("HUD/Game Over Panel")->activeSelf(); }
    game::PlayerActionConnection& panel() {
        return *find("HUD/Player Action/Action Panel")->getComponent<game::PlayerActionConnection>();
    }
    // Opens a door leaf the way a player does: look at it, tap the action button.
    void tapDoor(engine::GameObject& leaf) {
        lookAt(leaf.getComponent<engine::Collider>()->bounds().center());
        // The tap acts on whichever door the panel holds, so this makes sure that the look picked
        // this leaf and not its neighbour.
        ASSERT_EQ(panel().MyDoor.get(), &leaf) << leaf.path();
        run("tap action");
        step();
        seconds(1.0);
        lookAway();
    }
};

TEST_F(MaidNightTest, APlayerStandingStillInTheOpenIsFoundAndKilled) {
    double total = 0.0;
    int nights = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        night(seed);
        PlayerManager::MyPlayerManager->FlashlightOff();
        const double out = manager->StarterTimerRandom;
        int frames = 0;
        // The limit is 45000 steps of 0.02 s, which is 15 minutes of game time; the loop ends
        // early at game over.
        for (; frames < 15 * 60 * 50 && !gameOver(); ++frames) step();
        ASSERT_TRUE(gameOver()) << "alive after 15 minutes";
        const double dead = frames * 0.02;
        EXPECT_TRUE(find("HUD/Game Over Panel/Icons/Maid")->activeSelf());
        EXPECT_TRUE(PlayerManager::MaidKilled);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // On "Normal" her touch costs 4 points a second, so 100 points last 25 s. If she comes out
        // at 40 s, a death before 65 s would mean that something else took health too.
        EXPECT_GT(dead, out + 25.0) << "her out, then 25 s in her reach at the least";
        std::cout << "seed " << seed << ": she came out at " << out << " s, the player died at " << dead << " s\n";
        total += dead;
        ++nights;
    }
    std::cout << "mean time to death " << total / nights << " s\n";
}

TEST_F(MaidNightTest, AWardrobeHidesThePlayerThroughHerVisit) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        night(seed);
        PlayerManager::MyPlayerManager->FlashlightOff();
        auto* wardrobe =
            find("House/Upper Floor/Master Bedroom/Furniture/Wardrobe")->getComponent<game::Wardrobe_Interaction>();
        engine::Transform& w = wardrobe->transform();
        const std::string root = wardrobe->gameObject().path();
        const Vec3 front = w.transformPoint({0.0f, 0.0f, 1.3f});
        const Vec3 inside = w.transformPoint({-0.3f, 1.2f, 0.0f});
        stand({front.x, 3.0f, front.z}, inside);
        tapDoor(*find(root + "/Door Pivot Left/Door Leaf"));
        tapDoor(*find(root + "/Door Pivot Right/Door Leaf"));
        lookAt(inside);
        ASSERT_EQ(run("hide")["action"], "go in");
        // PlayerInside alone is not enough: the wait also needs PlayerInside_Action to be false
        // again before the body is checked.
        ASSERT_TRUE(until([&] { return wardrobe->PlayerInside && !wardrobe->PlayerInside_Action; }, 3.0));
        ASSERT_FALSE(PlayerManager::MyPlayerMain->activeSelf());

        // Once she is out, she hears something in the bedroom and comes to look.
        ASSERT_TRUE(until([&] { return maidObject->activeSelf(); }, 70.0));
        step();
        // The alert is set by hand, so the visit does not depend on where her patrol happens to
        // lead with this seed.
        maid->PlayerLocalAlert = true;
        maid->PlayerLocalAlertPosition = {front.x, 3.0f, front.z};
        float nearest = 1e9f;
        bool attacked = false;
        for (int i = 0; i < 120 * 50; ++i) {
            step();
            nearest = std::min(nearest, glm::distance(maidAt(), Vec3(front.x, 3.0f, front.z)));
            // Latched over all 6000 steps, so an attack that starts and ends again during the two
            // minutes is still caught.
            attacked = attacked || MaidSystem::MaidAttacking;
        }
        // This makes the checks below mean something: a maid who never came near would leave the
        // player unharmed as well.
        EXPECT_LT(nearest, MaidSystem::kNear + 0.5f) << "she came right up to the wardrobe";
        EXPECT_FALSE(attacked);
        EXPECT_EQ(PlayerManager::PlayerHealth, 100.0f) << "unharmed";
        EXPECT_FALSE(PlayerManager::MaidKilled);
        EXPECT_FALSE(gameOver());
        EXPECT_TRUE(wardrobe->PlayerInside);
        std::cout << "seed " << seed << ": she came within " << nearest << " m of the wardrobe\n";

        // She walks on: the player waits until she is well away, then comes out.
        ASSERT_TRUE(until([&] { return glm::distance(maidAt(), Vec3(front.x, 3.0f, front.z)) > 8.0f; }, 240.0))
            << "she leaves again";
        EXPECT_FALSE(MaidSystem::MaidAttacking);
    }
}

} // namespace
