// The scheduler that arms the house's horror events by the night clock, the areas that hold
// each event back until the player has spent a second in them, and the container that the maid
// and the spells switch off, in the real "Game" scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/DollToyHorrorAction.h"
#include "game/horror/HorrorFixture.h"

namespace {

using engine::GameObject;
using game::HorrorActionArea;
using game::HorrorActionsManager;
using game::MaidSystem;

class HorrorSchedulerTest : public HorrorFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        HorrorFixture::SetUp();
        loadGame(GetParam());
        leave();
        step(3);
    }
    // Three members, all far from the player, so that nothing but the scheduler wakes them; the
    // scheduler starts again with them (its first draw is made over the list it starts with).
    std::vector<GameObject*> threeMembers() {
        std::vector<GameObject*> members = {areaObject("Doll Toy"), areaObject("Music Box"), areaObject("Ceremony")};
        manager()->HorrorActions.assign(members.begin(), members.end());
        manager()->start();
        EXPECT_LT(manager()->HorrorAction_ActivateRandom, 3);
        return members;
    }
    // Moves the night clock and lets the scheduler see it for a few frames.
    void at(int hours, float minutes, int frames = 3) {
        std::ostringstream line;
        line << "clock set " << hours << " " << minutes;
        run(line.str());
        step(frames);
    }
    static std::vector<GameObject*> armed(const std::vector<GameObject*>& members) {
        std::vector<GameObject*> out;
        for (GameObject* m : members)
            if (m->activeSelf()) out.push_back(m);
        return out;
    }
};

TEST_P(HorrorSchedulerTest, ThreeMembersAreArmedAtTheFirstThreeArmWindowsEachOnce) {
    const std::vector<GameObject*> members = threeMembers();
    HorrorActionsManager& m = *manager();
    EXPECT_TRUE(HorrorActionsManager::HorrorActionsActive) << "switched on when the scheduler starts";
    EXPECT_TRUE(m.HorrorAction_Activate);
    at(12, 19.5f);
    EXPECT_TRUE(armed(members).empty()) << "nothing before minute 20";

    std::set<GameObject*> seen;
    // Each arm window and the re-arm window before it (the first uses the draw made at start).
    const struct {
        int drawHours;
        float drawMinutes;
        int hours;
        float minutes;
    } arms[] = {{0, 0.0f, 12, 20.5f}, {12, 30.5f, 12, 40.5f}, {12, 58.5f, 1, 20.5f}};
    for (std::size_t i = 0; i < 3; ++i) {
        if (arms[i].drawHours) at(arms[i].drawHours, arms[i].drawMinutes);
        GameObject* drawn = m.HorrorActions[static_cast<std::size_t>(m.HorrorAction_ActivateRandom)].get();
        // Many frames inside one window arm one member only.
        at(arms[i].hours, arms[i].minutes, 40);
        const std::vector<GameObject*> now = armed(members);
        ASSERT_EQ(now.size(), i + 1) << "at " << arms[i].hours << ":" << arms[i].minutes;
        EXPECT_TRUE(drawn->activeSelf()) << "the member drawn is the one armed";
        EXPECT_FALSE(seen.count(drawn)) << "never the same member twice";
        seen.insert(drawn);
        EXPECT_EQ(m.HorrorActions.size(), 2 - i) << "an armed member leaves the list";
        EXPECT_FALSE(m.HorrorAction_Activate);
    }
    // Afterwards nothing is armed again, window after window.
    for (const auto& [h, mins] : std::vector<std::pair<int, float>>{{1, 30.5f}, {1, 40.5f}, {1, 58.5f}, {2, 20.5f}})
        at(h, mins);
    EXPECT_EQ(armed(members).size(), 3u);
    EXPECT_TRUE(m.HorrorActions.empty());
}

TEST_P(HorrorSchedulerTest, AnArmWindowWithTheEventsSwitchedOffArmsNothingAndIsNotMadeUpFor) {
    // The maid close to the player switches HorrorActionsActive off each frame; here it is held
    // off from minute 19 to 23, through the whole of window A.
    const std::vector<GameObject*> members = threeMembers();
    at(12, 19.0f);
    for (float minute = 19.0f; minute <= 23.0f; minute += 0.5f) {
        HorrorActionsManager::HorrorActionsActive = false;
        at(12, minute, 1);
    }
    HorrorActionsManager::HorrorActionsActive = true;
    at(12, 23.5f);
    EXPECT_TRUE(armed(members).empty()) << "window A passed with the events off";
    at(12, 30.5f);
    at(12, 40.5f);
    EXPECT_EQ(armed(members).size(), 1u) << "minute 40 arms as usual";
}

TEST_P(HorrorSchedulerTest, WindowDDrawsAfreshAndWindowAOfTheNextHourArmsThatDraw) {
    const std::vector<GameObject*> members = threeMembers();
    HorrorActionsManager& m = *manager();
    at(12, 40.5f);
    ASSERT_EQ(armed(members).size(), 1u);
    // 41 to 58: the clock runs on by itself, and on into the next hour.
    at(12, 41.0f);
    EXPECT_FALSE(m.HorrorAction_Activate);
    at(12, 58.2f);
    EXPECT_TRUE(m.HorrorAction_Activate) << "window D makes it ready again";
    GameObject* drawn = m.HorrorActions[static_cast<std::size_t>(m.HorrorAction_ActivateRandom)].get();
    at(1, 0.5f);
    EXPECT_FALSE(drawn->activeSelf());
    at(1, 20.2f);
    EXPECT_TRUE(drawn->activeSelf()) << "the draw of window D is the one armed at minute 20";
    EXPECT_EQ(armed(members).size(), 2u);
}

TEST_P(HorrorSchedulerTest, AnEmptyListKeepsTheSchedulerIdle) {
    manager()->HorrorActions.clear();
    for (const auto& [h, mins] : std::vector<std::pair<int, float>>{{12, 20.5f}, {12, 30.5f}, {12, 40.5f}, {12, 58.5f}})
        at(h, mins);
    EXPECT_TRUE(manager()->HorrorActions.empty());
    EXPECT_FALSE(areaObject("Doll Toy")->activeSelf());
}

TEST_P(HorrorSchedulerTest, EveryEventAndAreaOfTheHouseWaitsInactiveInTheContainer) {
    GameObject* container = find(kContainer);
    ASSERT_NE(container, nullptr);
    const std::vector<engine::Handle<GameObject>>& list = manager()->HorrorActions;
    EXPECT_EQ(list.size(), 11u);
    for (const auto& member : list) {
        ASSERT_TRUE(member);
        EXPECT_FALSE(member->activeSelf()) << member->path();
        EXPECT_EQ(member->transform().parent(), &container->transform()) << member->path();
        HorrorActionArea* a = member->getComponent<HorrorActionArea>();
        ASSERT_NE(a, nullptr) << member->path();
        ASSERT_TRUE(a->HorrorAction) << member->path();
        EXPECT_FALSE(a->HorrorAction->activeSelf()) << a->HorrorAction->path();
    }
    // The maid and the spells that rest the events switch this container.
    EXPECT_EQ(find("Enemies/Maid")->getComponent<MaidSystem>()->HorrorActions.get(), container);
    for (auto* watch : engine::SceneManager::activeScene()->findObjectsOfType<game::WatchSpellSystem>(true))
        EXPECT_EQ(watch->HorrorActions.get(), container);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HorrorSchedulerTest, ::testing::Values(3u, 7u, 11u));

// --- the areas ----------------------------------------------------------------------------------

class HorrorActionAreaTest : public HorrorFixture {
protected:
    void SetUp() override {
        HorrorFixture::SetUp();
        loadGame(5);
        leave();
        step(3);
    }
};

TEST_F(HorrorActionAreaTest, AnAreaWakesItsEventAfterOneSecondInsideNotBefore) {
    arm("Doll Toy");
    HorrorActionArea* a = area("Doll Toy");
    GameObject* doll = eventObject("Doll Toy");
    step();
    EXPECT_FALSE(doll->activeSelf()) << "the area holds its event back";
    standAt(spot("Doll Toy"));
    ASSERT_TRUE(a->Action);
    seconds(0.9 - 0.02 * 4); // standAt itself took four frames inside
    EXPECT_GT(a->Timer, 0.8f);
    EXPECT_FALSE(doll->activeSelf()) << "0.9 s is not enough";
    leave();
    step(2);
    EXPECT_FALSE(a->Action);
    EXPECT_EQ(a->Timer, 0.0f) << "leaving early throws the count away";
    EXPECT_FALSE(doll->activeSelf());

    standAt(spot("Doll Toy"));
    EXPECT_TRUE(until([&] { return doll->activeSelf(); }, 60));
    EXPECT_GE(a->Timer, 1.0f);
    EXPECT_LE(a->Timer, 1.1f);
    leave();
    seconds(0.5);
    EXPECT_TRUE(doll->activeSelf()) << "stepping out afterwards does not disarm it";
    EXPECT_GT(a->Timer, 1.5f) << "and the count only grows";
}

TEST_F(HorrorActionAreaTest, WhileAnEnemyAttacksTheCountIsHeld) {
    arm("Doll Toy");
    HorrorActionArea* a = area("Doll Toy");
    standAt(spot("Doll Toy"));
    seconds(0.5);
    MaidSystem::MaidAttacking = true;
    const float held = a->Timer;
    seconds(2.0);
    EXPECT_EQ(a->Timer, held);
    EXPECT_FALSE(eventObject("Doll Toy")->activeSelf());
    MaidSystem::MaidAttacking = false;
    EXPECT_TRUE(until([&] { return eventObject("Doll Toy")->activeSelf(); }, 40));
    EXPECT_GE(a->Timer, 1.0f);
}

TEST_F(HorrorActionAreaTest, SwitchingTheContainerOffHaltsAreasAndEventsWhereTheyStand) {
    game::DollToyHorrorAction* doll = wake<game::DollToyHorrorAction>("Doll Toy");
    ASSERT_NE(doll, nullptr);
    seconds(1.0);
    GameObject* container = find(kContainer);
    const float areaCount = area("Doll Toy")->Timer, eventCount = doll->Timer;
    ASSERT_GT(eventCount, 0.5f);
    container->setActive(false);
    seconds(3.0);
    EXPECT_EQ(area("Doll Toy")->Timer, areaCount);
    EXPECT_EQ(doll->Timer, eventCount) << "the event's timer is halted too";
    EXPECT_FALSE(lookLocked());
    container->setActive(true);
    seconds(0.5);
    EXPECT_GT(doll->Timer, eventCount) << "and resumes where it stood";
}

} // namespace
