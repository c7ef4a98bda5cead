#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

class LoliSystem;
class MaidSystem;
class TheQueenOfCursesSystem;

// What the bot notices of the enemies, the way a player would: a body in view with nothing in
// between, steps and cries close enough to hear through a wall, and the attack the screen
// shows (the maid's attack signal, the girl's scream). Never where an enemy is going or what
// it knows.
class BotThreats {
public:
    enum class Kind { Maid, Girl, Kotil, MergedBodies, Queen };
    struct Threat {
        Kind kind = Kind::Maid;
        engine::Vec3 position{0.0f};
        float distance = 0.0f;
        bool seen = false;
        bool attacking = false; // the attack is on screen
    };

    static constexpr float kSeeReach = 18.0f;    // m
    static constexpr float kViewCone = 65.0f;    // degrees either side of the view
    static constexpr float kLookEvery = 0.1f;    // s between looks

    static const char* name(Kind k);

    void begin(engine::Scene& scene);
    // Looks and listens (every kLookEvery); `hidden`: the view is the hiding place's, which
    // sees nothing of the room but still hears.
    void update(float dt, bool hidden);

    // The threat to act on now: the nearest one the bot notices, an attack first.
    const std::optional<Threat>& now() const { return now_; }
    // Seconds since anything was last noticed.
    float quietFor() const { return quiet_; }
    // Where an enemy of this kind was last noticed, if that was within `seconds` of game time.
    std::optional<engine::Vec3> noticedLately(Kind k, double seconds) const;

private:
    struct Watched {
        Kind kind;
        engine::Handle<engine::GameObject> body; // what shows when it is out
        float hearing;                           // m within which it is heard through walls
        float acting;                            // m within which a noticed one must be avoided
        std::optional<engine::Vec3> last;
        double lastTime = 0.0; // game time
    };

    std::optional<Threat> notice(Watched& w, bool hidden) const;
    bool attackShown(Kind k) const;

    engine::Handle<MaidSystem> maid_;
    engine::Handle<LoliSystem> girl_;
    engine::Handle<TheQueenOfCursesSystem> queen_;
    std::vector<Watched> watched_;
    std::optional<Threat> now_;
    float timer_ = 0.0f;
    float quiet_ = 1e6f;
};

} // namespace game
