#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. The world pose is
// derived lazily and cached; changing a transform marks it and its descendants stale.
class Transform final : public Component {
    MM_COMPONENT(Transform, Component)

public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    Transform* find(std::string_view path) const; // child path "A/B/C"
    int siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;

    // Re-parent. With keepWorldPose the object stays where it is in the world.
    void setParent(Transform* parent, bool keepWorldPose = true);
    void detachChildren();

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;  // 0..360 each
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const; // +Z of this object in world space
    Vec3 right() const;   // +X
    Vec3 up() const;      // +Y
    void setForward(const Vec3& direction);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformDirection(const Vec3& world) const;

    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

    // Bumped on every change of this transform's world pose (physics bodies follow teleports).
    uint64_t poseVersion() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();
    void updateWorld() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
};

} // namespace engine
