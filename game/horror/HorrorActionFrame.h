#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Types.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Collider;
class Component;
} // namespace engine

namespace game {
class PlayerManager;
}

// What every timed horror event shares: the event timer, the camera pull toward a point of the
// event, the camera release, and the small steps the event tables repeat. The events declare
// their own fields; these work on them.
namespace game::horror {

// How fast a pull turns the camera: the slerp fraction per second of frame time (at most 1).
inline constexpr float kPullTurnRate = 10.0f;
// The field of view a release gives back, degrees.
inline constexpr float kReleasedFieldOfView = 60.0f;

// The timer's base step with reset threshold `reset`: while the player counts as inside and no
// enemy attacks, the count grows; outside, a count below `reset` is thrown away (false: the
// event does nothing else this frame) and a committed one keeps growing.
bool EventTimer(float& timer, bool inside, float reset, float dt);

// Locks the look through `lockThrough` (nothing when it is unset), then, unless an enemy
// attacks, turns the player camera toward `target` and narrows its view by `zoomRate` degrees
// per second while it is at least `fovFloor`.
void CameraPull(PlayerManager* lockThrough, const engine::GameObject* target, float fovFloor, float zoomRate,
                float dt);
// The look part of the pull alone (no lock, no attack test): turn toward the point and zoom.
void TurnAndZoom(const engine::Vec3& point, float fovFloor, float zoomRate, float dt);
// Gives the view back: 60 degrees and the look unlocked on the scene's player manager.
void CameraRelease();
// The look lock on the scene's player manager (events that have no manager of their own).
void LockLook();
void UnlockLook();

// Turns `object` so that its forward axis points at the player camera.
void FaceCamera(engine::GameObject* object);
bool IsPlayer(const engine::Collider& other);
void PlayIfNotPlaying(engine::AudioSource* source);
void StopIfAlive(engine::AudioSource* source);
// Plays the clip player's default clip the first time only (`started` remembers it).
void StartClipOnce(engine::ClipPlayer* clip, bool& started);
// The event has ended: its behaviour leaves the object (which stays in the scene) at the end
// of the frame.
void RemoveBehaviour(engine::Component& self);
// Queues a scene object for destruction; a missing one is skipped.
void DestroyIfAlive(engine::GameObject* object);

// Health points per second an apparition takes while it shows, by difficulty.
float DamageRate(const std::string& playMode);
// PlayerManager.PlayerHealth -= the rate of the current difficulty x dt.
void DamageStep(float dt);

// The apparitions' shake of `shaken` about its rest position: true while it shook this frame
// (the caller then does its look work); once the duration has run out the object is put back.
bool ShakeStep(engine::GameObject* shaken, const engine::Vec3& originalPos, float& shakeDuration,
               float shakeAmount, float decreaseFactor, float dt);

} // namespace game::horror
