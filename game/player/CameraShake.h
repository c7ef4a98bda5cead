#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Reflect.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

class PlayerManager;

// Sways the player camera; the strength (Magnitude) climbs while the player walks and drives the
// breathing sounds.
class CameraShake : public engine::Behaviour {
    MM_COMPONENT(CameraShake, engine::Behaviour)

public:
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::FloatingJoystick> MyJoystick;
    engine::Curve ShakeCurve = engine::Curve::easeInOut(0.0f, 1.0f, 1.0f, 0.0f);
    bool CameraShakeActive = false;
    float Duration = 2.0f; // s
    float Speed = 22.0f;
    float Magnitude = 1.0f;
    float DistanceForce = 100.0f;
    float RotationDamper = 2.0f; // degrees per unit of strength
    bool IsEnabled = true;
    bool isPlaying = false;
    bool canUpdate = false;

    void start() override;
    void onEnable() override;
    void update() override;
    void PlayShake();

private:
    engine::Routine Shake();
    engine::RoutineId shake_ = 0;
};

} // namespace game
