#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class BotInput;
class BotLog;
class BotRandom;
class Door_Interaction;

// Walks the player to a point: plans on the navigation mesh from the feet, holds the joystick
// forward while turning the view toward the next corner, opens a closed door that stands in
// the way (aim, tap), and backs off and plans again when it makes no headway.
class BotWalker {
public:
    enum class Status { Idle, Walking, Arrived, Failed };

    // Degrees per second the view turns at most (a quick thumb on the look area).
    static constexpr float kTurnRate = 360.0f;

    void go(const engine::Vec3& goal, float radius);
    void stop(BotInput& input);
    // One frame of walking; `dt` is the frame's unscaled time.
    Status update(BotInput& input, BotLog& log, BotRandom& random, float dt);

    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    const engine::Vec3& goal() const { return goal_; }

    // Metres along the mesh from the feet to `to`; negative when no complete path exists.
    static float pathLength(const engine::Vec3& from, const engine::Vec3& to);
    // Turns the view toward yaw/pitch by at most `maxDegrees`; answers the angle still left.
    static float turnToward(BotInput& input, float yaw, float pitch, float maxDegrees);

private:
    enum class Phase { Plan, Follow, Door, Backoff };

    bool plan(BotLog& log);
    Status fail(BotInput& input, BotLog& log, const std::string& why);
    void follow(BotInput& input, BotLog& log, BotRandom& random, float dt);
    void openDoor(BotInput& input, BotLog& log, float dt);
    void backOff(BotInput& input, float dt);
    float remaining() const;

    Status status_ = Status::Idle;
    Phase phase_ = Phase::Plan;
    engine::Vec3 goal_{0.0f};
    float radius_ = 0.3f;
    engine::NavMeshPath path_;
    std::size_t corner_ = 0;
    float replanTimer_ = 0.0f;
    // Headway: the least distance left so far and how long since it last shrank.
    float best_ = 0.0f;
    float sinceBetter_ = 0.0f;
    int backoffs_ = 0;
    float phaseTimer_ = 0.0f;
    engine::Vec2 backoffMove_{0.0f};
    // The door being opened, the point aimed at, and whether the tap has been made.
    engine::Handle<Door_Interaction> door_;
    engine::Vec3 doorPoint_{0.0f};
    bool doorTapped_ = false;
    int doorTaps_ = 0;
    std::string failure_;
};

} // namespace game
