/*
 * Turns a press on the screen during the maid's attack into blood on the body it hits. The press
 * becomes a camera ray, and a hit tagged Maid or Enemy goes to Strike, which places a spray at the
 * point and a mark on the nearest body part, both made by Copy from prefabs. Sprays are listed
 * with their removal time, and update goes through that list before anything else; marks are not
 * listed.
 */
#include "game/player/PlayerAttackEffect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"

namespace game {

namespace m = engine::mathf;
using engine::Vec3;

MM_REGISTER_TYPE(PlayerAttackEffect)
void PlayerAttackEffect::reflect(engine::TypeBuilder<PlayerAttackEffect>& t) {
    t.field("InfiniteDecal", &PlayerAttackEffect::InfiniteDecal)
        .field("DirLight", &PlayerAttackEffect::DirLight)
        .field("isVR", &PlayerAttackEffect::isVR)
        .field("BloodAttach", &PlayerAttackEffect::BloodAttach)
        .field("BloodFX", &PlayerAttackEffect::BloodFX)
        .field("direction", &PlayerAttackEffect::direction)
        .field("effectIdx", &PlayerAttackEffect::effectIdx);
}

void PlayerAttackEffect::update() {
    // Stands before the early returns so that sprays left by a finished attack still run out.
    RemoveOldSprays();
    if (!MaidSystem::MaidAttacking) return;
    engine::UiModule* ui = engine::UiModule::current();
    const auto down = ui ? ui->pointers().firstDownThisFrame() : std::nullopt;
    if (!down) return;
    const engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!camera) return;
    const engine::Ray ray = camera->screenPointToRay(*down);
    const auto hit = engine::Physics::raycast(ray.origin, ray.direction);
    if (!hit || !hit->gameObject) return;
    if (!hit->gameObject->compareTag("Maid") && !hit->gameObject->compareTag("Enemy")) return;
    Strike(hit->point, hit->normal, *hit->gameObject);
}

void PlayerAttackEffect::Strike(const Vec3& point, const Vec3& normal, engine::GameObject& hitObject) {
    // The spray: turned about the vertical to spray along the surface's normal.
    const float a = glm::degrees(std::atan2(normal.x, normal.z));
    // Brings the index back after the last template: with three of them it runs 0, 1, 2, and 3
    // becomes 0 again. It also catches a negative or too large value loaded from the scene.
    if (effectIdx < 0 || static_cast<std::size_t>(effectIdx) >= BloodFX.size()) effectIdx = 0;
    if (!BloodFX.empty()) {
        if (engine::GameObject* spray = Copy(BloodFX[static_cast<std::size_t>(effectIdx)])) {
            spray->transform().setPosition(point);
            // A normal along +z gives a = 0 and a yaw of 270; a normal along +x gives a = 90 and a
            // yaw of 360, the same as 0.
            spray->transform().setRotation(m::euler(0.0f, a + 180.0f + 90.0f, 0.0f));
            if (engine::BloodEffect* fx = spray->getComponent<engine::BloodEffect>())
                fx->setLightIntensityMultiplier(DirLight ? DirLight->Intensity : 1.0f);
            // With InfiniteDecal set the spray is never listed, so RemoveOldSprays leaves it
            // alone.
            if (!InfiniteDecal) sprays_.push_back({spray, engine::Time::time() + kSprayLife});
        }
        // Moves on even when the copy failed, so one bad template does not hold up the others.
        ++effectIdx;
    }
    // The mark, stuck to the nearest part of the body so that it moves with it.
    engine::Transform* top = &hitObject.transform();
    while (top->parent()) top = top->parent();
    // The search starts at the top of the hierarchy because the object that was hit may be a
    // single part, and a nearer one may lie on another branch.
    engine::GameObject* part = GetNearestObject(&top->gameObject(), point);
    if (!part) return;
    engine::GameObject* mark = Copy(BloodAttach);
    if (!mark) return;
    engine::Transform& t = mark->transform();
    t.setPosition(point);
    t.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // One random factor for all three axes, so the mark keeps its proportions.
    t.setLocalScale(Vec3(1.0f) * engine::Random::range(1.0f, 3.0f));
    t.lookAt(point + normal, direction);
    t.rotate(Vec3(90.0f, 0.0f, 0.0f));
    // The pose is set from the world hit point and normal while the mark has no parent, so
    // attaching it comes last.
    t.setParent(&part->transform(), true);
}

// No active scene or an empty name gives null without a log line; only a failed instantiation is
// logged.
engine::GameObject* PlayerAttackEffect::Copy(const std::string& prefab) const {
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene || prefab.empty()) return nullptr;
    std::string error;
    engine::GameObject* copy = engine::SceneLoader::instantiate(*scene, prefab, nullptr, error);
    if (!copy) engine::Log::warning("PlayerAttackEffect on " + gameObject().path() + ": " + error);
    return copy;
}

void PlayerAttackEffect::RemoveOldSprays() {
    if (sprays_.empty()) return;
    const double now = engine::Time::time();
    // Entries whose object has already gone are dropped without a destroy. A spray made at time
    // 100 goes in the first update at 120 or later.
    std::erase_if(sprays_, [&](const Spray& s) {
        engine::GameObject* o = s.object.get();
        if (!o) return true;
        if (now < s.removeAt) return false;
        o->scene().destroy(o);
        return true;
    });
}

engine::GameObject* PlayerAttackEffect::GetNearestObject(engine::GameObject* hit, Vec3 hitPos) {
    if (!hit) return nullptr;
    engine::GameObject* nearest = nullptr;
    float best = kNearest;
    // Depth first over the hierarchy, the object itself included.
    std::vector<engine::Transform*> stack{&hit->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        const float d = m::distance(t->position(), hitPos);
        // The strict comparison keeps the first of two equally near objects and rules out one at
        // exactly kNearest. Distances run to each object's position, not to its surface.
        if (d < best) {
            best = d;
            nearest = &t->gameObject();
        }
        for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    return nearest;
}

float PlayerAttackEffect::CalculateAngle(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    // Points closer than about a millionth of a unit give no usable direction, and normalizing a
    // zero vector would divide by zero.
    if (glm::dot(d, d) < 1e-12f) return 0.0f;
    // The turn from up (0, 1, 0) onto d, read back as Euler angles: its z.
    const engine::Quat q = m::fromToRotation(Vec3(0.0f, 1.0f, 0.0f), glm::normalize(d));
    // For a difference along +x the turn from up is -90 degrees about z, which reads as 270.
    return m::eulerAngles(q).z;
}

} // namespace game
