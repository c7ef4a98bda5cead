/*
 * Sways the camera from a coroutine and keeps the strength of the sway. onEnable arms a flag that
 * update spends to start one run once start has set CameraShakeActive; PlayShake can start
 * another. Meanwhile update moves Magnitude by the joystick, and Shake reads it each frame, so a
 * change acts in the middle of a run.
 */
#include "game/player/CameraShake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerManager.h"

namespace game {

namespace m = engine::mathf;
using engine::Vec3;

MM_REGISTER_TYPE(CameraShake)
void CameraShake::reflect(engine::TypeBuilder<CameraShake>& t) {
    t.field("MyPlayerManager", &CameraShake::MyPlayerManager)
        .field("MyJoystick", &CameraShake::MyJoystick)
        .field("ShakeCurve", &CameraShake::ShakeCurve)
        .field("CameraShakeActive", &CameraShake::CameraShakeActive)
        .field("Duration", &CameraShake::Duration)
        .field("Speed", &CameraShake::Speed)
        .field("Magnitude", &CameraShake::Magnitude)
        .field("DistanceForce", &CameraShake::DistanceForce)
        .field("RotationDamper", &CameraShake::RotationDamper)
        .field("IsEnabled", &CameraShake::IsEnabled)
        .op("PlayShake", &CameraShake::PlayShake);
}

void CameraShake::start() {
    Magnitude = 1.0f;
    CameraShakeActive = true;
}

void CameraShake::onEnable() {
    isPlaying = true;
    canUpdate = true;
}

void CameraShake::update() {
    if (!CameraShakeActive) return;
    if (isPlaying && IsEnabled) {
        isPlaying = false;
        PlayShake();
    }
    engine::FloatingJoystick* joystick = MyJoystick.get();
    const engine::Vec2 direction = joystick ? joystick->Direction : engine::Vec2(0.0f);
    const float dt = engine::Time::deltaTime();
    if (direction == engine::Vec2(0.0f, 0.0f)) {
        // Falling from 3 to 1 takes about 1.7 s.
        if (Magnitude > 1.0f) Magnitude -= 1.2f * dt;
    } else {
        PlayerManager* manager = MyPlayerManager.get();
        const float ceiling = manager ? manager->PlayerForwardMaxSpeed : 3.0f;
        // Tested before adding, so it may end one step above the ceiling.
        if (Magnitude <= ceiling) Magnitude += dt;
    }
}

void CameraShake::PlayShake() {
    // Two runs at once would both write the view, each taking the other's change for a turn of the
    // player.
    if (shake_) stopRoutine(shake_);
    shake_ = startRoutine(Shake());
}

engine::Routine CameraShake::Shake() {
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!camera) co_return;
    engine::Transform& view = camera->transform();
    Vec3 base = view.eulerAngles();
    float elapsed = 0.0f;
    float phase = 0.0f;
    // Holds the offset last written, which the comparison in the loop depends on.
    Vec3 offset(0.0f);
    const float seed = engine::Random::range(-1000.0f, 1000.0f);
    // Measured once per run: at distance 25 with DistanceForce 100 the factor is 0.75, and from
    // 100 on it is 0.
    const float distanceFactor =
        1.0f - m::clamp(glm::distance(transform().position(), view.position()) / DistanceForce, 0.0f, 1.0f);
    while (elapsed < Duration && canUpdate) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float p = elapsed / Duration;
        const float k = ShakeCurve.evaluate(p) * distanceFactor;
        // Sums the curve rather than time, so the swing slows as k falls.
        phase += k * dt;
        const float s = seed + p * Speed / 10.0f;
        const float nx = m::perlinNoise(s + 1000.0f, s + 1000.0f);
        const float ny = m::perlinNoise(s, 0.0f);
        // The player turned since the last sway step: sway around the new view.
        if (!m::quaternionsEqual(view.rotation(), m::euler(base + offset))) base = view.eulerAngles();
        const float a = Magnitude * k * std::sin(phase * Speed);
        // 0.5 and 0.3 shift the centre: with both noises 0.5, a = 1 and RotationDamper 2, the
        // offset is 1 degree about X and 0.6 about Y.
        offset = Vec3((2.0f * nx - 1.0f + 0.5f) * a * RotationDamper, (2.0f * ny - 1.0f + 0.3f) * a * RotationDamper, 0.0f);
        view.setRotation(m::euler(base + offset));
        co_await engine::nextFrame();
    }
    shake_ = 0;
}

} // namespace game
