/*
 * Converts between world, viewport and screen positions for a perspective camera, and keeps the
 * list of enabled cameras from which the main one is picked. Enabling and disabling maintain that
 * shared list, and lookups filter it by scene and active state. The public fields may hold bad
 * values, so the matrices and rays go through getters that replace them. Sizes come from the
 * render target when its size is known, otherwise from the shared screen size.
 */
#include "engine/render/Camera.h"

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

struct CameraState {
    std::vector<Handle<Camera>> enabled; // in enabling order
    PixelSize screen{1280, 720};
};

// Built on first use, so it does not depend on static initialisation order. The reset is
// registered once and restores only the screen size, not the list of cameras.
CameraState& state() {
    static CameraState s;
    static const bool registered = [] {
        ClassState::add("Camera.screenSize", [] { state().screen = {1280, 720}; });
        return true;
    }();
    (void)registered;
    return s;
}

} // namespace

MM_REGISTER_TYPE(Camera)

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("FieldOfView", &Camera::FieldOfView)
        .field("NearClip", &Camera::NearClip)
        .field("FarClip", &Camera::FarClip)
        .field("Depth", &Camera::Depth)
        .field("ClearFlags", &Camera::ClearFlags)
        .field("BackgroundColor", &Camera::BackgroundColor)
        .field("CullingMask", &Camera::CullingMask)
        .field("DepthTextureMode", &Camera::DepthTextureMode);
}

Camera::Camera() = default;

Camera::~Camera() {
    unregister();
}

void Camera::onEnable() {
    auto& list = state().enabled;
    // Guards against a second entry for the same camera. One that was disabled and enabled again
    // goes to the end of the order.
    if (std::find(list.begin(), list.end(), Handle<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::onDisable() {
    unregister();
}

void Camera::unregister() {
    auto& list = state().enabled;
    const Handle<Camera> self(this);
    // Also sweeps out handles that no longer point to a camera.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handle<Camera>& h) { return h == self || !h; }),
               list.end());
}

// Only warns; the fields keep what was written, and the getters substitute usable values at each
// use. The comparisons are negated so that NaN is reported too.
void Camera::onValidate() {
    auto where = [this] { return "Camera on " + gameObject().path() + ": "; };
    if (!(FieldOfView >= 1.0f && FieldOfView <= 179.0f))
        Log::warning(where() + "FieldOfView " + std::to_string(FieldOfView) + " is outside 1..179; clamped");
    if (!(NearClip > 0.0f)) Log::warning(where() + "NearClip must be above 0; using 0.01");
    if (!(FarClip > nearClip())) Log::warning(where() + "FarClip must be beyond NearClip");
}

void Camera::setTargetTexture(RenderTargetHandle target) {
    target_ = target;
    // The old size may not fit the new target. Until it is filled in again, pixelSize() answers
    // with the screen size.
    targetSize_ = {};
}

float Camera::clampedFieldOfView() const {
    return std::isfinite(FieldOfView) ? std::clamp(FieldOfView, 1.0f, 179.0f) : 60.0f;
}

float Camera::nearClip() const {
    return NearClip > 0.0f && std::isfinite(NearClip) ? NearClip : 0.01f;
}

float Camera::farClip() const {
    const float n = nearClip();
    // Stays beyond the near plane whatever the field holds: with near at 0.3, a FarClip of 0.2
    // becomes 1000.3.
    return FarClip > n && std::isfinite(FarClip) ? FarClip : n + 1000.0f;
}

PixelSize Camera::pixelSize() const {
    if (target_ && targetSize_.width > 0 && targetSize_.height > 0) return targetSize_;
    return screenSize();
}

float Camera::aspect() const {
    const PixelSize s = pixelSize();
    return s.width > 0 && s.height > 0 ? float(s.width) / float(s.height) : 16.0f / 9.0f;
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(clampedFieldOfView() * mathf::Deg2Rad, aspect(), nearClip(), farClip());
}

Mat4 Camera::viewMatrix() const {
    // World to our (left-handed) view space is the inverse of the camera's pose without its
    // scale; flipping Z then gives GL's eye space, which looks down -Z.
    const Transform& t = transform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    const float tanHalf = std::tan(clampedFieldOfView() * mathf::Deg2Rad * 0.5f);
    const Vec2 ndc = viewport * 2.0f - Vec2(1.0f);
    // A point at depth 1 in camera space. With a 90 degree view and a square aspect, the right
    // edge's middle (1, 0.5) gives (1, 0, 1).
    const Vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f);
    const Quat r = transform().rotation();
    const Vec3 direction = glm::normalize(r * local);
    // The origin lies on the near plane, not at the camera. It uses the unnormalised vector, whose
    // depth of 1 scales to exactly nearClip().
    return Ray{transform().position() + r * (local * nearClip()), direction};
}

Ray Camera::screenPointToRay(const Vec2& p) const {
    const PixelSize s = pixelSize();
    const Vec2 size(float(std::max(1, s.width)), float(std::max(1, s.height)));
    // Screen y runs down from the top and viewport y up from the bottom. On 1280x720, (640, 180)
    // becomes (0.5, 0.75).
    return viewportPointToRay(Vec2(p.x / size.x, 1.0f - p.y / size.y));
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
    // clip.w is the distance along the forward axis; keep its sign when it is (nearly) zero so
    // that a point beside the camera lands far off the view instead of at a NaN.
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = std::signbit(w) ? -1e-7f : 1e-7f;
    // z is the undivided depth and is negative behind the camera, where x and y come out mirrored;
    // check its sign before using them.
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    const PixelSize s = pixelSize();
    return Vec3(v.x * float(s.width), (1.0f - v.y) * float(s.height), v.z);
}

// Undoes worldToViewportPoint(): viewport.z is the depth along the forward axis and widens the
// offsets in proportion. A depth of 0 gives the camera's own position.
Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const float tanHalf = std::tan(clampedFieldOfView() * mathf::Deg2Rad * 0.5f);
    const Vec2 ndc = Vec2(viewport) * 2.0f - Vec2(1.0f);
    const Vec3 local(ndc.x * tanHalf * aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z);
    return transform().position() + transform().rotation() * local;
}

// The earliest enabled camera tagged "MainCamera" in the active scene wins; without one, the
// earliest enabled camera there, or null if there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    const Scene* active = SceneManager::activeScene();
    for (const Handle<Camera>& h : state().enabled) {
        Camera* c = h.get();
        if (!c || c->scene() != active || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    return camerasOf(SceneManager::activeScene());
}

std::vector<Camera*> Camera::camerasOf(const Scene* active) {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : state().enabled)
        if (Camera* c = h.get(); c && c->scene() == active && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::setScreenSize(PixelSize size) {
    // A size with a zero or negative side is ignored, so the last usable one stays.
    if (size.width > 0 && size.height > 0) state().screen = size;
}

PixelSize Camera::screenSize() {
    return state().screen;
}

} // namespace engine
