#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere. Designer field: Radius (metres, before the object's largest scale axis).
class SphereCollider final : public Collider {
    MM_COMPONENT(SphereCollider, Collider)

public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
