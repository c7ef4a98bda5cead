#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/OutlineHighlight.h"

namespace game {

// The Portal Eyes spell: for 30 s the enemies are outlined through the walls and the horror
// events rest. The maid ends it early (PortalEyesSpellActiveRemote) when she is alerted.
class PortalEyesSpellSystem : public engine::Behaviour {
    MM_COMPONENT(PortalEyesSpellSystem, engine::Behaviour)

public:
    engine::Handle<engine::OutlineHighlight> MyHighlight;
    static inline bool PortalEyesSpellActive = false;
    static inline bool PortalEyesSpellActiveRemote = false; // a request to end the spell at once
    float Timer = 0.0f; // s
    engine::Handle<engine::GameObject> HorrorActions;
    engine::Handle<engine::BoxCollider> MyBoxCollider;
    engine::Handle<engine::ClipPlayer> MyAnimation;

    static constexpr float kSinkFrom = 27.0f; // s
    static constexpr float kDuration = 30.0f; // s

    void PortalEyesSpellStart();

    void start() override;
    void update() override;

private:
    void End();
};

} // namespace game
