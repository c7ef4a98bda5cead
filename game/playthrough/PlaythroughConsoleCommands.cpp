#include "game/playthrough/PlaythroughConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace game {
namespace {

using Reply = engine::Console::Reply;

// A seed is a plain decimal number that fits 32 bits; anything else is refused, not truncated.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

void registerPlaythroughCommands(engine::Console& console) {
    console.add("new-game", "new-game [SEED]",
                "loads \"Game\" afresh; with SEED (0..4294967295) the placement and codes replay that seed",
                [](const std::vector<std::string>& args) {
                    if (args.size() > 1) return Reply::failure("usage: new-game [SEED]");
                    if (args.size() == 1) {
                        std::optional<std::uint32_t> seed = parseSeed(args[0]);
                        if (!seed) return Reply::failure("SEED must be a whole number from 0 to 4294967295");
                        engine::Random::seed(*seed);
                    }
                    const engine::Scene* before = engine::SceneManager::activeScene();
                    engine::SceneManager::loadScene("Game");
                    Reply r;
                    r.waitFrames = 1;
                    r.untilLimitFrames = 2000;
                    r.until = [before] {
                        const engine::Scene* now = engine::SceneManager::activeScene();
                        return now && now != before && engine::SceneManager::activeSceneName() == "Game";
                    };
                    r.then = [] {
                        return Reply::success(engine::Json{{"scene", engine::SceneManager::activeSceneName()},
                                                           {"seed", engine::Random::seedValue()}});
                    };
                    return r;
                });
}

} // namespace game
