#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// The voodoo whisper curse: a doll set down where the player stood. While the player is inside
// its volume the Queen's ghost cannot sense the player; the doll flickers an effect for 2 s at
// random intervals of up to 10 s while the player is there.
class VoodooWhisperCurseSystem : public engine::Behaviour {
    MM_COMPONENT(VoodooWhisperCurseSystem, engine::Behaviour)

public:
    bool Active = false;            // the player is inside the volume (read by the Queen)
    float ShowEffectTimer = 0.0f;   // s since the last burst
    float ShowEffectTimerEnd = 0.0f; // s, random 0..10: the interval to the next burst
    float EffectTimer = 0.0f;       // s the effect has been shown
    engine::Handle<engine::GameObject> Effect;
    engine::Handle<engine::AudioSource> MyAudio;       // the whisper inside the volume
    engine::Handle<engine::AudioSource> MyEffectAudio; // the sound of a burst

    static constexpr float kBurstIntervalMax = 10.0f; // s
    static constexpr float kBurstLength = 2.0f;       // s

    void VoodooWhisperCurseStart();

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool placed_ = false; // the page's start showed the effect before the first frame
};

} // namespace game
