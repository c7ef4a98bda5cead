#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// The voodoo curse breaker: a doll set down where the player stood, which wakes for good once
// the Queen's ghost comes within 5 units of it; from then on the ghost is shown. Awake, it
// flickers an effect for 2 s at random intervals of up to 10 s.
class VoodooCurseBreakerSystem : public engine::Behaviour {
    MM_COMPONENT(VoodooCurseBreakerSystem, engine::Behaviour)

public:
    bool Active = false; // the ghost has come close (read by the Queen)
    engine::Handle<engine::GameObject> TheQueenOfCurses_Ghost;
    engine::Handle<engine::ClipPlayer> MyAnimation; // played once on waking
    float ShowEffectTimer = 0.0f;
    float ShowEffectTimerEnd = 0.0f;
    float EffectTimer = 0.0f;
    engine::Handle<engine::GameObject> Effect;
    engine::Handle<engine::AudioSource> MyAudio; // heard inside the volume

    static constexpr float kWakeDistance = 5.0f;      // units
    static constexpr float kBurstIntervalMax = 10.0f; // s
    static constexpr float kBurstLength = 2.0f;       // s

    void VoodooCurseBreakerStart();

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool placed_ = false; // the page's start showed the effect before the first frame
};

} // namespace game
