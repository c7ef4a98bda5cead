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

// The places worth searching: every spawn target of the scene (the marks where things may be
// put: in plain sight, on furniture, in drawers, cupboards and safes), each with where to stand
// to look at it and what the bot has learnt there. Which of them hold something is not known
// until the bot has looked.
class BotPlaces {
public:
    enum class State { Unsearched, Searched, Locked, Failed };
    struct Place {
        engine::Handle<engine::GameObject> target;
        std::string name;
        State state = State::Unsearched;
        int tries = 0;
        double retryAfter = 0.0;                    // game time before which a failed place waits
        engine::Handle<engine::GameObject> lockedBy; // the safe whose door hides it
        bool holdsSomething = false;                 // seen from afar with something on it
    };

    void collect(engine::Scene& scene);
    std::vector<Place>& all() { return places_; }
    std::size_t left() const;

    // Where to stand on the mesh to look at a place, and whether to crouch there.
    struct Stand {
        engine::Vec3 feet;
        bool crouch = false;
    };
    // Standing points from which the place can be looked at, best first.
    static std::vector<Stand> standingPoints(const engine::Vec3& point);
    // The nearest place still to be searched (by walking distance) or -1; places near `avoid`
    // (where the maid was lately) count as far.
    int nearest(const engine::Vec3& feet, double now, const std::optional<engine::Vec3>& avoid = {}) const;
    static constexpr float kAvoidRadius = 9.0f; // m
    static constexpr float kAvoidCost = 30.0f;  // m of walking
    // Safes opened: what they hid can be searched.
    void unlock(const engine::GameObject* safe);

private:
    std::vector<Place> places_;
};

} // namespace game
