#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/PlayerManager.h"

#include <vector>

namespace game {

// The passage into the room of the Gate: a 20 s sequence on one timer. The room appears behind
// the red door, the door swings open and locks, the listed enemies vanish, the player is frozen
// and turned toward a hypnosis circle while the view narrows, eyes open over the view, the
// player is carried before the Gate, and at last the Gate sounds, the view widens again and the
// player can walk into it.
class TheGateOfCursesSystem : public engine::Behaviour {
    MM_COMPONENT(TheGateOfCursesSystem, engine::Behaviour)

public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    bool Active = false;
    float ShowEffectTimer = 0.0f;    // s since the sequence began
    float ShowEffectTimerEnd = 3.0f; // s: when the gate room is shown
    ObjectRef Effect;
    engine::Handle<engine::AudioSource> MyAudio; // not read
    engine::Handle<PlayerManager> MyPlayerManager;
    ObjectRef TheGateOfCursesRoom;
    ObjectRef HypnosisCircle;
    engine::Handle<Door_Interaction> MyRedDoor;
    engine::Handle<engine::ClipPlayer> PlayerEyes;
    std::vector<ObjectRef> PlayerDisableObjects;
    std::vector<ObjectRef> EnemiesObjects;
    std::vector<ObjectRef> DisableObjects;
    engine::Handle<engine::AudioSource> TheGateOfCurses_Sound;
    engine::Handle<engine::AudioSource> TheGateOfCursesActive_Sound;
    ObjectRef TheGateOfCurses;
    ObjectRef TheGateOfCurses_PlayerTargetPosition;
    ObjectRef TheGateOfCurses_HypnosisCircle;

    // The sequence's windows, in seconds (bounds inclusive).
    static constexpr float kDoorFrom = 5.0f;
    static constexpr float kHypnosisUntil = 9.0f;
    static constexpr float kEyesFrom = 10.0f, kEyesUntil = 12.0f;
    static constexpr float kCarryFrom = 17.0f, kCarryUntil = 19.0f;
    static constexpr float kEnd = 20.0f;
    static constexpr float kTurnRate = 10.0f;     // slerp factor per second
    static constexpr float kNarrowRate = 8.0f;    // degrees of field of view per second
    static constexpr float kNarrowestView = 10.0f; // degrees
    static constexpr float kNormalView = 60.0f;    // degrees

    void TheGateOfCursesStart();

    void start() override;
    void update() override;

private:
    void TurnCameraToward(engine::GameObject* target, float factor);
    void Finish();
};

} // namespace game
