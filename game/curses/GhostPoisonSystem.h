#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

// The Ghost Poison: once its use animation has ended, the poison stays where it fell for 30 s,
// during which no enemy hurts the player, the maid's sight and the Queen are switched off and
// the horror events rest. The maid touching it cuts the rest short to about 4 s.
class GhostPoisonSystem : public engine::Behaviour {
    MM_COMPONENT(GhostPoisonSystem, engine::Behaviour)

public:
    static inline bool GhostPoisonActive = false;
    static inline bool GhostPoisonFinish = false; // the maid has touched the poison
    engine::Handle<engine::ClipPlayer> MyAnimation; // the use animation
    float Timer = 0.0f; // s, counted after the use animation
    engine::Handle<engine::GameObject> HorrorActions;
    engine::Handle<engine::GameObject> MyEffect;
    engine::Handle<engine::GameObject> MaidCameraSensor;
    engine::Handle<engine::SphereCollider> MySphereCollider;
    engine::Handle<engine::CapsuleCollider> MyCapsuleCollider;
    engine::Handle<engine::GameObject> TheQueenOfCurses;

    static constexpr float kHoldUntil = 26.0f; // s: effect held and the touch checked up to here
    static constexpr float kSinkFrom = 27.0f;
    static constexpr float kDuration = 30.0f;

    void GhostPoisonStart();

    void start() override;
    void update() override;
};

} // namespace game
