#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with hemispherical ends along one local axis. Designer fields:
// Radius (metres), Height (metres, end to end including the caps; never less than 2 × Radius),
// Direction (0 = X, 1 = Y, 2 = Z). The axis's scale applies to the height, the larger of the
// other two to the radius. Centre and height change at run time (the player crouches).
class CapsuleCollider final : public Collider {
    MM_COMPONENT(CapsuleCollider, Collider)

public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;

private:
    void setDirectionField(int axis); // designer data: a bad axis fails the load

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
