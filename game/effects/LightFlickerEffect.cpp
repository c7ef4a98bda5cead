/*
 * Each update passes a chain of early exits: sensor off, no enemy known, enemy too far, no light
 * to drive. Only when none applies is a new random brightness drawn and smoothed. RestoreBackup
 * records that the steady brightness may have been disturbed, so that it is written back when the
 * enemy leaves.
 */
#include "game/effects/LightFlickerEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/effects/FlickerSmoothing.h"

#include <glm/geometric.hpp>

namespace game {

MM_REGISTER_TYPE(LightFlickerEffect)
void LightFlickerEffect::reflect(engine::TypeBuilder<LightFlickerEffect>& t) {
    using L = LightFlickerEffect;
    t.field("MyLight", &L::MyLight)
        .field("RestoreBackup", &L::RestoreBackup)
        .field("IntensityBackup", &L::IntensityBackup)
        .field("light", &L::light)
        .field("minIntensity", &L::minIntensity)
        .field("maxIntensity", &L::maxIntensity)
        .field("smoothing", &L::smoothing)
        .field("lastSum", &L::lastSum)
        .field("Enemy", &L::Enemy)
        .field("EnemyTag", &L::EnemyTag)
        .field("EnemySensor", &L::EnemySensor)
        .field("EnemyDistanceAlarm", &L::EnemyDistanceAlarm);
}

void LightFlickerEffect::start() {
    MyLight = gameObject().getComponent<engine::Light>();
    if (engine::Light* own = MyLight.get()) IntensityBackup = own->Intensity;
    RestoreBackup = true;
    smoothQueue.clear();
    lastSum = 0.0f;
    if (!light) light = MyLight;
    // This first lookup uses a fixed tag; EnemyTag comes into play in update() when no enemy is
    // held.
    if (engine::Scene* s = scene())
        if (engine::GameObject* enemy = s->findWithTag("Enemy")) Enemy = enemy;
}

void LightFlickerEffect::update() {
    engine::Light* steady = MyLight.get();
    if (!EnemySensor) {
        if (RestoreBackup && steady) steady->Intensity = IntensityBackup;
        return;
    }
    engine::GameObject* enemy = Enemy.get();
    // An enemy found here is first measured on the next update. If none is found, the search is
    // repeated every frame while the sensor is on.
    if (!enemy) {
        if (engine::Scene* s = scene()) Enemy = s->findWithTag(EnemyTag);
        return;
    }
    const float d = glm::distance(enemy->transform().position(), transform().position());
    if (d > EnemyDistanceAlarm) {
        // The flag is cleared after one write, so while the enemy stays away this code leaves the
        // brightness alone; the next flicker arms it again.
        if (RestoreBackup) {
            if (steady) steady->Intensity = IntensityBackup;
            RestoreBackup = false;
        }
        return;
    }
    engine::Light* flickering = light.get();
    if (!flickering) return;
    FlickerSmoothing::trim(smoothQueue, lastSum, smoothing, FlickerSmoothing::Keep::WindowPlusOne);
    const float sample = engine::Random::range(minIntensity, maxIntensity);
    // The window follows the distance until it has once reached 30; it takes effect at the next trim.
    if (smoothing < 30) smoothing = static_cast<int>(d);
    // The cast drops the fraction: an enemy at 4.7 units gives a window of 4, so up to 5 samples
    // are averaged from the next frame. Below 1 unit the window is 0 and the brightness is the
    // bare random sample.
    flickering->Intensity = FlickerSmoothing::add(smoothQueue, lastSum, sample);
    RestoreBackup = true;
}

} // namespace game
