/*
 * Registers three console commands that start a game, hand over an item and switch off damage.
 * Each handler checks its arguments first and returns a failure reply before changing anything.
 * The give command passes through the helpers above it: the words are joined into an item name,
 * checked against kItemNames, and matched to a scene object by findCollectable. The object's name
 * then goes to the player's item code, and the object is destroyed.
 */
#include "game/playthrough/PlaythroughConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {
namespace {

using Reply = engine::Console::Reply;

// A seed is a plain decimal number that fits 32 bits; anything else is refused, not truncated.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Three refusals: empty text, a parse error such as 4294967296 overflowing 32 bits, and
    // leftover characters, as in "12x", where parsing stops at the x.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The item names the Book of Curses counts (PlayerActionConnection::ApplyItemName); a scene's
// collectables carry one of them, numbered when there are several ("Voodoo Doll 2").
constexpr std::array<std::string_view, 15> kItemNames = {
    "Portal Eyes Spell", "Ghost Poison", "Cross Shield Spell", "Watch Spell", "Health Poison",
    "Matches", "Black Candle", "Big White Candle", "Mini White Candle", "Box", "Jar", "Voodoo Doll",
    "Mirror", "Needle", "The Gate of Curses Painting"};

std::string itemList() {
    std::string out;
    for (std::string_view name : kItemNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// "Jar" is the object "Jar" or "Jar 3", never "Jar Box".
bool namesItem(std::string_view objectName, std::string_view item) {
    if (objectName == item) return true;
    // The size test asks for a space and at least one digit after the item: "Jar 3" has 5
    // characters, 3 + 2, while "Jar " has 4 and fails.
    if (!objectName.starts_with(item) || objectName.size() < item.size() + 2 || objectName[item.size()] != ' ')
        return false;
    for (char c : objectName.substr(item.size() + 1))
        if (c < '0' || c > '9') return false;
    return true;
}

// The first collectable of the item still in the scene, a shown one before a hidden one.
engine::GameObject* findCollectable(const engine::Scene& scene, std::string_view item) {
    engine::GameObject* hidden = nullptr;
    engine::GameObject* found = nullptr;
    scene.forEachObject([&](engine::GameObject& o) {
        // Once a shown object is found, the remaining visits return at once. Objects queued for
        // destruction are passed over, so a second give does not pick the one just taken.
        if (found || o.destroyQueued() || o.tag() != "Book of Curses Tool" || !namesItem(o.name(), item)) return;
        // A hidden match is only remembered, because a shown one may still come later in the walk.
        if (o.activeInHierarchy()) found = &o;
        else if (!hidden) hidden = &o;
    });
    return found ? found : hidden;
}

Reply give(const std::vector<std::string>& args) {
    if (args.empty()) return Reply::failure("usage: give ITEM (one of: " + itemList() + ")");
    std::string item;
    // The console splits on words, so the arguments are joined with single spaces: Voodoo and Doll
    // become "Voodoo Doll", with no quotes needed.
    for (const std::string& word : args) item += (item.empty() ? "" : " ") + engine::Console::parseText(word);
    bool known = false;
    // The match is exact, including case. A numbered object name such as "Jar 3" is refused here,
    // since numbers belong to scene objects and not to items.
    for (std::string_view name : kItemNames) known = known || name == item;
    if (!known) return Reply::failure("unknown item \"" + item + "\"; items: " + itemList());
    engine::Scene* scene = engine::SceneManager::activeScene();
    GameManager* manager = scene ? scene->findObjectOfType<GameManager>() : nullptr;
    if (!manager) return Reply::failure("give needs the game scene (no GameManager running)");
    engine::GameObject* collectable = findCollectable(*scene, item);
    if (!collectable) return Reply::failure("no " + item + " is left in the scene");
    // Name and path are copied while the object is still there, because the reply is built after
    // destroy.
    const std::string name = collectable->name();
    const std::string path = collectable->path();
    // The item is counted before the refresh, so the book is redrawn from the new state.
    PlayerActionConnection::ApplyItemName(*manager, name);
    manager->BookOfCursesRefresh();
    scene->destroy(collectable);
    return Reply::success(engine::Json{{"given", name}, {"object", path}});
}

Reply godmode(const std::vector<std::string>& args) {
    // Any argument count other than one leaves the word empty, which ends in the usage reply.
    const std::string word = args.size() == 1 ? engine::Console::parseText(args[0]) : "";
    if (word != "on" && word != "off") return Reply::failure("usage: godmode on|off");
    PlayerManager::GodMode = word == "on";
    if (PlayerManager::GodMode) engine::Log::warning("godmode on: the player takes no damage (developer command)");
    return Reply::success(engine::Json{{"godmode", PlayerManager::GodMode}});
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
                        // Seeding comes before the load, so whatever the new scene draws while
                        // starting already follows the seed. A bad SEED has returned by now,
                        // leaving the generator and the current scene untouched.
                        engine::Random::seed(*seed);
                    }
                    // The reply is built in a callback so that it reads the scene name and seed
                    // after the load. Without SEED the generator is not reseeded here, and the
                    // reply reports the seed value it holds.
                    return engine::loadSceneReply("Game", [] {
                        return Reply::success(engine::Json{{"scene", engine::SceneManager::activeSceneName()},
                                                           {"seed", engine::Random::seedValue()}});
                    });
                });
    console.add("give", "give ITEM",
                "picks up the first ITEM left in the game scene as the action button would (e.g. give Voodoo Doll)",
                give);
    console.add("godmode", "godmode on|off",
                "DEVELOPER ONLY: with on, the player loses no health (enemies, the clock) until off", godmode);
}

} // namespace game
