/*
 * Turns the player's body, camera and action panel into plain answers for the bot: positions,
 * angles, offers and line-of-sight tests. The eye position is the root of much of it: the feet are
 * worked out down from it, and aiming angles and sight lines start at it. Offers are read from
 * what PlayerActionSystem currently holds, while the ray queries ask physics afresh on each call.
 * With no player or camera the getters fall back to neutral values instead of failing, so
 * present() is what tells a real answer from a fallback.
 */
#include "game/bot/BotSenses.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerActionSystem.h"
#include "game/player/PlayerManager.h"

namespace game {
namespace {

engine::Camera* camera() { return PlayerManager::MyPlayerCamera.get(); }
engine::GameObject* playerBody() { return PlayerManager::MyPlayerMain.get(); }

PlayerActionSystem* aimSystem() {
    static engine::Handle<PlayerActionSystem> cached;
    // The handle tests false once its object is gone, so the next call looks in the scene that is
    // active by then. While none exists, each call searches again.
    if (!cached) {
        engine::Scene* s = engine::SceneManager::activeScene();
        cached = s ? s->findObjectOfType<PlayerActionSystem>() : nullptr;
    }
    return cached.get();
}

} // namespace

bool BotSenses::present() { return playerBody() && camera(); }

engine::Vec3 BotSenses::body() {
    engine::GameObject* b = playerBody();
    return b ? b->transform().position() : engine::Vec3(0.0f);
}

engine::Vec3 BotSenses::eye() {
    engine::Camera* c = camera();
    return c ? c->transform().position() : body();
}

bool BotSenses::crouching() {
    PlayerManager* p = PlayerManager::MyPlayerManager.get();
    return p && p->PlayerCrouchActive;
}

engine::Vec3 BotSenses::feet() {
    // The eyes stand a fixed height over the feet in either posture.
    const engine::Vec3 below = eye() - engine::Vec3(0.0f, crouching() ? kCrouchEyeHeight : kEyeHeight, 0.0f);
    // Snapping to the mesh within 0.6 m gives path planning a start it can use. With upright eyes
    // at y = 1.75 the probe sits at y = 0.
    if (auto p = engine::NavMesh::samplePosition(below, 0.6f)) return *p;
    return below;
}

float BotSenses::yaw() {
    engine::GameObject* b = playerBody();
    if (!b) return 0.0f;
    const engine::Vec3 f = b->transform().forward();
    // x goes first in atan2 so that +Z gives 0 and +X gives 90; the result lies in -180..180.
    return glm::degrees(std::atan2(f.x, f.z));
}

float BotSenses::pitch() {
    engine::Camera* c = camera();
    if (!c) return 0.0f;
    const engine::Vec3 f = c->transform().forward();
    // The clamp keeps a rounded 1.0000001 from turning asin into NaN. A forward y of 0.5 gives
    // -30, which is looking up.
    return glm::degrees(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
}

engine::Vec2 BotSenses::anglesTo(const engine::Vec3& point) {
    const engine::Vec3 d = point - eye();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point at the eyes has no direction, so the present view is returned and a turn toward it
    // moves nothing.
    if (flat < 1e-4f && std::abs(d.y) < 1e-4f) return {yaw(), pitch()};
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(-std::atan2(d.y, flat))};
}

float BotSenses::health() { return PlayerManager::PlayerHealth; }

engine::GameObject* BotSenses::offeredDoor() { return PlayerActionSystem::MyDoor.get(); }

engine::GameObject* BotSenses::offeredItem() {
    if (engine::GameObject* o = PlayerActionSystem::MyBookOfCursesTool.get()) return o;
    return PlayerActionSystem::MyHeal.get();
}

bool BotSenses::offersSafe() {
    PlayerActionSystem* aim = aimSystem();
    engine::GameObject* o = aim ? aim->selection.get() : nullptr;
    return o && o->compareTag("Safe Box") && aim->hit.has_value();
}

engine::GameObject* BotSenses::offeredHidingPlace() {
    if (engine::GameObject* o = PlayerActionSystem::MyWardrobe.get()) return o;
    return PlayerActionSystem::MyBed.get();
}

engine::GameObject* BotSenses::underCrosshair(float reach) {
    PlayerActionSystem* aim = aimSystem();
    if (!aim) return nullptr;
    const auto ray = aim->AimRay();
    if (!ray) return nullptr;
    const auto hit = engine::Physics::raycast(ray->origin, ray->direction, reach);
    return hit ? hit->gameObject : nullptr;
}

engine::GameObject* BotSenses::firstBetween(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    // Written as a negation so that a NaN length is refused too, along with the near-zero one that
    // would spoil the division below.
    if (!(length > 1e-4f)) return nullptr;
    const auto hit = engine::Physics::raycast(from, d / length, length);
    return hit ? hit->gameObject : nullptr;
}

bool BotSenses::within(const engine::GameObject* o, const engine::GameObject* ancestor) {
    if (!ancestor) return false;
    // The walk starts at the object itself, so an object counts as within itself; a null one falls
    // through to false.
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool BotSenses::sees(const engine::Vec3& point, const engine::GameObject* allowed) {
    const engine::Vec3 from = eye();
    const engine::Vec3 d = point - from;
    const float length = glm::length(d);
    if (!(length > 1e-4f)) return true;
    const auto hit = engine::Physics::raycast(from, d / length, length);
    // On a 2 m line, a hit 0.08 m short still counts as reaching the point, since it lies within
    // kNearEnough. A hit 0.5 m short blocks the view unless it belongs to the allowed object.
    if (!hit || hit->distance >= length - 0.03f || glm::length(hit->point - point) < kNearEnough) return true;
    return allowed && within(hit->gameObject, allowed);
}

engine::Vec3 BotSenses::centreOf(engine::GameObject& o) {
    // A collider that is not in the physics world is passed over, and the transform's position
    // stands in for its box.
    if (auto* c = o.getComponent<engine::Collider>(); c && c->inWorld()) return c->bounds().center();
    return o.transform().position();
}

} // namespace game
