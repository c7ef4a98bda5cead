#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Color, Depth, Nothing };

// Bits of Camera::DepthTextureMode.
struct CameraDepthTexture {
    static constexpr int None = 0;
    static constexpr int Depth = 1;
    static constexpr int DepthNormals = 2;
};

// A view into the scene. The scene renderer draws every enabled camera, lowest Depth first:
// into its target texture when it has one, otherwise into the frame's scene image.
//
// The camera looks along its object's +Z with +Y up and +X to the right on screen (the
// engine's left-handed convention). Only viewMatrix() and projectionMatrix() speak GL's
// right-handed convention (the eye looks down -Z, clip depth -1..1).
//
// Screen points are window pixels with the origin at the top-left (what pointer input gives);
// viewport points are 0..1 with the origin at the bottom-left. A camera that renders into a
// target texture maps screen points over that texture's pixels instead.
class Camera final : public Component {
    MM_COMPONENT(Camera, Component)

public:
    Camera();
    ~Camera() override;

    float FieldOfView = 60.0f; // vertical, degrees (kept within 1..179)
    float NearClip = 0.05f;    // metres
    float FarClip = 60.0f;     // metres
    int Depth = 0;             // draw order among cameras: lower first
    CameraClearFlags ClearFlags = CameraClearFlags::Color;
    ::engine::Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    int CullingMask = -1; // bit per layer; -1 draws every layer
    // Extra depth images effects may ask of the camera's pass (bits of CameraDepthTexture). The
    // renderer is forward and draws its decals and particles without them, so today this only
    // records what was asked.
    int DepthTextureMode = 0;

    // Renders into this target (a book page) instead of the screen; none goes back to the screen.
    void setTargetTexture(RenderTargetHandle target);
    RenderTargetHandle targetTexture() const { return target_; }

    // The pixel size the camera draws at: its target's (once rendered), else the screen's.
    PixelSize pixelSize() const;
    float aspect() const;
    Mat4 projectionMatrix() const;
    Mat4 viewMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // From the camera's position on the near plane through the point.
    Ray screenPointToRay(const Vec2& windowPixels) const;
    Ray viewportPointToRay(const Vec2& viewport) const;
    // x, y: viewport (0..1 across the view, bottom-left origin; a point behind the camera maps
    // mirrored, as a perspective divide does); z: distance in front of the camera along its
    // forward axis (negative behind).
    Vec3 worldToViewportPoint(const Vec3& world) const;
    // x, y in window pixels (top-left origin); z as above.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The inverse: viewport x, y and a distance z in front of the camera.
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((unsigned(CullingMask) >> layer) & 1u); }

    // The first enabled camera of the active scene whose object is tagged "MainCamera", else the
    // first enabled camera; nullptr when there is none.
    static Camera* main();
    // Every enabled camera of the active scene, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The same for any scene.
    static std::vector<Camera*> camerasOf(const Scene* scene);

    // The window's size in pixels, which screen points refer to (the render module keeps it
    // current; 1280 x 720 until then).
    static void setScreenSize(PixelSize size);
    static PixelSize screenSize();

    // Renderer side: the size of the target it last drew this camera into.
    void setRenderedTargetSize(PixelSize size) { targetSize_ = size; }

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    void unregister();
    float clampedFieldOfView() const;
    float nearClip() const;
    float farClip() const;

    RenderTargetHandle target_;
    PixelSize targetSize_;
};

} // namespace engine

MM_ENUM_NAMES(engine::CameraClearFlags, "Color", "Depth", "Nothing")
