/*
 * Maintains the parent and child links of scene objects and converts poses between local and world
 * space. Only the local position, rotation and scale are stored as truth; world setters convert
 * into them through the parent. Each change calls markDirty(), and the next read of a world value
 * rebuilds the cached matrix and rotation through updateWorld(), pulling the parents up to date
 * first. Code that writes a local field directly must therefore call markDirty() afterwards, as
 * setParent() does.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace engine {

MM_REGISTER_TYPE(Transform)
void Transform::reflect(TypeBuilder<Transform>& t) {
    t.property<Vec3>("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property<Vec3>("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property<Vec3>("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property<Vec3>("position", &Transform::position, &Transform::setPosition)
        .property<Vec3>("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);
}

// Takes one name per round: "A/B" looks for A among the children, then for B among A's. The first
// child with a matching name wins and there is no backtracking to a later namesake. An empty path
// returns this transform, a missing name null.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// For a root this is the place in the scene's root list, or -1 if it is not listed there.
int Transform::siblingIndex() const {
    if (!parent_) {
        const auto& roots = gameObject().scene().roots();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// A transform counts as its own child here, which is how setParent() also refuses to parent an
// object to itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        Log::error("Cannot parent " + gameObject().path() + " under its own descendant");
        return;
    }
    // The world pose has to be read before the links change, because afterwards it would be
    // computed through the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    GameObject* oldParent = parent_ ? &parent_->gameObject() : nullptr;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const Vec3 ps = parent_->lossyScale();
            // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
            // gives local 3. An axis where the parent's scale is 0 gets 0 instead of a division by
            // zero.
            localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values were kept, since the same local pose means another world
    // pose under the new parent.
    markDirty();
    gameObject().updateActiveInHierarchy();
    gameObject().scene().onParentChanged(gameObject(), oldParent);
}

void Transform::detachChildren() {
    // Iterates over a copy because setParent() erases each child from children_.
    auto copy = children_;
    for (Transform* c : copy) c->setParent(nullptr, true);
}

Vec3 Transform::localEulerAngles() const { return mathf::eulerAngles(localRotation_); }

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(mathf::euler(degrees)); }

// Combines scale first, then rotation, then translation: with local scale 2 and position (1, 0,
// 0), the local point (1, 0, 0) lands at (3, 0, 0) in the parent's space. The rotation is cached
// apart from the matrix because the matrix also contains scale. This writes mutable members, so
// even const readers can modify the cache.
void Transform::updateWorld() const {
    if (!dirty_) return;
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vec3 Transform::eulerAngles() const { return mathf::eulerAngles(rotation()); }

// Multiplies the scales up the chain per axis and ignores rotations, so it is only an
// approximation when a rotated child sits under a non-uniformly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

void Transform::setRotation(const Quat& q) {
    // Solves parent * local = q for the local rotation; normalizing keeps rounding from building
    // up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markDirty();
}

void Transform::setEulerAngles(const Vec3& degrees) { setRotation(mathf::euler(degrees)); }

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::setForward(const Vec3& direction) { setRotation(mathf::lookRotation(direction, Vec3(0, 1, 0))); }

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

// Applies rotation only, so unlike transformPoint() the result keeps its length whatever the
// scale.
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::translate(const Vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat r = mathf::euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // Compares the squared distance: a target closer than 1e-6 units gives no usable direction, so
    // the rotation is left as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(mathf::lookRotation(dir, worldUp));
}

// Recurses even when already dirty, because poseVersion() has to change for every move, including
// those of descendants carried along by a parent.
void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->markDirty();
}

} // namespace engine
