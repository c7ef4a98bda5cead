#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiImage.h"

namespace game {

class MaidSystem;
class PlayerManager;

// A curse object the maid drops. The player who bumps into it is held for 20 s, bleeds one
// health point a second, loses the objects in PlayerDisableObjects and sees the countdown ring,
// and the maid is called to the spot. When the countdown ends the curse breaks: walking is free
// again at once, the curse sinks away while its break sound plays, then the player's objects
// come back and the curse destroys itself.
class MaidCurseSystem : public engine::Behaviour {
    MM_COMPONENT(MaidCurseSystem, engine::Behaviour)

public:
    static constexpr float kHoldSeconds = 20.0f;

    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<MaidSystem> MyMaidSystem;
    std::vector<engine::Handle<engine::GameObject>> PlayerDisableObjects;
    bool CurseBreak = false; // the countdown has ended; the curse is breaking
    engine::Handle<engine::AudioSource> CurseBreakSound;
    engine::Handle<engine::AudioSource> CurseSound; // faded out while it breaks
    bool CurseActive = false;          // the curse holds the player
    float CurseBreakTimer = kHoldSeconds; // s
    engine::Handle<engine::UiImage> CurseBreakTimerUI; // the ring; its parent is the countdown panel
    engine::Vec3 CurrentPlayerPosition{0.0f};
    engine::Handle<engine::GameObject> CurseEffect; // shown while it holds, sunk while it breaks
    engine::Handle<engine::BoxCollider> MyCollider;
    engine::Handle<engine::Rigidbody> MyRigidbody;

    void start() override;
    void update() override;
    void onCollisionEnter(engine::Collision& collision) override;

private:
    engine::GameObject* CountdownPanel() const;
    void ShowPlayerObjects(bool shown);
    void Hold(float dt);
    void Break(float dt);
};

} // namespace game
