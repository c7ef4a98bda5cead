// A whole night of horror events in the real "Game" scene, as a player lives it: the clock jumps
// from arm window to arm window, and each event the scheduler arms is walked to and sat through
// (the telephone answered) until its sequence is over. Every event of the house plays once, none
// stays armed, and nothing is logged as a warning or an error on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/horror/HorrorFixture.h"
#include "game/playthrough/GameManager.h"

namespace {

using engine::Json;

// Every warning and error of the night (the info lines are the engine's chatter).
class ComplaintLog {
public:
    ComplaintLog() {
        previous_ = engine::Log::setSink([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~ComplaintLog() { engine::Log::setSink(std::move(previous_)); }
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

class HorrorNightTest : public HorrorFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void clockAt(int hours, float minutes, int frames = 3) {
        std::ostringstream line;
        line << "clock set " << hours << " " << minutes;
        run(line.str());
        step(frames);
    }
    static std::set<std::string> names(const Json& list) {
        std::set<std::string> out;
        for (const Json& n : list) out.insert(n.get<std::string>());
        return out;
    }
    // Goes to the armed event and stays until the report calls it done; whether it did within
    // `limit` seconds.
    bool sitThrough(const std::string& name, double limit = 40.0) {
        standAt(spot(name));
        bool answered = false;
        for (int frame = 0; frame < static_cast<int>(limit / 0.02); ++frame) {
            if (name == "Telephone" && !answered && eventObject(name) && eventObject(name)->activeSelf()) {
                run("aim " + quoted(std::string(kContainer) + "/Telephone"));
                step(2);
                run("tap action");
                answered = true;
            }
            step();
            if (frame % 10 == 0 && names(run("horror")["armed"]).count(name) == 0) return true;
        }
        return false;
    }
};

TEST_P(HorrorNightTest, EveryEventIsArmedOncePlaysToItsEndAndNothingComplains) {
    game::GameDataManager::SetString("Play Mode", "Hard");
    loadGame(GetParam());
    ComplaintLog log;
    // The enemies stay behind the starter door: the night is the events'.
    find("Game Manager")->getComponent<game::GameManager>()->StarterTimerRandom = 1e9f;
    leave();
    step(3);
    const std::size_t total = manager()->HorrorActions.size();
    ASSERT_EQ(total, 11u);

    std::vector<std::string> order;
    const int hours[] = {12, 1, 2, 3, 4, 5};
    for (int h : hours) {
        for (const float window : {20.5f, 40.5f}) {
            // The re-arm window before it (the first uses the draw made at start).
            if (window == 40.5f) clockAt(h, 31.0f);
            else if (h != 12) clockAt(h == 1 ? 12 : h - 1, 58.5f);
            const std::set<std::string> before = names(run("horror")["armed"]);
            clockAt(h, window, 10);
            leave();
            step(2);
            std::set<std::string> now = names(run("horror")["armed"]);
            std::vector<std::string> fresh;
            std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(fresh));
            ASSERT_LE(fresh.size(), 1u) << "one event per arm window, at " << h << ":" << window;
            if (order.size() < total) {
                ASSERT_EQ(fresh.size(), 1u) << "at " << h << ":" << window;
            } else {
                EXPECT_TRUE(fresh.empty()) << "the list is spent";
            }
            for (const std::string& name : fresh) {
                order.push_back(name);
                EXPECT_TRUE(sitThrough(name)) << name << " never ended (armed at " << h << ":" << window << ")";
                leave();
                step(5);
            }
        }
    }
    const Json r = run("horror");
    EXPECT_TRUE(r["armed"].empty()) << r["armed"].dump();
    EXPECT_TRUE(r["pending"].empty()) << r["pending"].dump();
    EXPECT_EQ(r["done"].size(), total) << r["done"].dump();
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), total) << "each once";
    EXPECT_TRUE(manager()->HorrorActions.empty());
    EXPECT_GT(game::PlayerManager::PlayerHealth, 0.0f) << "the apparitions hurt, but do not kill";
    for (const std::string& line : log.lines)
        ADD_FAILURE() << "logged: " << line;
}

INSTANTIATE_TEST_SUITE_P(Seeds, HorrorNightTest, ::testing::Values(1u, 6u, 13u, 42u));

} // namespace
