#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerManager.h"
#include "game/world/AreaCollisionAlertSystem.h"

namespace game {

// The ceremony: once the player has been in its room for two seconds, Anna's body drops into the
// circle; where it lands it is caught, lifted and left spinning in the air for good, while the
// view is held on the circle until count 12.
class CeremonyHorrorAction : public engine::Behaviour {
    MM_COMPONENT(CeremonyHorrorAction, engine::Behaviour)

public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using Sound = engine::Handle<engine::AudioSource>;

    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<AreaCollisionAlertSystem> ActionAreaCollision; // its Alert: the player is there
    float Timer = 0.0f;  // s, the event timer
    bool Action = false; // the player is present
    Sound CeremonyAudioSource, EventAudioSource, HitAudioSource, ScreamAudioSource;
    ObjectRef HeadZooming; // the camera is pulled toward it
    bool CeremonyStart = false; // the body has reached the ceremony's volume
    ObjectRef AnnaHorror;
    ObjectRef CeremonyEffects;
    engine::Handle<engine::Rigidbody> AnnaHorrorRigidbody;
    float AnnaHorrorRotationTimer = 0.0f;                  // s since the spin rates were drawn
    engine::Vec3 AnnaHorrorRandomRotation{50.0f, 50.0f, 50.0f}; // degrees per second about x, y, z
    float AnnaHorrorYMoveUp = 0.0f; // local height the body is lifted to

    static constexpr float kReset = 2.0f;
    static constexpr float kScreamTo = 4.0f;  // s
    static constexpr float kPullTo = 10.0f;   // s
    static constexpr float kRelease = 12.0f;  // s: the view is free from here on
    static constexpr float kLift = 2.0f;      // units above the start
    static constexpr float kLiftSpeed = 1.0f; // units per second
    static constexpr float kRedraw = 10.0f;   // s between spin draws
    static constexpr float kMaxSpin = 70.0f;  // degrees per second
    static constexpr float kFovFloor = 40.0f, kZoomRate = 30.0f;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void MoveBody(float dt);
};

} // namespace game
