#pragma once

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/platform/Image.h"
#include "engine/render/RenderModule.h"
#include "support/EngineFixture.h"
#include "support/TestWindow.h"

#include <memory>
#include <string>
#include <gtest/gtest.h>

namespace engine::test {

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
