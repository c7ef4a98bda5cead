#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

UiFrame UiFrame::root(Vec2 pixelSize, float pixelsPerUnit) {
    const float s = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
    UiFrame f;
    // Canvas units are y up; pixels are y down with the origin at the top-left corner.
    f.toPixels = glm::mat3(s, 0.0f, 0.0f, 0.0f, -s, 0.0f, pixelSize.x * 0.5f, pixelSize.y * 0.5f, 1.0f);
    const Vec2 size = pixelSize / s;
    f.rect = UiRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return f;
}

UiFrame UiFrame::child(Vec2 pivotPosition, float rotationDegrees, Vec2 scale, const UiRect& childRect) const {
    glm::mat3 local(1.0f);
    const float a = rotationDegrees * mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // Columns: local x axis, local y axis, translation.
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(pivotPosition, 1.0f);
    UiFrame f;
    f.toPixels = toPixels * local;
    f.rect = childRect;
    return f;
}

Vec2 UiFrame::pixelPoint(Vec2 local) const {
    const glm::vec3 p = toPixels * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

std::optional<Vec2> UiFrame::localPoint(Vec2 pixel) const {
    const float det = toPixels[0][0] * toPixels[1][1] - toPixels[1][0] * toPixels[0][1];
    if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
    const glm::vec3 p = glm::inverse(toPixels) * glm::vec3(pixel, 1.0f);
    return Vec2(p.x, p.y);
}

bool UiFrame::contains(Vec2 pixel) const {
    const auto local = localPoint(pixel);
    return local && rect.contains(*local);
}

RectF UiFrame::pixelBounds(const UiRect& local) const {
    const Vec2 corners[] = {pixelPoint(local.min()), pixelPoint({local.x + local.width, local.y}),
                            pixelPoint(local.max()), pixelPoint({local.x, local.y + local.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiFrame::pixelScale() const {
    return {glm::length(glm::vec2(toPixels[0])), glm::length(glm::vec2(toPixels[1]))};
}

float UiFrame::rotation() const {
    // The local x axis in pixels; y down, so counter-clockwise on screen is a negative y.
    const float angle = std::atan2(-toPixels[0][1], toPixels[0][0]) * mathf::Rad2Deg;
    return std::fabs(angle) < 1e-4f ? 0.0f : angle;
}

bool UiFrame::rotated() const { return rotation() != 0.0f; }

ImageDraw UiFrame::place(const UiRect& local) const {
    const Vec2 s = pixelScale();
    const Vec2 origin = pixelPoint({0.0f, 0.0f});
    ImageDraw d;
    // Unrotated, local x runs right and local y up from the origin; the renderer then turns the
    // rectangle about the origin.
    d.rect = RectF{origin.x + local.x * s.x, origin.y - (local.y + local.height) * s.y, local.width * s.x,
                   local.height * s.y};
    d.rotation = rotation();
    if (d.rect.width > 0.0f && d.rect.height > 0.0f)
        d.pivot = Vec2((origin.x - d.rect.x) / d.rect.width, (origin.y - d.rect.y) / d.rect.height);
    return d;
}

} // namespace engine
