#include "app/DebugLineOverlay.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

// Navigation edges are cut into pieces this long, each drawn only where the eye sees it: the
// mesh of every floor lies in one overlay, and the floors above would hide the one in view.
constexpr float kPieceLength = 0.5f;
constexpr float kFarthest = 30.0f;

class LineDrawer {
public:
    LineDrawer(engine::Renderer2D& renderer, const engine::Camera& camera, float passWidth, float passHeight)
        : renderer_(renderer), camera_(camera), width_(passWidth), height_(passHeight) {}

    void line(const engine::Vec3& from, const engine::Vec3& to, const engine::Color& color) {
        const float nearClip = camera_.NearClip;
        engine::Vec3 a = camera_.worldToViewportPoint(from);
        engine::Vec3 b = camera_.worldToViewportPoint(to);
        if (a.z < nearClip && b.z < nearClip) return;
        if (a.z < nearClip || b.z < nearClip) {
            // Clip the segment at the near plane so nothing behind the eye is projected.
            const float t = (nearClip - a.z) / (b.z - a.z);
            const engine::Vec3 cut = camera_.worldToViewportPoint(from + (to - from) * t);
            if (a.z < nearClip) a = cut;
            else b = cut;
        }
        const engine::Vec2 p = toPass(a), q = toPass(b);
        const engine::Vec2 d = q - p;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.5f || length > 4.0f * (width_ + height_)) return;
        engine::ImageDraw draw;
        const engine::Vec2 mid = (p + q) * 0.5f;
        draw.rect = engine::RectF{mid.x - length * 0.5f, mid.y - 1.0f, length, 2.0f};
        draw.color = engine::Vec4(color.r, color.g, color.b, 0.9f);
        // Counter-clockwise on screen, and screen y runs down.
        draw.rotation = -std::atan2(d.y, d.x) * engine::mathf::Rad2Deg;
        renderer_.drawImage(draw);
    }

    // The pieces of the line the eye sees: in view, near enough, no solid collider in between.
    void visibleLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color& color) {
        const engine::Vec3 eye = camera_.transform().position();
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kPieceLength)));
        for (int i = 0; i < pieces; ++i) {
            const engine::Vec3 a = glm::mix(from, to, static_cast<float>(i) / pieces);
            const engine::Vec3 b = glm::mix(from, to, static_cast<float>(i + 1) / pieces);
            const engine::Vec3 mid = (a + b) * 0.5f;
            const float distance = glm::distance(eye, mid);
            if (distance > kFarthest) continue;
            const engine::Vec3 v = camera_.worldToViewportPoint(mid);
            if (v.z < camera_.NearClip || v.x < -0.1f || v.x > 1.1f || v.y < -0.1f || v.y > 1.1f) continue;
            if (distance > 0.1f && engine::Physics::raycast(eye, mid - eye, distance - 0.05f)) continue;
            line(a, b, color);
        }
    }

private:
    engine::Vec2 toPass(const engine::Vec3& viewport) const {
        // Viewport y runs up; the pass runs down.
        return engine::Vec2(viewport.x * width_, (1.0f - viewport.y) * height_);
    }

    engine::Renderer2D& renderer_;
    const engine::Camera& camera_;
    float width_, height_;
};

} // namespace

void drawDebugLineOverlays(engine::Renderer2D& renderer, float passWidth, float passHeight) {
    if (!engine::Physics::debugDraw() && !engine::NavMesh::debugDraw()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    LineDrawer draw(renderer, *camera, passWidth, passHeight);
    if (engine::Physics::debugDraw())
        for (const auto& l : engine::Physics::debugLines()) draw.line(l.from, l.to, l.color);
    if (engine::NavMesh::debugDraw())
        for (const auto& l : engine::NavMesh::debugLines()) draw.visibleLine(l.from, l.to, l.color);
}
