/*
 * Checks in the loaded Game scene that hashing an untouched state twice agrees, and that a change
 * to the game shows in the one part it belongs to. The fixture brings the scene up; the second
 * test then walks a table of changes, hashing before and after each and comparing part by part.
 * The changes act on one live scene and on static members without being undone, so each case is
 * measured from a hash taken just before it.
 */
#include "game/core/GameStateHash.h"

#include "game/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/curses/ClockSystem.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

using Part = GameStateHash::Part;

// Each kind of change moves its own part of the hash and no other.
class GameStateHashTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameDataManager::SetString("Game First Run", "Done"); // no tutorial: the night runs
        load("Game");
        step(5);
    }
    static std::vector<Part> changedParts(const GameStateHash& before, const GameStateHash& after) {
        std::vector<Part> out;
        for (int p = 0; p < GameStateHash::PartCount; ++p)
            if (before.part(static_cast<Part>(p)) != after.part(static_cast<Part>(p))) out.push_back(static_cast<Part>(p));
        return out;
    }
};

TEST_F(GameStateHashTest, TheSameStateHashesAlike) {
    EXPECT_EQ(GameStateHash::ofActiveScene(), GameStateHash::ofActiveScene());
    // The leading zero must stay: the text is 16 lower-case digits whatever the value.
    EXPECT_EQ(GameStateHash::hex(0x0123456789abcdefull), "0123456789abcdef");
}

TEST_F(GameStateHashTest, EachChangeShowsInItsOwnPart) {
    engine::Scene& s = *engine::SceneManager::activeScene();
    // Uses EXPECT because ASSERT returns without a value, which a lambda returning a pointer
    // cannot do.
    auto object = [&s](const char* path) {
        engine::GameObject* o = s.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o : s.createObject("Stand-in"); // a missing path fails above, not with a crash
    };
    const struct {
        const char* what;
        std::function<void()> change;
        Part part;
    } cases[] = {
        {"the body moves", [] { PlayerManager::MyPlayerMain->transform().setPosition(engine::Vec3(1, 2, 3)); }, Part::Player},
        {"health drops", [] { PlayerManager::PlayerHealth -= 1.0f; }, Part::Player},
        {"a move is held", [] { PlayerDeviceInput::ConsoleMove = engine::Vec2(0.0f, 1.0f); }, Part::Player},
        {"an enemy wakes", [&] { object("Enemies/Maid")->setActive(!object("Enemies/Maid")->activeSelf()); }, Part::Enemies},
        {"an enemy moves", [&] { object("Enemies/Kotil")->transform().setLocalPosition(engine::Vec3(0, 3, 0)); }, Part::Enemies},
        {"the clock moves", [&s] { s.findObjectOfType<ClockSystem>()->MyMinutes += 1.0f; }, Part::Clock},
        {"a candle is found", [&s] { s.findObjectOfType<GameManager>()->BlackCandle_Received += 1; }, Part::Collected},
        {"the time scale changes", [] { engine::Time::setTimeScale(engine::Time::timeScale() == 0.5f ? 1.0f : 0.5f); }, Part::World},
    };
    for (const auto& c : cases) {
        // No frame is stepped between the two hashes, or the running clock and enemies could move
        // parts that the change itself does not touch.
        const GameStateHash before = GameStateHash::ofActiveScene();
        c.change();
        const GameStateHash after = GameStateHash::ofActiveScene();
        // Comparing with a one-element list checks both sides at once: the named part must differ
        // and the others must not.
        EXPECT_EQ(changedParts(before, after), std::vector<Part>{c.part}) << c.what;
        EXPECT_NE(before.total(), after.total()) << c.what;
    }
}

} // namespace
} // namespace game
