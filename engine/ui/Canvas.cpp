/*
 * Keeps the list of enabled canvases and works out the scale, size and frame that layout below a
 * canvas starts from. onEnable() and onDisable() maintain the list, and rootsInDrawOrder() filters
 * and sorts it for drawing and input. The pixel size comes in through setScreenSize();
 * scaleFactor(), size() and frame() derive from it on each call, so a changed size or setting
 * takes effect without a refresh step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputReceiver.h"

namespace engine {
namespace {

// The pointers are not owned, so a canvas must leave the list before it dies. The static is built
// on first use, which spares it any dependence on initialization order between source files.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec2& defaultScreen() {
    static Vec2 size{1920.0f, 1080.0f};
    return size;
}

} // namespace

MM_REGISTER_TYPE(Canvas)
void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("ReferenceResolution", &Canvas::ReferenceResolution)
        .field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .field("SortingOrder", &Canvas::SortingOrder)
        .field("TargetCamera", &Canvas::TargetCamera);
}

RenderTargetHandle Canvas::renderTarget() const {
    // A target set directly wins over the camera's. The camera's texture is asked for on each
    // call, so a retargeted camera is followed.
    if (renderTarget_) return renderTarget_;
    if (const Camera* camera = TargetCamera.get(); camera && camera->isActiveAndEnabled()) return camera->targetTexture();
    return {};
}

bool Canvas::drawsOffScreen() const { return renderTarget_ || TargetCamera; }

Canvas::Canvas() : screenSize_(defaultScreen()) {}

Canvas::~Canvas() {
    // Repeats the removal of onDisable() so that no dangling pointer stays behind; erasing an
    // absent canvas does nothing.
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::onEnable() {
    auto& list = registry();
    // The search prevents double entries. A canvas that was disabled and enabled again goes to the
    // end, and so on top of others with an equal SortingOrder.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::onDisable() {
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::onValidate() {
    // The comparisons are negated so that NaN is caught too.
    if (!(ReferenceResolution.x > 0.0f) || !(ReferenceResolution.y > 0.0f)) {
        Log::error("Canvas '" + gameObject().path() + "': ReferenceResolution must be positive; using 1920x1080");
        ReferenceResolution = {1920.0f, 1080.0f};
    }
    if (!(MatchWidthOrHeight >= 0.0f && MatchWidthOrHeight <= 1.0f)) {
        Log::warning("Canvas '" + gameObject().path() + "': MatchWidthOrHeight is clamped to 0..1");
        MatchWidthOrHeight = std::isfinite(MatchWidthOrHeight) ? std::clamp(MatchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    }
}

float Canvas::scaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms gives a weighted geometric mean of the two ratios. A 3840x1080 screen
    // with a 1920x1080 reference has logs 1 and 0; with m = 0.5 the factor is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float Canvas::scaleFactor() const { return scaleFactorFor(screenSize_, ReferenceResolution, MatchWidthOrHeight); }

Vec2 Canvas::size() const { return screenSize_ / scaleFactor(); }

UiFrame Canvas::frame() const { return UiFrame::root(screenSize_, scaleFactor()); }

bool Canvas::acceptsInput() const {
    if (drawsOffScreen() || !isActiveAndEnabled()) return false;
    for (InputReceiver* r : gameObject().getComponents<InputReceiver>())
        if (r->isActiveAndEnabled()) return true;
    return false;
}

bool Canvas::acceptsFocus() const {
    if (drawsOffScreen() || !isActiveAndEnabled()) return false;
    for (InputReceiver* r : gameObject().getComponents<InputReceiver>())
        if (r->isActiveAndEnabled() && r->KeyboardFocus) return true;
    return false;
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    // Climbs all the way up instead of stopping at the first canvas found, so a nested canvas
    // yields its outermost ancestor.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) outermost = c;
    return outermost;
}

bool Canvas::isRoot() const { return rootOf(gameObject()) == this; }

// This is the live list: enabling or disabling a canvas while iterating over it invalidates the
// iterators. rootsInDrawOrder() returns a copy.
const std::vector<Canvas*>& Canvas::enabledCanvases() { return registry(); }

std::vector<Canvas*> Canvas::rootsInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry())
        if (c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    // The sort must be stable, since equal orders keep the enabling order of the list.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return out;
}

void Canvas::setDefaultScreenSize(Vec2 size) {
    // Only canvases constructed later see the new size, because the constructor copies it. Zero,
    // negative and NaN sizes are ignored.
    if (size.x > 0.0f && size.y > 0.0f) defaultScreen() = size;
}

Vec2 Canvas::defaultScreenSize() { return defaultScreen(); }

} // namespace engine
