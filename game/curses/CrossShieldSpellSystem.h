#pragma once

#include "engine/core/Reflect.h"

namespace game {

// The Cross Shield spell: 30 s in which no enemy hurts the player; the maid recoils from the
// shield's volume. Its effect sinks away over the last 3 s.
class CrossShieldSpellSystem : public engine::Behaviour {
    MM_COMPONENT(CrossShieldSpellSystem, engine::Behaviour)

public:
    static inline bool CrossShieldSpellActive = false;
    float Timer = 0.0f; // s
    engine::Handle<engine::GameObject> MyEffect;

    static constexpr float kSinkFrom = 27.0f; // s
    static constexpr float kDuration = 30.0f; // s

    void CrossShieldSpellStart();

    void update() override;
};

} // namespace game
