#pragma once

#include <optional>
#include <string>

#include "engine/core/Types.h"
#include "engine/core/Json.h"
#include "game/bot/BotHider.h"
#include "game/bot/BotThreats.h"

namespace engine {
class Scene;
}

namespace game {

class BotInput;
class BotLog;
class BotRandom;
class BotWalker;

// What the bot does about an enemy it has noticed: hides in the nearest hiding place it can
// reach before the enemy does (the maid, the girl, the Queen: none of them finds a hidden
// player), else runs to a point of the mesh away from it and out of its sight; waits in
// hiding until all has been quiet for a while, then comes out and gives the night back.
class BotEvasion {
public:
    static constexpr float kHideWalk = 18.0f;      // m: the longest walk to a hiding place
    static constexpr float kTooClose = 4.5f;       // m: nearer, there is no time to hide
    static constexpr float kQuietToLeave = 10.0f;  // s of nothing noticed before coming out
    static constexpr float kLeastHidden = 8.0f;    // s
    static constexpr float kMostHidden = 75.0f;    // s: the clock runs meanwhile
    static constexpr float kQuietToStop = 4.0f;    // s of nothing noticed before a flight ends
    static constexpr float kLongestFlight = 40.0f; // s

    void begin(engine::Scene& scene);
    // One frame: reacts to what `threats` noticed. True while the bot is busy evading (the
    // night's goals wait); `mayStart`: whether a new evasion may interrupt what it does.
    bool update(BotThreats& threats, BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random, float dt,
                bool mayStart);

    std::size_t hidingPlaces() const { return hider_.spots().size(); }
    bool hidden() const { return mode_ == Mode::Hidden; }
    bool busy() const { return mode_ != Mode::None; }
    engine::Json status() const;

private:
    enum class Mode { None, ToHide, Hidden, Leaving, Flee };

    static const char* name(Mode m);
    void start(const BotThreats::Threat& t, BotWalker& walker, BotInput& input, BotLog& log);
    void flee(const BotThreats::Threat& t, BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random);
    // A point of the mesh to run to: away from `danger`, not past it, out of its sight when
    // it can be had.
    // `cornered`: the enemy attacks already, so a way past it is better than none.
    static std::optional<engine::Vec3> fleePoint(const engine::Vec3& feet, const engine::Vec3& danger,
                                                 BotRandom& random, bool cornered);
    void end(BotWalker& walker, BotInput& input, BotLog& log, const std::string& why);

    BotHider hider_;
    Mode mode_ = Mode::None;
    float timer_ = 0.0f;
    float replanTimer_ = 0.0f;
    engine::Vec3 danger_{0.0f};
    std::string from_;
    int hides_ = 0;
    int flights_ = 0;
    int hideFailures_ = 0;
    int noWayOut_ = 0;
    engine::Vec3 stuckAt_{0.0f};
    float stuckTimer_ = 0.0f;
};

} // namespace game
