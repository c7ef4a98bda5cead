#pragma once


#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiImage.h"

namespace game {

class PlayerBodyController;
class CameraShake;
class FireLight;

// The player's state: health and death, who hurt the player, posture and speeds, the lantern,
// breathing and footsteps, the marker enemies chase, and the references everyone uses to find
// the player and the player's camera.
class PlayerManager : public engine::Behaviour {
    MM_COMPONENT(PlayerManager, engine::Behaviour)

public:
    static constexpr float kOnNavMeshReach = 5.0f; // units
    static constexpr float kMarkerReach = 15.0f;   // units: how far the marker's point may be
    static constexpr float kStandingHeight = 2.3f; // units: the standing capsule, end to end
    static inline bool PlayerActivity = false;
    static inline engine::Handle<engine::GameObject> MyPlayer;
    static inline engine::Handle<engine::GameObject> MyPlayerMain;
    static inline engine::Handle<PlayerManager> MyPlayerManager;
    static inline engine::Handle<engine::Camera> MyPlayerCamera;
    static inline engine::Handle<engine::GameObject> MyPlayerNavMeshAddress;
    engine::Handle<engine::GameObject> PlayerNavMeshAddress;
    engine::Handle<engine::GameObject> PlayerCamera_Joystick;
    engine::Handle<engine::GameObject> PlayerHead;
    engine::Handle<engine::GameObject> PlayerCurseTools;
    engine::Handle<engine::GameObject> PlayerTools;
    engine::Handle<engine::GameObject> PlayerTools_Joystick;
    engine::Handle<engine::GameObject> PlayerJoystick;
    engine::Handle<engine::GameObject> PlayerJoystickUI;
    engine::Handle<engine::GameObject> PlayerJoystickPlayerAction;
    static inline bool JohnWakeUpUsed = false;
    static inline float PlayerHealth = 100.0f; // 0..100; below 0 is death
    static inline float PlayerHealthBackup = 0.0f;
    // Developer switch (console `godmode`): every drop of health is undone in the next frame.
    static inline bool GodMode = false;
    static inline bool MaidKilled = false;
    engine::Handle<engine::GameObject> MaidKilledIcon;
    static inline bool MaidCurseKilled = false;
    engine::Handle<engine::GameObject> MaidCurseKilledIcon;
    static inline bool LoliKilled = false;
    engine::Handle<engine::GameObject> LoliKilledIcon;
    static inline bool KotilKilled = false;
    engine::Handle<engine::GameObject> KotilKilledIcon;
    static inline bool MergedBodiesKilled = false;
    engine::Handle<engine::GameObject> MergedBodiesKilledIcon;
    static inline bool QueenOfCursesKilled = false;
    engine::Handle<engine::GameObject> QueenOfCursesKilledIcon;
    engine::Handle<engine::UiImage> PlayerHealthImage;
    engine::Handle<engine::UiImage> BloodScreen;
    engine::Handle<engine::GameObject> GameOverPanel;
    engine::Handle<engine::CapsuleCollider> PlayerJoystickCollider;
    bool PlayerControllerActive = false;
    engine::Handle<PlayerBodyController> PlayerJoystickController;
    engine::Handle<engine::GameObject> JumpButton;
    float PlayerForwardMaxSpeed = 3.0f; // units/s
    float PlayerForwardMinSpeed = 2.0f;
    float PlayerBackwardSpeed = 2.0f;
    bool PlayerCrouchActive = false;
    bool StandWanted = false; // asked to stand where there was no room; stands when there is
    engine::Handle<engine::AudioSource> FootstepSound;
    float FootstepSoundTimer = 0.0f; // s
    engine::Handle<engine::AudioSource> JumpSound;
    engine::Handle<engine::AudioSource> BreathSlowSound, BreathNormalSound, BreathFastSound, BreathDeadlySound;
    static inline bool FlashlightActive = false;
    engine::Handle<engine::Light> PlayerJoystickFlashlight, PlayerJoystickLantern;
    engine::Handle<FireLight> PlayerJoystickFlashlightFirelight, PlayerJoystickLanternFirelight;
    float PlayerJoystickFlashlightIntensity = 0.0f;
    float PlayerJoystickLanternIntensity = 0.0f;
    engine::Handle<engine::ClipPlayer> LanternFlameAnimation;
    engine::Handle<engine::AudioSource> FlashlightOnSound, FlashlightOffSound;
    engine::Handle<CameraShake> MyCameraShake;

    void awake() override;
    void start() override;
    void update() override;

    void PlayerControllerLock();
    void PlayerControllerUnlock();
    void PlayerMovementLock();
    void PlayerMovementUnlock();
    void PlayerLookControllerLock();
    void PlayerLookControllerUnlock();
    void PlayerDisable();
    void PlayerActive();
    void PlayerStand();
    void PlayerCrouch();
    void FlashlightOn();
    void FlashlightOff();
    void PlayerJump();
    void PlayerJoystickSwitch();
    void PlayerSetupReload();
    void PlayFootstepSound();
    // A navigation-mesh point within kOnNavMeshReach of `position`.
    bool IsPlayerOnNavMesh(engine::Vec3 position) const;
    bool IsTargetBelowPlayer(engine::Vec3 position) const;
    // Whether a crouching player has the height above to stand up (true when not crouching).
    bool RoomToStand() const;

private:
    void Setup();
    void TakeReferences();
    void ResetKilledFlags();
    void ApplyPosture(bool crouch);
    void HealthBounds(bool& died);
    void HealthDisplay();
    void Breathing();
    void Lights();
    void FollowCamera();
    void NavigationMarker();
    // The bottom of the player's collider below its centre (`fallback` when it has none).
    engine::Vec3 FeetPosition(engine::Vec3 fallback) const;
};

} // namespace game
