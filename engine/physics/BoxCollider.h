#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box. Designer field: Size (vec3, metres, full edge lengths before the object's scale).
class BoxCollider final : public Collider {
    MM_COMPONENT(BoxCollider, Collider)

public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;

private:
    Vec3 size_{1.0f};
};

} // namespace engine
