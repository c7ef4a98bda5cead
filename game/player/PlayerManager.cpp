/*
 * Keeps the player's shared state and, once a frame, turns it into what is seen and heard: health
 * into the bar, the blood and the game-over panel, shake magnitude into breathing, the lantern
 * switch into light fades. Other scripts write the statics directly, as the falling-off trigger
 * does with PlayerHealth, and the next update acts on them. Setup has to run first, because it
 * fills the shared references and records the full intensities of the lights. In update the health
 * check comes before the display, which is skipped in a frame with a death.
 */
#include "game/player/PlayerManager.h"

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/frontend/SettingManager.h"
#include "game/player/CameraShake.h"
#include "game/player/FireLight.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerBodyController.h"

namespace game {

using engine::Vec3;

MM_REGISTER_TYPE(PlayerManager)
void PlayerManager::reflect(engine::TypeBuilder<PlayerManager>& t) {
    t.staticField("PlayerActivity", &PlayerManager::PlayerActivity)
        .staticField("MyPlayer", &PlayerManager::MyPlayer)
        .staticField("MyPlayerMain", &PlayerManager::MyPlayerMain)
        .staticField("MyPlayerManager", &PlayerManager::MyPlayerManager)
        .staticField("MyPlayerCamera", &PlayerManager::MyPlayerCamera)
        .staticField("MyPlayerNavMeshAddress", &PlayerManager::MyPlayerNavMeshAddress)
        .field("PlayerNavMeshAddress", &PlayerManager::PlayerNavMeshAddress)
        .field("PlayerCamera_Joystick", &PlayerManager::PlayerCamera_Joystick)
        .field("PlayerHead", &PlayerManager::PlayerHead)
        .field("PlayerCurseTools", &PlayerManager::PlayerCurseTools)
        .field("PlayerTools", &PlayerManager::PlayerTools)
        .field("PlayerTools_Joystick", &PlayerManager::PlayerTools_Joystick)
        .field("PlayerJoystick", &PlayerManager::PlayerJoystick)
        .field("PlayerJoystickUI", &PlayerManager::PlayerJoystickUI)
        .field("PlayerJoystickPlayerAction", &PlayerManager::PlayerJoystickPlayerAction)
        .staticField("JohnWakeUpUsed", &PlayerManager::JohnWakeUpUsed)
        .staticField("PlayerHealth", &PlayerManager::PlayerHealth)
        .staticField("PlayerHealthBackup", &PlayerManager::PlayerHealthBackup)
        .staticField("GodMode", &PlayerManager::GodMode)
        .staticField("MaidKilled", &PlayerManager::MaidKilled)
        .field("MaidKilledIcon", &PlayerManager::MaidKilledIcon)
        .staticField("MaidCurseKilled", &PlayerManager::MaidCurseKilled)
        .field("MaidCurseKilledIcon", &PlayerManager::MaidCurseKilledIcon)
        .staticField("LoliKilled", &PlayerManager::LoliKilled)
        .field("LoliKilledIcon", &PlayerManager::LoliKilledIcon)
        .staticField("KotilKilled", &PlayerManager::KotilKilled)
        .field("KotilKilledIcon", &PlayerManager::KotilKilledIcon)
        .staticField("MergedBodiesKilled", &PlayerManager::MergedBodiesKilled)
        .field("MergedBodiesKilledIcon", &PlayerManager::MergedBodiesKilledIcon)
        .staticField("QueenOfCursesKilled", &PlayerManager::QueenOfCursesKilled)
        .field("QueenOfCursesKilledIcon", &PlayerManager::QueenOfCursesKilledIcon)
        .field("PlayerHealthImage", &PlayerManager::PlayerHealthImage)
        .field("BloodScreen", &PlayerManager::BloodScreen)
        .field("GameOverPanel", &PlayerManager::GameOverPanel)
        .field("PlayerJoystickCollider", &PlayerManager::PlayerJoystickCollider)
        .field("PlayerControllerActive", &PlayerManager::PlayerControllerActive)
        .field("PlayerJoystickController", &PlayerManager::PlayerJoystickController)
        .field("JumpButton", &PlayerManager::JumpButton)
        .field("PlayerForwardMaxSpeed", &PlayerManager::PlayerForwardMaxSpeed)
        .field("PlayerForwardMinSpeed", &PlayerManager::PlayerForwardMinSpeed)
        .field("PlayerBackwardSpeed", &PlayerManager::PlayerBackwardSpeed)
        .field("PlayerCrouchActive", &PlayerManager::PlayerCrouchActive)
        .field("StandWanted", &PlayerManager::StandWanted)
        .field("FootstepSound", &PlayerManager::FootstepSound)
        .field("FootstepSoundTimer", &PlayerManager::FootstepSoundTimer)
        .field("JumpSound", &PlayerManager::JumpSound)
        .field("BreathSlowSound", &PlayerManager::BreathSlowSound)
        .field("BreathNormalSound", &PlayerManager::BreathNormalSound)
        .field("BreathFastSound", &PlayerManager::BreathFastSound)
        .field("BreathDeadlySound", &PlayerManager::BreathDeadlySound)
        .staticField("FlashlightActive", &PlayerManager::FlashlightActive)
        .field("PlayerJoystickFlashlight", &PlayerManager::PlayerJoystickFlashlight)
        .field("PlayerJoystickLantern", &PlayerManager::PlayerJoystickLantern)
        .field("PlayerJoystickFlashlightFirelight", &PlayerManager::PlayerJoystickFlashlightFirelight)
        .field("PlayerJoystickLanternFirelight", &PlayerManager::PlayerJoystickLanternFirelight)
        .field("PlayerJoystickFlashlightIntensity", &PlayerManager::PlayerJoystickFlashlightIntensity)
        .field("PlayerJoystickLanternIntensity", &PlayerManager::PlayerJoystickLanternIntensity)
        .field("LanternFlameAnimation", &PlayerManager::LanternFlameAnimation)
        .field("FlashlightOnSound", &PlayerManager::FlashlightOnSound)
        .field("FlashlightOffSound", &PlayerManager::FlashlightOffSound)
        .field("MyCameraShake", &PlayerManager::MyCameraShake)
        .op("PlayerControllerLock", &PlayerManager::PlayerControllerLock)
        .op("PlayerControllerUnlock", &PlayerManager::PlayerControllerUnlock)
        .op("PlayerMovementLock", &PlayerManager::PlayerMovementLock)
        .op("PlayerMovementUnlock", &PlayerManager::PlayerMovementUnlock)
        .op("PlayerLookControllerLock", &PlayerManager::PlayerLookControllerLock)
        .op("PlayerLookControllerUnlock", &PlayerManager::PlayerLookControllerUnlock)
        .op("PlayerDisable", &PlayerManager::PlayerDisable)
        .op("PlayerActive", &PlayerManager::PlayerActive)
        .op("PlayerStand", &PlayerManager::PlayerStand)
        .op("PlayerCrouch", &PlayerManager::PlayerCrouch)
        .op("FlashlightOn", &PlayerManager::FlashlightOn)
        .op("FlashlightOff", &PlayerManager::FlashlightOff)
        .op("PlayerJump", &PlayerManager::PlayerJump)
        .op("PlayerJoystickSwitch", &PlayerManager::PlayerJoystickSwitch)
        .op("PlayerSetupReload", &PlayerManager::PlayerSetupReload)
        .op("PlayFootstepSound", &PlayerManager::PlayFootstepSound)
        .op("IsPlayerOnNavMesh", &PlayerManager::IsPlayerOnNavMesh)
        .op("IsTargetBelowPlayer", &PlayerManager::IsTargetBelowPlayer);
}

namespace {

// Moves the child under a new parent and then clears its local pose. The order matters: the local
// values are relative to the parent, so they are written after the change. Does nothing if either
// object is null.
void resetUnder(engine::GameObject* child, engine::GameObject* parent) {
    if (!child || !parent) return;
    child->transform().setParent(&parent->transform(), false);
    child->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    child->transform().setLocalPosition(Vec3(0.0f));
    child->transform().setLocalScale(Vec3(1.0f));
}

} // namespace

// --- start --------------------------------------------------------------------------------

void PlayerManager::awake() { Setup(); }
void PlayerManager::start() { Setup(); }

// Runs from both awake and start, so each step has to bear being done twice, and shared state that
// another script changes between the two is reset. The statics outlive a single instance, so a new
// manager has to put health, killed flags and the lantern switch back itself.
void PlayerManager::Setup() {
    MyPlayerManager = this;
    PlayerControllerActive = true;
    PlayerHealth = 100.0f;
    if (engine::UiImage* bar = PlayerHealthImage.get()) bar->setFillAmount(1.0f);
    ResetKilledFlags();
    JohnWakeUpUsed = false;
    FlashlightActive = true;
    // The intensity the light has at this moment becomes the full level that Lights fades up to.
    // It has to be read before a fade changes it; a Setup run halfway through a fade would record
    // the partial value as full.
    if (engine::Light* l = PlayerJoystickFlashlight.get()) PlayerJoystickFlashlightIntensity = l->Intensity;
    if (engine::Light* l = PlayerJoystickLantern.get()) PlayerJoystickLanternIntensity = l->Intensity;
    PlayerBackwardSpeed = 2.0f;
    PlayerForwardMaxSpeed = 3.0f;
    PlayerForwardMinSpeed = 2.0f;
    PlayerCrouchActive = false;
    // The body holds its own copy of the speeds, so the same standing values go to both places.
    if (PlayerBodyController* body = PlayerJoystickController.get()) {
        body->movementSettings.ForwardSpeed = 3.0f;
        body->movementSettings.BackwardSpeed = 2.0f;
        body->movementSettings.StrafeSpeed = 2.0f;
    }
    engine::setActiveIfAlive(PlayerJoystick, true);
    resetUnder(PlayerTools.get(), PlayerTools_Joystick.get());
    TakeReferences();
    engine::setActiveIfAlive(JumpButton, true);
    PlayerControllerUnlock();
    if (PlayerBodyController* body = PlayerJoystickController.get()) body->PlayerControllerActive = true;
    MouseLook::PlayerControllerActive = true;
}

// Publishes this instance's objects through the statics. A missing collider or camera holder
// leaves the previous MyPlayer or MyPlayerCamera in place, and update calls this again for as long
// as either of them is empty.
void PlayerManager::TakeReferences() {
    if (engine::CapsuleCollider* c = PlayerJoystickCollider.get()) MyPlayer = &c->gameObject();
    if (engine::GameObject* holder = PlayerCamera_Joystick.get())
        MyPlayerCamera = holder->getComponentInChildren<engine::Camera>(true);
    MyPlayerNavMeshAddress = PlayerNavMeshAddress;
    MyPlayerMain = PlayerJoystick;
}

void PlayerManager::ResetKilledFlags() {
    MaidKilled = MaidCurseKilled = LoliKilled = KotilKilled = MergedBodiesKilled = QueenOfCursesKilled = false;
}

// --- each frame ---------------------------------------------------------------------------

void PlayerManager::update() {
    bool died = false;
    // Has to come first: it clamps or restores health before HealthDisplay draws it and copies it
    // into the backup. A death skips the display, so the backup keeps the last living value.
    HealthBounds(died);
    if (!died) HealthDisplay();
    // The footstep timer advances only while the body moves. It is not cleared on stopping, so the
    // next walk carries on from the time already gathered.
    if (PlayerBodyController* body = PlayerJoystickController.get(); body && body->PlayerMoving) PlayFootstepSound();
    // While crouched the breathing is left as it is: a sound already playing is neither switched
    // nor stopped.
    if (!PlayerCrouchActive) Breathing();
    // Retries a stand that ApplyPosture had to put off, so the player rises in the first update
    // that finds enough height.
    if (StandWanted && RoomToStand()) PlayerStand();
    Lights();
    if (!MyPlayer || !MyPlayerCamera) TakeReferences();
    FollowCamera();
    NavigationMarker();
}

// Limits health to 100 and handles death. `died` is set for a revival as well as for a real death;
// the caller has to pass it in as false, since it is never cleared here.
void PlayerManager::HealthBounds(bool& died) {
    // Comes before the death test, so even a fatal value is undone: with a backup of 60, a health
    // of -1 goes back to 60 and the player lives. Healing still gets through, because only values
    // below the backup are replaced.
    if (GodMode && PlayerHealth < PlayerHealthBackup) PlayerHealth = PlayerHealthBackup;
    if (PlayerHealth > 100.0f) {
        PlayerHealth = 100.0f;
        return;
    }
    // Exactly zero is still alive; only a negative value goes on to the death handling.
    if (PlayerHealth >= 0.0f) return;
    died = true;
    // The flags are cleared here so that a later death shows only its own causes. Health returns
    // to 100 at once, but the bar waits for the next update, since `died` is already true.
    if (!JohnWakeUpUsed && SettingManager::JohnWakeUpActive) {
        // John's wake-up grants one revival per game.
        ResetKilledFlags();
        PlayerHealth = 100.0f;
        engine::setActiveIfAlive(GameOverPanel, false);
        engine::Time::setTimeScale(1.0f);
        engine::AudioSystem::setMasterVolume(1.0f);
        JohnWakeUpUsed = true;
        return;
    }
    engine::setActiveIfAlive(GameOverPanel, true);
    // The flags do not exclude each other, so several icons can show for one death. Icons whose
    // flag is false are switched off, which clears those left from an earlier death.
    const std::array<std::pair<bool, engine::GameObject*>, 6> icons = {{
        {MaidKilled, MaidKilledIcon.get()},
        {MaidCurseKilled, MaidCurseKilledIcon.get()},
        {LoliKilled, LoliKilledIcon.get()},
        {KotilKilled, KotilKilledIcon.get()},
        {MergedBodiesKilled, MergedBodiesKilledIcon.get()},
        {QueenOfCursesKilled, QueenOfCursesKilledIcon.get()},
    }};
    bool any = false;
    for (const auto& [flag, icon] : icons) {
        if (icon) icon->setActive(flag);
        any = any || flag;
    }
    // A death no enemy had a hand in (a fall, the clock) shows the Queen of Curses.
    if (!any)
        engine::setActiveIfAlive(QueenOfCursesKilledIcon, true);
    // Time and sound stay stopped after this; in this class only the revival branch above sets
    // both back to one. While health stays negative, each update comes through here and sets the
    // same values again.
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
}

// Redraws only when health has changed. The backup is a plain copy of the value last drawn, so the
// exact float comparison is reliable, and the same copy is the floor that GodMode restores to.
void PlayerManager::HealthDisplay() {
    if (PlayerHealth == PlayerHealthBackup) return;
    if (engine::UiImage* bar = PlayerHealthImage.get()) {
        bar->setFillAmount(PlayerHealth / 100.0f);
        // Green starts at 70 inclusive and red covers 30 and below: 70 is green, 69.9 yellow, 30
        // red.
        if (PlayerHealth >= 70.0f) bar->Color = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        else if (PlayerHealth > 30.0f) bar->Color = engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
        else bar->Color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    }
    // The blood is the complement of the bar: at health 40 the bar is filled to 0.4 and the blood
    // has an alpha of 0.6.
    if (engine::UiImage* blood = BloodScreen.get()) blood->Color.a = (100.0f - PlayerHealth) / 100.0f;
    PlayerHealthBackup = PlayerHealth;
}

// Adds a frame's time on each call, so it should be called once per frame; a second call would
// double the pace.
void PlayerManager::PlayFootstepSound() {
    FootstepSoundTimer += engine::Time::deltaTime();
    const float interval = PlayerCrouchActive ? 0.8f : 0.34f;
    // Clearing the timer drops the excess, so steps fall on whole frames: at 60 frames a second
    // the 0.34 s interval is reached on the 21st frame, after 0.35 s.
    if (FootstepSoundTimer >= interval) {
        if (engine::AudioSource* s = FootstepSound.get()) s->Play();
        FootstepSoundTimer = 0.0f;
    }
}

// Picks a breathing sound from the shake magnitude and lets it replace another only after that one
// has run for a second, so a magnitude wavering around a limit does not chop the sounds. Without a
// CameraShake nothing is started or stopped.
void PlayerManager::Breathing() {
    CameraShake* shake = MyCameraShake.get();
    if (!shake) return;
    const float m = shake->Magnitude;
    engine::AudioSource* slow = BreathSlowSound.get();
    engine::AudioSource* normal = BreathNormalSound.get();
    engine::AudioSource* fast = BreathFastSound.get();
    engine::AudioSource* deadly = BreathDeadlySound.get();
    const std::array<engine::AudioSource*, 4> all = {slow, normal, fast, deadly};
    auto playing = [](engine::AudioSource* s) { return s && s->IsPlaying(); };
    auto hasRun = [](engine::AudioSource* s) { return s && s->time() >= 1.0f; };
    const bool silent = !playing(slow) && !playing(normal) && !playing(fast) && !playing(deadly);

    // The upper limit belongs to the lower band: 3.0 is still slow, 3.1 is normal. At 2 or below
    // the band stays null, which means calm.
    engine::AudioSource* band = nullptr;
    if (m > 2.0f && m <= 3.0f) band = slow;
    else if (m > 3.0f && m <= 5.0f) band = normal;
    else if (m > 5.0f && m <= 6.0f) band = fast;
    else if (m > 6.0f) band = deadly;

    if (band || m > 2.0f) {
        // A sound starts only out of silence, so a change of band takes two steps. If the
        // magnitude goes from 2.5 to 4, slow plays on until it has run a second, then it is
        // stopped, and a later update finds silence and starts normal.
        if (silent) {
            if (band) band->Play();
            return;
        }
        bool anotherHasRun = false;
        for (engine::AudioSource* s : all)
            if (s != band && hasRun(s)) anotherHasRun = true;
        // The sound of the wanted band is spared, so it plays on while the others are cut.
        if (anotherHasRun)
            for (engine::AudioSource* s : all)
                if (s && s != band) s->Stop();
        return;
    }
    // m <= 2: the breath calms down once whatever played has run a second.
    bool anyHasRun = false;
    for (engine::AudioSource* s : all) anyHasRun = anyHasRun || hasRun(s);
    if (anyHasRun)
        for (engine::AudioSource* s : all)
            if (s) s->Stop();
}

// Fades both lights towards the switch's state at fixed rates: 10 units of intensity a second for
// the flashlight, 0.05 for the lantern. A lantern with a full level of 0.5 would need ten seconds,
// a flashlight of 2 only a fifth of a second.
void PlayerManager::Lights() {
    const float dt = engine::Time::deltaTime();
    engine::Light* flash = PlayerJoystickFlashlight.get();
    engine::Light* lantern = PlayerJoystickLantern.get();
    FireLight* flashFire = PlayerJoystickFlashlightFirelight.get();
    FireLight* lanternFire = PlayerJoystickLanternFirelight.get();
    if (FlashlightActive) {
        if (flash) {
            // The test includes equality, so the fade goes one step past the recorded level, and
            // the FireLight is enabled in a following update, once the intensity is above it.
            if (flash->Intensity <= PlayerJoystickFlashlightIntensity) flash->Intensity += 10.0f * dt;
            else if (flashFire) flashFire->setEnabled(true);
        }
        if (lantern) {
            if (lantern->Intensity <= PlayerJoystickLanternIntensity) lantern->Intensity += 0.05f * dt;
            else if (lanternFire) lanternFire->setEnabled(true);
        }
    } else {
        if (flashFire) flashFire->setEnabled(false);
        if (lanternFire) lanternFire->setEnabled(false);
        // Clamped because the last step is usually larger than what is left: 0.1 minus a step of
        // 0.16 would otherwise end below zero.
        if (flash && flash->Intensity > 0.0f) flash->Intensity = std::max(0.0f, flash->Intensity - 10.0f * dt);
        if (lantern && lantern->Intensity > 0.0f) lantern->Intensity = std::max(0.0f, lantern->Intensity - 0.05f * dt);
    }
}

void PlayerManager::FollowCamera() {
    engine::GameObject* camera = MyPlayerCamera ? &MyPlayerCamera->gameObject() : nullptr;
    // Worked out before the early return, so PlayerActivity is refreshed even in a frame without a
    // camera.
    PlayerActivity = engine::activeSelfIfAlive(PlayerJoystick) && engine::activeSelfIfAlive(MyPlayer) &&
                     engine::activeSelfIfAlive(camera);
    if (!camera) return;
    // The head takes the camera's position and rotation; the curse tools take the position only
    // and keep their own rotation.
    if (engine::GameObject* head = PlayerHead.get())
        head->transform().setPositionAndRotation(camera->transform().position(), camera->transform().rotation());
    if (engine::GameObject* tools = PlayerCurseTools.get()) tools->transform().setPosition(camera->transform().position());
}

bool PlayerManager::IsPlayerOnNavMesh(Vec3 position) const {
    // Only whether a point exists counts; the point itself is dropped. The position may therefore
    // be up to the reach away from the mesh and still pass.
    return engine::NavMesh::samplePosition(position, kOnNavMeshReach).has_value();
}

bool PlayerManager::IsTargetBelowPlayer(Vec3 position) const {
    engine::CapsuleCollider* c = PlayerJoystickCollider.get();
    // Measured against the collider's transform, not its bottom, and strict: a target at the same
    // height is not below. Without a collider the answer is false.
    return c && position.y < c->transform().position().y;
}

// Places the marker on the mesh beneath the player. When a test fails the marker is not moved, so
// it stays at the last point that passed.
void PlayerManager::NavigationMarker() {
    engine::GameObject* holder = PlayerCamera_Joystick.get();
    engine::GameObject* marker = PlayerNavMeshAddress.get();
    if (!holder || !marker) return;
    const Vec3 eye = holder->transform().position();
    if (!IsPlayerOnNavMesh(eye)) return;
    // The nearest mesh point to the player's feet, not to the eyes: in a 2.8 m room the eyes are
    // nearer the floor above than the one below, whose point would never pass the test below.
    const Vec3 feet = FeetPosition(eye);
    // The reach is wide so that a player in mid-jump or on furniture still gets a point, and the
    // height test then rejects a point at or above the collider's centre.
    if (auto point = engine::NavMesh::samplePosition(feet, kMarkerReach); point && IsTargetBelowPlayer(*point))
        marker->transform().setPosition(*point);
}

// Takes the height from the collider's world bounds, so it follows the capsule as it shrinks and
// grows with the posture. A collider outside the physics world gives the fallback.
Vec3 PlayerManager::FeetPosition(Vec3 fallback) const {
    engine::CapsuleCollider* c = PlayerJoystickCollider.get();
    if (!c || !c->inWorld()) return fallback;
    const Vec3 centre = c->transform().position();
    return Vec3(centre.x, c->bounds().min.y, centre.z);
}

// --- operations ---------------------------------------------------------------------------

void PlayerManager::PlayerControllerLock() {
    // Movement and look have separate flags, and this clears both. They are plain switches, not
    // counters: one unlock undoes any number of locks.
    MouseLook::PlayerControllerActive = false;
    if (PlayerBodyController* body = PlayerJoystickController.get()) body->PlayerControllerActive = false;
    if (CameraShake* shake = MyCameraShake.get()) {
        shake->CameraShakeActive = false;
        // A zero magnitude also sends Breathing into its calm branch, so a standing player's
        // breath dies down during the lock.
        shake->Magnitude = 0.0f;
    }
}

void PlayerManager::PlayerControllerUnlock() {
    MouseLook::PlayerControllerActive = true;
    if (PlayerBodyController* body = PlayerJoystickController.get()) body->PlayerControllerActive = true;
    if (CameraShake* shake = MyCameraShake.get()) {
        shake->CameraShakeActive = true;
        // The shake starts again from zero instead of resuming the strength it had before.
        shake->Magnitude = 0.0f;
    }
}

// Stops the body only; looking around and the camera shake go on.
void PlayerManager::PlayerMovementLock() {
    if (PlayerBodyController* body = PlayerJoystickController.get()) body->PlayerControllerActive = false;
}

void PlayerManager::PlayerMovementUnlock() {
    if (PlayerBodyController* body = PlayerJoystickController.get()) body->PlayerControllerActive = true;
}

// The look flag is static, so this needs no body and leaves movement alone.
void PlayerManager::PlayerLookControllerLock() { MouseLook::PlayerControllerActive = false; }
void PlayerManager::PlayerLookControllerUnlock() { MouseLook::PlayerControllerActive = true; }

void PlayerManager::PlayerDisable() {
    engine::setActiveIfAlive(PlayerJoystick, false);
    engine::setActiveIfAlive(PlayerJoystickUI, false);
    engine::setActiveIfAlive(PlayerJoystickPlayerAction, false);
}

void PlayerManager::PlayerActive() {
    engine::setActiveIfAlive(PlayerJoystick, true);
    engine::setActiveIfAlive(PlayerJoystickUI, true);
    engine::setActiveIfAlive(JumpButton, true);
    engine::setActiveIfAlive(PlayerJoystickPlayerAction, true);
}

// Sweeps a sphere up from the crouched capsule to see whether the standing one would fit. It
// answers true without a usable collider or when not crouched, so ApplyPosture has to ask before
// it changes PlayerCrouchActive.
bool PlayerManager::RoomToStand() const {
    const engine::CapsuleCollider* c = PlayerJoystickCollider.get();
    if (!c || !c->inWorld() || !PlayerCrouchActive) return true;
    // From the crouched capsule's middle up to where the standing one's top will be.
    const engine::Transform& body = c->gameObject().transform();
    // Slightly thinner than the capsule, so a wall the player leans against is not taken for a
    // ceiling.
    const float r = c->radius() * 0.9f;
    const Vec3 from = body.position() + c->center();
    // Crouched, the centre is at 0.1 and the height 0.5, so the bottom is at -0.15 and the
    // standing top at 2.15. With a radius of 0.5, r is 0.45 and the sphere travels 1.6; its upper
    // edge then ends exactly at 2.15.
    const float top = c->center().y - c->height() * 0.5f + kStandingHeight; // above the body's origin
    const float distance = top - c->center().y - r;
    if (distance <= 0.0f) return true;
    const auto hit = engine::Physics::sphereCast(from, r, Vec3(0.0f, 1.0f, 0.0f), distance);
    // The cast starts inside the player's own capsule, so a hit on that one is not an obstacle.
    return !hit || hit->collider == c;
}

void PlayerManager::ApplyPosture(bool crouch) {
    // Under a table or a wall cupboard there is no room to stand up: the player stays crouched
    // and stands once out from under it (the buttons already show the standing posture).
    StandWanted = !crouch && !RoomToStand();
    // Leaves before anything is changed, so speeds, capsule and jump button all stay crouched
    // until update succeeds. A crouch request clears StandWanted and so cancels a waiting stand.
    if (StandWanted) return;
    PlayerCrouchActive = crouch;
    // These have to match the body's settings below, because PlayerSetupReload copies the forward
    // maximum and the backward speed from here into the body.
    PlayerForwardMaxSpeed = crouch ? 1.0f : 3.0f;
    PlayerForwardMinSpeed = crouch ? 0.5f : 2.0f;
    PlayerBackwardSpeed = crouch ? 0.5f : 2.0f;
    if (PlayerBodyController* body = PlayerJoystickController.get()) {
        body->movementSettings.ForwardSpeed = crouch ? 1.0f : 3.0f;
        body->movementSettings.BackwardSpeed = crouch ? 0.5f : 2.0f;
        body->movementSettings.StrafeSpeed = crouch ? 0.5f : 2.0f;
    }
    if (engine::CapsuleCollider* c = PlayerJoystickCollider.get()) {
        // The capsule grows up from the feet: a body that stood up with its new bottom a metre
        // below the floor it stands on would fall through that floor.
        const float bottomBefore = c->center().y - c->height() * 0.5f;
        // The old bottom has to be taken before these two calls, as they move it: from -0.15
        // crouched to -1.15 standing, relative to the body's origin.
        c->setCenter(crouch ? Vec3(0.0f, 0.1f, 0.0f) : Vec3(0.0f));
        c->setHeight(crouch ? 0.5f : kStandingHeight);
        const float lower = bottomBefore - (c->center().y - c->height() * 0.5f);
        // Standing up gives -0.15 minus -1.15, so the body is lifted by 1. Crouching gives -1 and
        // repeating a posture gives 0; neither moves the body.
        if (lower > 0.0f) {
            engine::Transform& body = c->gameObject().transform();
            body.setPosition(body.position() + Vec3(0.0f, lower, 0.0f));
        }
    }
    engine::setActiveIfAlive(JumpButton, !crouch);
}

// May only record the wish: under a low ceiling the player is still crouched when this returns.
void PlayerManager::PlayerStand() { ApplyPosture(false); }
void PlayerManager::PlayerCrouch() { ApplyPosture(true); }

void PlayerManager::FlashlightOn() {
    FlashlightActive = true;
    // Only makes the lights' objects active; the brightness comes from Lights over the following
    // frames.
    if (engine::Light* l = PlayerJoystickFlashlight.get()) l->gameObject().setActive(true);
    if (engine::Light* l = PlayerJoystickLantern.get()) l->gameObject().setActive(true);
    if (engine::ClipPlayer* clip = LanternFlameAnimation.get()) clip->PlayClip("LanternOn");
    if (engine::AudioSource* s = FlashlightOnSound.get()) s->Play();
}

// The light objects stay active, since Lights still has to fade them out, while the clip and the
// sound start at once.
void PlayerManager::FlashlightOff() {
    FlashlightActive = false;
    if (engine::ClipPlayer* clip = LanternFlameAnimation.get()) clip->PlayClip("LanternOff");
    if (engine::AudioSource* s = FlashlightOffSound.get()) s->Play();
}

// Plays the sound only and moves nothing. A jump during a sound still playing does not restart it.
void PlayerManager::PlayerJump() {
    if (engine::AudioSource* s = JumpSound.get(); s && !s->IsPlaying()) s->Play();
}

void PlayerManager::PlayerJoystickSwitch() {
    TakeReferences();
    if (engine::Camera* camera = MyPlayerCamera.get()) {
        const Vec3 e = camera->transform().eulerAngles();
        // Removes the camera's roll and keeps its pitch and yaw.
        camera->transform().setEulerAngles(Vec3(e.x, e.y, 0.0f));
    }
    resetUnder(PlayerTools.get(), PlayerTools_Joystick.get());
}

// Brings the body back to the speeds of the current posture, for use after something else has
// changed them. The strafe speed is not touched, as the manager keeps no copy of it.
void PlayerManager::PlayerSetupReload() {
    if (PlayerBodyController* body = PlayerJoystickController.get()) {
        body->movementSettings.ForwardSpeed = PlayerForwardMaxSpeed;
        body->movementSettings.BackwardSpeed = PlayerBackwardSpeed;
    }
}

} // namespace game
