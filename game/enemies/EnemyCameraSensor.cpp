/*
 * Runs the sight test each frame and turns its answer into the PlayerAlert output. A sighting
 * raises the alert and zeroes the timer; frames without one count the timer up until the alert
 * drops. InView carries over between frames, because some frames give no new answer.
 */
#include "game/enemies/EnemyCameraSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerActionSystem.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(EnemyCameraSensor)
void EnemyCameraSensor::reflect(engine::TypeBuilder<EnemyCameraSensor>& t) {
    t.field("MyPlayer", &EnemyCameraSensor::MyPlayer)
        .field("CoolDown", &EnemyCameraSensor::CoolDown)
        .field("CoolDownTimer", &EnemyCameraSensor::CoolDownTimer)
        .field("PlayerAlert", &EnemyCameraSensor::PlayerAlert)
        .field("InView", &EnemyCameraSensor::InView)
        .field("maxDetectionDistance", &EnemyCameraSensor::maxDetectionDistance)
        .field("detectionAngle", &EnemyCameraSensor::detectionAngle)
        .field("detectionLayerMask", &EnemyCameraSensor::detectionLayerMask);
}

void EnemyCameraSensor::start() {
    CoolDownTimer = 0.0f;
    PlayerAlert = false;
    InView = false;
}

void EnemyCameraSensor::LineOfSight() {
    engine::GameObject* player = MyPlayer.get();
    // Without a player object InView also keeps its last answer.
    if (!player) return;
    const engine::Vec3 eye = transform().position();
    const engine::Vec3 d = player->transform().position() - eye;
    // Outside the cone nothing is tested: InView keeps its last answer.
    if (engine::mathf::angle(transform().forward(), d) >= detectionAngle / 2.0f) return;
    // The nearest hit decides: a wall in front of the player, or no hit within
    // maxDetectionDistance, clears InView.
    const auto hit = engine::Physics::raycast(eye, d, maxDetectionDistance, detectionLayerMask);
    InView = hit && hit->gameObject->compareTag("Player");
}

void EnemyCameraSensor::update() {
    LineOfSight();
    // The lantern on while the player looks straight at the maid gives every sensor away.
    if (InView || (PlayerManager::FlashlightActive && PlayerActionSystem::MaidCameraSensor)) {
        PlayerAlert = true;
        CoolDownTimer = 0.0f;
        return;
    }
    CoolDownTimer += engine::Time::deltaTime();
    // With CoolDown at 2, a sighting that ends at second 10 leaves the alert on until about second
    // 12.
    if (CoolDownTimer >= CoolDown) {
        PlayerAlert = false;
        CoolDownTimer = 0.0f;
    }
}

} // namespace game
