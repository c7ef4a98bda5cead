#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

namespace engine {
class GameObject;
}

namespace game {

// While the maid attacks, a tap on the screen that reaches her (or another enemy) sprays blood
// where it hit and leaves a blood mark stuck to the nearest part of her body, which moves with
// it. Only the picture changes: the fight itself is the maid's. The templates are prefabs
// (content/prefabs): the sprays, used in turn, and the mark.
class PlayerAttackEffect : public engine::Behaviour {
    MM_COMPONENT(PlayerAttackEffect, engine::Behaviour)

public:
    bool InfiniteDecal = false;           // keep the sprays; otherwise each goes after kSprayLife
    engine::Handle<engine::Light> DirLight; // its intensity is each spray's light multiplier
    bool isVR = true;                     // not read
    std::string BloodAttach;              // prefab: the mark that sticks to the body
    std::vector<std::string> BloodFX;     // prefabs: the sprays, used in turn
    engine::Vec3 direction{0.0f, 1.0f, 0.0f}; // up direction for aiming the mark
    std::int32_t effectIdx = 0;           // next spray

    static constexpr float kSprayLife = 20.0f; // s
    static constexpr float kNearest = 100.0f;  // units: body parts farther than this never count

    void update() override;

    // Among `hit` and all its descendants, the object whose position is nearest `hitPos`, counting
    // only those closer than kNearest; null when none is.
    static engine::GameObject* GetNearestObject(engine::GameObject* hit, engine::Vec3 hitPos);
    // The z Euler angle (degrees, 0..360) of the rotation that turns the up direction into
    // `to` - `from`.
    static float CalculateAngle(engine::Vec3 from, engine::Vec3 to);

private:
    struct Spray {
        engine::Handle<engine::GameObject> object;
        double removeAt = 0.0; // game time
    };
    // A copy of a template prefab in the active scene; null (logged) when it cannot be made.
    engine::GameObject* Copy(const std::string& prefab) const;
    void Strike(const engine::Vec3& point, const engine::Vec3& normal, engine::GameObject& hitObject);
    void RemoveOldSprays();

    std::vector<Spray> sprays_;
};

} // namespace game
