#include "app/DebugLineOverlay.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

void drawLines(engine::Renderer2D& renderer, const engine::Camera& camera, const std::vector<engine::DebugLine>& lines,
               float passWidth, float passHeight) {
    const float nearClip = camera.NearClip;
    auto toPass = [&](const engine::Vec3& viewport) {
        // Viewport y runs up; the pass runs down.
        return engine::Vec2(viewport.x * passWidth, (1.0f - viewport.y) * passHeight);
    };
    for (const auto& line : lines) {
        engine::Vec3 a = camera.worldToViewportPoint(line.from);
        engine::Vec3 b = camera.worldToViewportPoint(line.to);
        if (a.z < nearClip && b.z < nearClip) continue;
        if (a.z < nearClip || b.z < nearClip) {
            // Clip the segment at the near plane so nothing behind the eye is projected.
            const float t = (nearClip - a.z) / (b.z - a.z);
            const engine::Vec3 cut = camera.worldToViewportPoint(line.from + (line.to - line.from) * t);
            if (a.z < nearClip) a = cut;
            else b = cut;
        }
        const engine::Vec2 p = toPass(a), q = toPass(b);
        const engine::Vec2 d = q - p;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.5f || length > 4.0f * (passWidth + passHeight)) continue;
        engine::ImageDraw draw;
        const engine::Vec2 mid = (p + q) * 0.5f;
        draw.rect = engine::RectF{mid.x - length * 0.5f, mid.y - 1.0f, length, 2.0f};
        draw.color = engine::Vec4(line.color.r, line.color.g, line.color.b, 0.9f);
        // Counter-clockwise on screen, and screen y runs down.
        draw.rotation = -std::atan2(d.y, d.x) * engine::mathf::Rad2Deg;
        renderer.drawImage(draw);
    }
}

} // namespace

void drawDebugLineOverlays(engine::Renderer2D& renderer, float passWidth, float passHeight) {
    if (!engine::Physics::debugDraw() && !engine::NavMesh::debugDraw()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (engine::Physics::debugDraw()) drawLines(renderer, *camera, engine::Physics::debugLines(), passWidth, passHeight);
    if (engine::NavMesh::debugDraw()) drawLines(renderer, *camera, engine::NavMesh::debugLines(), passWidth, passHeight);
}
