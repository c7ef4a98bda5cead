#pragma once

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/EngineFixture.h"
#include "support/TestWindow.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <gtest/gtest.h>

namespace engine::test {

using Rgb = std::array<int, 3>;

inline Rgb pixelAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}
inline int brightness(const Rgb& c) { return std::max(c[0], std::max(c[1], c[2])); }
// Each channel within `tolerance` of the wanted one.
inline ::testing::AssertionResult nearRgb(const Rgb& got, const Rgb& want, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[std::size_t(i)] - want[std::size_t(i)]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << ") want ("
                                                 << want[0] << "," << want[1] << "," << want[2] << ")";
    return ::testing::AssertionSuccess();
}

// The real engine with the GPU scene renderer in a hidden window of `Width` x `Height` (ctest
// runs it with SDL_VIDEODRIVER=offscreen); skipped where no GL context can be made. frame()
// steps once and reads the scene image back (top-down rows, like the screen).
template <int Width, int Height> class GlSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        window = openTestWindow(Width, Height, error);
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        renderer = GlRenderer2D::create(window->graphicsApi(), &error);
        ASSERT_TRUE(renderer) << error;
        Window* w = window.get();
        module = static_cast<RenderModule*>(&engine_->addModule(std::make_unique<RenderModule>(
            *renderer, [w] { return Vec2(float(w->drawableWidth()), float(w->drawableHeight())); })));
    }
    void TearDown() override {
        EngineFixture::TearDown(); // modules (and their GPU objects) go before the context
        renderer.reset();
        window.reset();
    }

    // The pixel of the scene image where the main camera sees `world`.
    static Rgb seen(const Image& img, const Vec3& world) {
        const Vec3 p = Camera::main()->worldToScreenPoint(world);
        return pixelAt(img, int(p.x), int(p.y));
    }

    Image frame() {
        step();
        EXPECT_TRUE(module->hasSceneImage());
        auto image = renderer->readPixels(module->sceneTarget());
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer2D> renderer;
    RenderModule* module = nullptr;
};

} // namespace engine::test
