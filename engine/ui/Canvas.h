#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Camera;

// The root of an interface: its object's rectangle fills the screen (or the render target the
// canvas is drawn into), and everything below it is laid out in canvas units. One canvas unit is
// scaleFactor() window pixels, chosen so that a layout made for ReferenceResolution fits other
// screens: the factor blends the width and height ratios in log space by MatchWidthOrHeight
// (0 = match the width, 1 = match the height).
//
// Canvases draw in SortingOrder (higher on top; equal orders in the order they were enabled).
// A canvas nested in another is laid out as an ordinary child of it.
class Canvas final : public Component {
    MM_COMPONENT(Canvas, Component)

public:
    Vec2 ReferenceResolution{1920.0f, 1080.0f}; // canvas units; both > 0
    float MatchWidthOrHeight = 0.5f;             // 0..1
    int SortingOrder = 0;
    // Draw into this camera's target texture, following it when code points the camera at
    // another one (the book's page camera during a page turn). While the camera is disabled or
    // has no target, the canvas is drawn nowhere; it is never drawn on screen.
    Handle<Camera> TargetCamera;

    // Canvas units to window pixels (1 when the screen or the reference is empty).
    float scaleFactor() const;
    static float scaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

    // The pixel size of what the canvas fills: the window (set by the interface module every
    // frame) or, while drawn into a render target, the target.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // The size of the canvas rectangle in canvas units.
    Vec2 size() const;
    // The canvas rectangle in window coordinates.
    UiFrame frame() const;

    // A canvas with a render target is drawn into it every frame instead of onto the screen, and
    // takes no pointers (what it shows is a texture somewhere else: the book's pages). The target
    // is the one set here, else that of TargetCamera (while the camera is enabled).
    RenderTargetHandle renderTarget() const;
    void setRenderTarget(RenderTargetHandle target) { renderTarget_ = target; }
    // Drawn into a texture (a target set, or a target camera named), never on screen.
    bool drawsOffScreen() const;

    // Whether pointers and keyboard focus reach this canvas: it needs an enabled InputReceiver on
    // its object, and must be on screen.
    bool acceptsInput() const;
    // Input, and an InputReceiver that allows keyboard and gamepad focus.
    bool acceptsFocus() const;
    // The outermost canvas at or above `object`; null when there is none.
    static Canvas* rootOf(const GameObject& object);
    bool isRoot() const;

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();
    // The enabled root canvases on active objects, bottom first (SortingOrder, then enabling order).
    static std::vector<Canvas*> rootsInDrawOrder();
    // What new canvases assume until the module tells them their screen (window size).
    static void setDefaultScreenSize(Vec2 size);
    static Vec2 defaultScreenSize();

    Canvas();
    ~Canvas() override;
    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    Vec2 screenSize_;
    RenderTargetHandle renderTarget_;
};

} // namespace engine
