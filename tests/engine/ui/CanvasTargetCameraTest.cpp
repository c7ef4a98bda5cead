/*
 * Checks where a canvas bound to a camera ends up as that camera's target texture changes. The
 * draw calls recorded by the renderer are counted per render target: none at first, then into one
 * texture, then into the other, and none again once the camera is disabled. The list is cleared
 * before each frame, so a count covers that frame alone.
 */
#include "UiTestSupport.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CanvasTargetCameraTest : public UiFixture {
protected:
    // Adds one for each recorded call whose target matches; an empty handle stands for the screen.
    int drawCallsInto(RenderTargetHandle target) const {
        int n = 0;
        for (const auto& c : renderer.drawCalls()) n += c.target == target;
        return n;
    }
};

// The book's page canvas follows its camera from one texture to the other during a turn, is
// never drawn on screen, and takes no pointers.
TEST_F(CanvasTargetCameraTest, ACanvasFollowsItsCamerasTargetAndStaysOffScreen) {
    Scene& s = emptyScene();
    GameObject* page = canvas(s, "Page");
    int clicks = 0;
    button(s, page, "Activate", {0, 0}, {400, 200}, &clicks);
    auto* camera = s.createObject("Page Camera")->addComponent<Camera>();
    page->getComponent<Canvas>()->TargetCamera = camera;
    s.activate();
    const RenderTargetHandle current = renderer.createRenderTarget(800, 500);
    const RenderTargetHandle next = renderer.createRenderTarget(800, 500);

    renderer.clearDrawCalls();
    frame();
    EXPECT_EQ(drawCallsInto({}), 0) << "a camera without a target: the canvas is drawn nowhere";

    camera->setTargetTexture(current);
    renderer.clearDrawCalls();
    frame();
    EXPECT_GT(drawCallsInto(current), 0);
    EXPECT_EQ(drawCallsInto(next), 0);
    EXPECT_EQ(page->getComponent<Canvas>()->screenSize(), Vec2(800, 500)) << "laid out at the target's size";

    camera->setTargetTexture(next);
    renderer.clearDrawCalls();
    frame();
    EXPECT_EQ(drawCallsInto(current), 0) << "the old image is left as it was";
    EXPECT_GT(drawCallsInto(next), 0);

    // The canvas is live in a texture at this point, yet a tap must not reach its button.
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);

    // The camera keeps its target texture here, so the enabled state by itself must stop the
    // drawing.
    camera->setEnabled(false);
    renderer.clearDrawCalls();
    frame();
    EXPECT_EQ(drawCallsInto(next), 0) << "a disabled camera draws nothing";
    EXPECT_EQ(drawCallsInto({}), 0);
}

} // namespace
