/*
 * Free functions from which the horror events build their update tables. EventTimer decides
 * whether an event does anything this frame; on true the caller compares the count with its own
 * bounds and calls the pull, release, sound or damage steps. The count and flags live in the
 * caller and come in by reference, while the camera, the look lock, health and the attack flag are
 * reached through statics. A look lock lasts until CameraRelease or UnlockLook is called, as
 * nothing else here undoes it.
 */
#include "game/horror/HorrorActionFrame.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game::horror {

// An attack freezes the count only while the player is inside, and the result is still true then,
// so the event's steps keep running at a fixed count. With reset 3, leaving at 2.9 zeroes the
// count, while leaving at 3.0 lets it run on.
bool EventTimer(float& timer, bool inside, float reset, float dt) {
    if (inside) {
        if (!MaidSystem::MaidAttacking) timer += dt;
        return true;
    }
    if (timer < reset) {
        timer = 0.0f;
        return false;
    }
    timer += dt;
    return true;
}

void TurnAndZoom(const engine::Vec3& point, float fovFloor, float zoomRate, float dt) {
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    const engine::Vec3 to = point - t.position();
    // Standing on the point itself there is no way to look at it; keep the rotation.
    if (engine::mathf::sqrMagnitude(to) > 1e-10f)
        t.setRotation(engine::mathf::qslerp(t.rotation(), engine::mathf::lookRotation(to),
                                            std::min(kPullTurnRate * dt, 1.0f)));
    // The floor is tested before the step, so the view can end up to one step below it: floor 30,
    // rate 10 and dt 0.02 go from 30 to 29.8 and stop.
    if (camera->FieldOfView >= fovFloor) camera->FieldOfView -= zoomRate * dt;
}

void CameraPull(PlayerManager* lockThrough, const engine::GameObject* target, float fovFloor, float zoomRate,
                float dt) {
    // The lock is taken even during an attack or without a target; only the turn and zoom are
    // skipped.
    if (lockThrough) lockThrough->PlayerLookControllerLock();
    if (MaidSystem::MaidAttacking || !target) return;
    TurnAndZoom(target->transform().position(), fovFloor, zoomRate, dt);
}

void LockLook() {
    if (PlayerManager* player = PlayerManager::MyPlayerManager.get()) player->PlayerLookControllerLock();
}

void UnlockLook() {
    if (PlayerManager* player = PlayerManager::MyPlayerManager.get()) player->PlayerLookControllerUnlock();
}

void CameraRelease() {
    if (engine::Camera* camera = PlayerManager::MyPlayerCamera.get()) camera->FieldOfView = kReleasedFieldOfView;
    UnlockLook();
}

void FaceCamera(engine::GameObject* object) {
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!object || !camera) return;
    const engine::Vec3 to = camera->transform().position() - object->transform().position();
    if (engine::mathf::sqrMagnitude(to) > 1e-10f) object->transform().lookAt(camera->transform().position());
}

bool IsPlayer(const engine::Collider& other) { return other.gameObject().compareTag("Player"); }

void PlayIfNotPlaying(engine::AudioSource* source) {
    if (source && !source->IsPlaying()) source->Play();
}

void StopIfAlive(engine::AudioSource* source) {
    if (source) source->Stop();
}

void StartClipOnce(engine::ClipPlayer* clip, bool& started) {
    if (started) return;
    if (clip) clip->Play();
    started = true;
}

void RemoveBehaviour(engine::Component& self) {
    if (engine::Scene* scene = self.scene()) scene->destroy(&self);
}

void DestroyIfAlive(engine::GameObject* object) {
    if (object) object->scene().destroy(object);
}

float DamageRate(const std::string& playMode) {
    if (playMode == "Easy") return 0.7f;
    if (playMode == "Normal") return 1.0f;
    if (playMode == "Hard") return 2.0f;
    if (playMode == "Deadly") return 3.0f;
    return 1.0f;
}

void DamageStep(float dt) { PlayerManager::PlayerHealth -= DamageRate(GameManager::PlayMode) * dt; }

bool ShakeStep(engine::GameObject* shaken, const engine::Vec3& originalPos, float& shakeDuration,
               float shakeAmount, float decreaseFactor, float dt) {
    if (shakeDuration > 0.0f) {
        // Each offset starts from the rest position, in local space, so the shakes cannot add up
        // to a drift.
        if (shaken) shaken->transform().setLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= dt * decreaseFactor;
        return true;
    }
    shakeDuration = 0.0f;
    if (shaken) shaken->transform().setLocalPosition(originalPos);
    return false;
}

} // namespace game::horror
