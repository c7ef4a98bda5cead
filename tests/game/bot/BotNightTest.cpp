#include "BotRun.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameStateHash.h"
#include "game/interactables/Door_Interaction.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

GameManager* manager() {
    engine::Scene* s = engine::SceneManager::activeScene();
    return s ? s->findObjectOfType<GameManager>() : nullptr;
}

// Everything the game has counted as collected (the counts the Book of Curses shows).
int collected() {
    const GameManager* m = manager();
    if (!m) return 0;
    int n = m->BlackCandle_Received + m->BigWhiteCandle_Received + m->MiniWhiteCandle_Received +
            m->VoodooDoll_Received + m->TheGateOfCursesPaintings_Received;
    for (bool b : {m->PortalEyesSpell_Received, m->GhostPoison_Received, m->CrossShieldSpell_Received,
                   m->WatchSpell_Received, m->HealthPoison_Received, m->Matches_Received, m->Box_Received,
                   m->Jar_Received, m->Mirror_Received, m->Needle_Received})
        n += b ? 1 : 0;
    return n;
}

// The house's hinged doors (not the drawers) that are shut.
std::set<const Door_Interaction*> shutDoors() {
    std::set<const Door_Interaction*> out;
    engine::Scene* s = engine::SceneManager::activeScene();
    for (Door_Interaction* d : s->findObjectsOfType<Door_Interaction>())
        if (!d->open && d->doorMovementType != Door_Interaction::doorType::SlidingDoor) out.insert(d);
    return out;
}

// On a few seeds the bot, alone in the house (the enemies kept behind their door), takes what it
// finds and opens a shut door on its way within two minutes of the night.
TEST(BotNightTest, FindsAndTakesItemsAndOpensADoor) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BotRun run(seed);
        run.loadGame("Easy");
        ASSERT_NE(manager(), nullptr);
        run.step(1);
        manager()->StarterTimerRandom = 1e6f; // the enemies stay in their room
        const auto shut = shutDoors();
        ASSERT_FALSE(shut.empty());
        run.startBot(seed, "Easy");
        const bool progressed = run.stepUntil(
            [&] {
                if (collected() < 2) return false;
                const auto now = shutDoors();
                for (const Door_Interaction* d : shut)
                    if (!now.count(d)) return true;
                return false;
            },
            6000); // 120 s of the night
        const engine::Json status = run.bot().status();
        EXPECT_TRUE(progressed) << "collected " << collected() << "\n" << run.diary();
        EXPECT_GE(status["night"]["itemsTaken"].get<int>(), 2) << status.dump();
        EXPECT_EQ(status["result"], "playing");
        EXPECT_EQ(status["nanTransforms"], 0);
        // What the bot believes it took is what the game counted.
        EXPECT_EQ(status["night"]["itemsTaken"].get<int>(), collected())
            << status.dump();
    }
}

// The same seed plays the same night: two runs of the first 20 s with the enemies out hash
// alike frame for frame at the end, and another seed plays another night.
TEST(BotNightTest, TheSameSeedPlaysTheSameNight) {
    auto play = [](std::uint32_t seed) {
        BotRun run(seed);
        run.loadGame("Easy");
        run.step(1);
        manager()->StarterTimerRandom = 5.0f; // the enemies come out early
        run.startBot(seed, "Easy");
        run.step(1000);
        const engine::Json status = run.bot().status();
        EXPECT_EQ(status["result"], "playing");
        return std::make_pair(GameStateHash::ofActiveScene(), status["inputLines"].get<int>());
    };
    const auto first = play(11);
    const auto second = play(11);
    EXPECT_GT(first.second, 50); // it did play
    EXPECT_EQ(first.second, second.second);
    for (int p = 0; p < GameStateHash::PartCount; ++p)
        EXPECT_EQ(first.first.part(static_cast<GameStateHash::Part>(p)), second.first.part(static_cast<GameStateHash::Part>(p)))
            << GameStateHash::partName(static_cast<GameStateHash::Part>(p));
    const auto other = play(12);
    EXPECT_NE(first.first.total(), other.first.total());
}

// A body flung to NaN shows in the bot's status within a second, named by its path; none is
// reported before.
TEST(BotNightTest, ReportsATransformThatIsNotANumber) {
    BotRun run(4);
    run.loadGame("Easy");
    run.step(1);
    run.startBot(4, "Easy");
    run.step(200);
    EXPECT_EQ(run.bot().status()["nanTransforms"], 0);
    // An object nothing else moves, so nothing mends it before the check.
    engine::GameObject* flung = engine::SceneManager::activeScene()->createObject("Flung");
    flung->transform().setLocalPosition(engine::Vec3(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    run.step(60);
    const engine::Json status = run.bot().status();
    EXPECT_GT(status["nanTransforms"].get<int>(), 0);
    EXPECT_EQ(status.value("firstNan", std::string()), "Flung") << status.dump();
}

} // namespace
} // namespace game
