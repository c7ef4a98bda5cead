/*
 * Reduces the state of the running game to five 64-bit hashes, so that two runs can be compared
 * frame by frame. ofActiveScene feeds one Digest per part with positions, flags and reflected
 * fields, and total folds the finished parts into a single number. A Digest depends on the order
 * in which it is fed, so objects and fields have to be visited in the same order in both runs. The
 * objects found in the scene are remembered between calls.
 */
#include "game/core/GameStateHash.h"

#include <cstring>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/curses/ClockSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

// FNV-1a, 64 bits: small, stable across builds and machines, good enough to tell runs apart.
class Digest {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    void text(std::string_view s) {
        // The length goes in first, so that "ab" then "c" hashes differently from "a" then "bc".
        // The 64-bit type keeps the prefix the same size where size_t is smaller.
        const std::uint64_t n = s.size();
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    // Hashes the value's raw bytes, so T must not contain padding, whose content is not fixed.
    // Floats compare by their bits here: 0.0 and -0.0 count as different.
    template <class T> void plain(const T& v) { bytes(&v, sizeof v); }
    void vec3(const engine::Vec3& v) { plain(v.x), plain(v.y), plain(v.z); }
    void quat(const engine::Quat& q) { plain(q.x), plain(q.y), plain(q.z), plain(q.w); }
    // Reflected values go in as their JSON text: floats print as their shortest exact form.
    void json(const engine::Json& j) { text(j.dump(-1, ' ', false, engine::Json::error_handler_t::replace)); }
    std::uint64_t value() const { return value_; }

private:
    // A digest that was fed nothing returns this value, so a part with no objects still has a
    // fixed hash.
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

template <class Pred> void staticFields(Digest& d, std::string_view typeName, Pred keep) {
    const engine::TypeInfo* type = engine::TypeRegistry::find(typeName);
    if (!type) return;
    for (const auto& field : type->staticFields) {
        if (!keep(field.name)) continue;
        d.text(field.name);
        try {
            d.json(field.read());
        } catch (const std::exception&) {
            // An unreadable field still leaves a mark after its name. A text field that holds ?
            // hashes differently, because its JSON form includes the quotes.
            d.text("?");
        }
    }
}

template <class Pred> void instanceFields(Digest& d, const engine::Component& c, Pred keep) {
    d.text(c.type().name);
    d.plain(c.enabled());
    for (const engine::FieldInfo* field : c.type().allFields()) {
        if (!keep(field->name)) continue;
        d.text(field->name);
        try {
            d.json(field->read(&c));
        } catch (const std::exception&) {
            d.text("?");
        }
    }
}

bool any(std::string_view) { return true; }

// Walks depth first: the object itself, its components, then its children in their stored order.
// Inactive objects are walked too, so a change below a switched-off parent still shows.
void subtree(Digest& d, const engine::GameObject& o) {
    d.text(o.name());
    d.plain(o.activeSelf());
    d.vec3(o.transform().position());
    d.quat(o.transform().rotation());
    // The transform is itself a component; it is skipped because its position and rotation went in
    // above.
    for (const auto& c : o.components())
        if (c.get() != static_cast<const engine::Component*>(&o.transform())) instanceFields(d, *c, any);
    for (const engine::Transform* child : o.transform().children()) subtree(d, child->gameObject());
}

// Finding the clocks and the game manager means a look at every object of the house; they are
// found again only when the scene or its object count changes (a load, a streamed part).
struct Found {
    const engine::Scene* scene = nullptr;
    engine::Handle<engine::GameObject> firstRoot; // tells a new scene at the same address apart
    std::uint64_t load = 0;
    std::size_t objects = 0;
    std::vector<engine::Handle<ClockSystem>> clocks;
    std::vector<engine::Handle<GameManager>> managers;
    engine::Handle<engine::GameObject> enemies;

    void refresh(const engine::Scene& s) {
        const std::uint64_t l = engine::SceneManager::loadCount();
        engine::GameObject* first = s.roots().empty() ? nullptr : s.roots().front();
        if (scene == &s && load == l && objects == s.objectCount() && firstRoot.get() == first) return;
        scene = &s;
        firstRoot = first;
        load = l;
        objects = s.objectCount();
        clocks.clear();
        managers.clear();
        // Without this reset, a scene that has no "Enemies" root would keep the handle from the
        // one before.
        enemies = {};
        for (ClockSystem* c : s.findObjectsOfType<ClockSystem>(true)) clocks.emplace_back(c);
        for (GameManager* g : s.findObjectsOfType<GameManager>(true)) managers.emplace_back(g);
        // The loop does not stop at a match: with several roots of that name, the last one is
        // used.
        for (engine::GameObject* root : s.roots())
            if (root->name() == "Enemies") enemies = root;
    }
};

} // namespace

GameStateHash GameStateHash::ofActiveScene() {
    GameStateHash h;
    const engine::Scene* scene = engine::SceneManager::activeScene();

    Digest player;
    if (const engine::GameObject* body = PlayerManager::MyPlayerMain.get()) {
        player.vec3(body->transform().position());
        player.quat(body->transform().rotation());
    }
    if (const engine::Camera* view = PlayerManager::MyPlayerCamera.get()) player.quat(view->transform().rotation());
    staticFields(player, "PlayerManager", any);
    // The held console input too, so that a changed input shows in the frame it entered.
    staticFields(player, "PlayerDeviceInput", any);
    h.parts_[Player] = player.value();

    Digest enemies, clock, collected;
    if (scene) {
        // Static, so the search results last from one frame's hash to the next.
        static Found found;
        found.refresh(*scene);
        if (const engine::GameObject* root = found.enemies.get()) subtree(enemies, *root);
        for (const auto& c : found.clocks)
            if (c) instanceFields(clock, *c.get(), any);
        for (const auto& g : found.managers)
            if (g) instanceFields(collected, *g.get(), [](std::string_view name) { return name.ends_with("_Received"); });
    }
    // Class-level fields need no object, so these two go in even when no scene is active.
    staticFields(clock, "ClockSystem", any);
    staticFields(collected, "GameManager", any);
    h.parts_[Enemies] = enemies.value();
    h.parts_[Clock] = clock.value();
    h.parts_[Collected] = collected.value();

    Digest world;
    world.text(scene ? scene->name() : std::string());
    world.plain(engine::Time::time());
    world.plain(engine::Time::timeScale());
    h.parts_[World] = world.value();
    return h;
}

// Hashes the parts in enum order. Recording::parse recomputes this from the parts of an h line, so
// changing their order or number makes existing recordings fail that check.
std::uint64_t GameStateHash::total() const {
    Digest d;
    for (std::uint64_t p : parts_) d.plain(p);
    return d.value();
}

std::string_view GameStateHash::partName(Part p) {
    // The names must stay in the order of the Part enum, which indexes them.
    static constexpr std::string_view kNames[] = {"player", "enemies", "clock", "collected", "world"};
    return p < PartCount ? kNames[p] : "?";
}

std::string GameStateHash::hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards: 0x1f puts f at index 15 and 1 at index 14, and the
    // other fourteen stay 0.
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
    return out;
}

} // namespace game
