#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace game {

// The Health Poison: heals the player to full at once, then plays out its animation and sound
// and removes itself.
class HealthPoisonSystem : public engine::Behaviour {
    MM_COMPONENT(HealthPoisonSystem, engine::Behaviour)

public:
    static inline bool HealthPoisonActive = false;
    engine::Handle<engine::ClipPlayer> MyAnimation;
    engine::Handle<engine::AudioSource> MySound;
    engine::Handle<engine::BoxCollider> MyBoxCollider;

    static constexpr float kFullHealth = 100.0f;

    void HealthPoisonStart();

    void update() override;
};

} // namespace game
