#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

class Bed_Interaction;
class BotInput;
class BotLog;
class BotRandom;
class BotWalker;
class Door_Interaction;
class Wardrobe_Interaction;

// Gets the player into a hiding place and out again the way a player does: walks up to a bed
// or a wardrobe, opens the wardrobe's two doors, aims at the place until the action panel
// offers it and taps; later taps again to come out.
class BotHider {
public:
    enum class Result { Busy, Hidden, Out, Failed };

    struct Spot {
        engine::Handle<Bed_Interaction> bed;
        engine::Handle<Wardrobe_Interaction> wardrobe;
        engine::Vec3 stand{0.0f}; // where to stand on the mesh
        std::string name;
    };

    void collect(engine::Scene& scene);
    const std::vector<Spot>& spots() const { return spots_; }

    // The hiding place to run to from `feet` with danger at `danger`: the shortest walk under
    // `maxWalk` metres whose place lies farther from the danger than the walk is long (the bot
    // gets there first) and whose way does not start toward it. -1 when there is none.
    int choose(const engine::Vec3& feet, const engine::Vec3& danger, float maxWalk) const;

    void goIn(int spot);
    void comeOut();
    // One frame; `dt` is unscaled.
    Result update(BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random, float dt);

    // The player is inside (or getting in or out of) a hiding place.
    bool inside() const;
    // A go-in or come-out sequence is under way (the body is not the player's to move).
    bool moving() const;
    const Spot* spot() const { return spot_ >= 0 ? &spots_[static_cast<std::size_t>(spot_)] : nullptr; }

private:
    enum class Step { Walk, Doors, Aim, Entering, Inside, Leaving, Done, Failed };

    engine::GameObject* placeObject() const;
    Result fail(BotInput& input, BotLog& log, const std::string& why);

    std::vector<Spot> spots_;
    int spot_ = -1;
    Step step_ = Step::Done;
    float timer_ = 0.0f;
    bool tapped_ = false;
};

} // namespace game
