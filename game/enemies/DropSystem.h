#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class MaidSystem;

// A loose object in the house (a bottle, a tin, a toy): when the player bumps into it, it hops
// up with a sound and the maid is called to where the player stood. Bumps are ignored while an
// enemy attacks.
class DropSystem : public engine::Behaviour {
    MM_COMPONENT(DropSystem, engine::Behaviour)

public:
    static constexpr float kHopSpeed = 2.0f; // m/s, straight up

    engine::Handle<MaidSystem> MyMaidSystem; // may be unset: the object still hops and sounds
    engine::Vec3 CurrentPlayerPosition{0.0f};
    std::vector<engine::Handle<engine::AudioSource>> DropSounds;
    std::int32_t DropSoundsRandom = 0; // index of the next bump sound
    engine::Handle<engine::Rigidbody> MyRigidbody; // its own, fetched when it starts

    void start() override;
    void onCollisionEnter(engine::Collision& collision) override;

private:
    std::int32_t RandomSound() const;
};

} // namespace game
