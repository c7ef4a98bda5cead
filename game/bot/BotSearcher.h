#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "game/bot/BotPlaces.h"

namespace engine {
class GameObject;
}

namespace game {

class BotInput;
class BotLog;
class BotMemory;
class BotRandom;
class BotWalker;
class Door_Interaction;

// Searches one place: walks to a spot in front of it, looks at it, opens the drawer or
// cupboard door that hides it, takes what lies there through the action button, reads a code
// note, and shuts what it opened.
class BotSearcher {
public:
    enum class Result { Busy, Done, Failed, Locked };

    void begin(BotPlaces::Place& place);
    Result update(BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random, BotMemory& memory, float dt);

    // What lies at a spawn target that can be seen from the eyes: collectables and notes.
    static std::vector<engine::GameObject*> visibleThings(engine::GameObject& target);
    static bool isCollectable(const engine::GameObject& o);
    static bool isNote(const engine::GameObject& o);
    // Reads a note's text into memory; true when it held a code.
    static bool read(engine::GameObject& note, BotMemory& memory, BotLog& log);
    // The safe (the object with its controller) whose door hides a point, or null.
    static engine::GameObject* safeOf(engine::GameObject* hit);

    engine::GameObject* lockedBy() const { return lockedBy_.get(); }

private:
    enum class Step { Walk, Posture, Look, OpenContainer, Take, Close, Finished };

    void nextStand(BotWalker& walker);
    // Something was opened: where to stand is worked out again for where the place is now.
    void replan();
    Result giveUp();
    Result look(BotInput& input, BotLog& log, BotMemory& memory);
    void takeStep(BotInput& input, BotLog& log, BotMemory& memory, float dt);

    BotPlaces::Place* place_ = nullptr;
    Step step_ = Step::Walk;
    std::vector<BotPlaces::Stand> stands_;
    std::size_t stand_ = 0;
    int walkingTo_ = -1; // the stand the walker was sent to
    bool otherPosture_ = false; // the other posture has been tried at this stand
    bool replanned_ = false;    // the stands were worked out again once something was opened
    bool missed_ = false; // something was seen but could not be taken
    float timer_ = 0.0f;
    float elapsed_ = 0.0f;
    int opens_ = 0;
    engine::Handle<Door_Interaction> opened_; // the container this search opened
    engine::Vec3 aimPoint_{0.0f};
    std::vector<engine::Handle<engine::GameObject>> toTake_;
    bool tapped_ = false;
    engine::Handle<engine::GameObject> lockedBy_;
};

} // namespace game
