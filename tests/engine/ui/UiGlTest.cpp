#include "UiTestSupport.h"

#include "engine/platform/Window.h"
#include "support/TestWindow.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/ui/Label.h"

using namespace engine;

// The interface drawn by the GPU renderer into a real (off-screen) window and read back. ctest
// runs it with SDL_VIDEODRIVER=offscreen; without a GL context it is skipped.
namespace {

class UiGlTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        window = openTestWindow(640, 360, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        gl = GlRenderer2D::create(window->graphicsApi(), &error);
        if (!gl) GTEST_SKIP() << "no GL renderer: " << error;
        auto module = std::make_unique<UiModule>(*gl, nullptr, [this] {
            return UiModule::Screen{window->width(), window->height(), window->pixelScale()};
        });
        ui = module.get();
        ui->setBackBufferClear(Color{0.05f, 0.03f, 0.04f, 1.0f});
        engine_->addModule(std::move(module));
    }
    void TearDown() override {
        engine_.reset(); // the module goes before the renderer and the window
        gl.reset();
        window.reset();
    }

    GameObject* add(Scene& s, GameObject* parent, const char* name, Vec2 position, Vec2 size) {
        GameObject* o = s.createObject(name, &parent->transform());
        auto* r = o->addComponent<RectTransform>();
        r->AnchoredPosition = position;
        r->SizeDelta = size;
        return o;
    }
    Label* text(Scene& s, GameObject* parent, const char* name, const char* value, Vec2 position) {
        auto* l = add(s, parent, name, position, {200, 60})->addComponent<Label>();
        l->Text = value;
        l->FontSize = 32;
        l->Alignment = TextAlignment::MiddleCenter;
        return l;
    }

    // Pixels of `region` (top-down window pixels) brighter than `level` in every channel.
    static int brightPixels(const Image& img, RectF region, int level = 150) {
        int n = 0;
        for (int y = int(region.y); y < int(region.bottom()); ++y)
            for (int x = int(region.x); x < int(region.right()); ++x) {
                const std::uint8_t* p = img.pixel(x, y);
                n += p[0] > level && p[1] > level && p[2] > level;
            }
        return n;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer2D> gl;
    UiModule* ui = nullptr;
};

TEST_F(UiGlTest, APanelAButtonAndLatinAndCjkLabelsShowWhereTheyWereLaidOut) {
    ASSERT_EQ(window->pixelScale(), 1.0f) << "the checks below assume one pixel per window unit";
    Scene& s = emptyScene();
    GameObject* c = s.createObject("Canvas");
    c->addComponent<Canvas>()->ReferenceResolution = {640, 360}; // one unit a pixel
    auto* panel = add(s, c, "Panel", {-160, 0}, {240, 240})->addComponent<UiImage>();
    panel->Sprite = "rounded";
    panel->Color = Color{0.2f, 0.6f, 0.3f, 1.0f};
    GameObject* b = add(s, c, "Button", {150, 80}, {200, 80});
    b->addComponent<UiImage>()->Color = Color{0.8f, 0.1f, 0.1f, 1.0f};
    b->addComponent<Button>();
    text(s, c, "Latin", "Marrowmere", {150, 0});
    text(s, c, "Cjk", "诅咒之书", {150, -90});
    s.activate();
    engine_->frame();

    auto image = gl->readPixels();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 640);
    auto near = [&](int x, int y, Vec3 want) {
        const std::uint8_t* p = image->pixel(x, y);
        const Vec3 got(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
        EXPECT_NEAR(got.r, want.r, 0.02f) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 0.02f) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 0.02f) << x << "," << y;
    };
    near(160, 180, {0.2f, 0.6f, 0.3f});    // the panel's middle
    near(162, 62, {0.2f, 0.6f, 0.3f});     // its straight top edge
    near(41, 61, {0.05f, 0.03f, 0.04f});   // its rounded corner shows the background
    near(470, 100, {0.8f, 0.1f, 0.1f});    // the button
    near(600, 20, {0.05f, 0.03f, 0.04f});  // nothing there

    EXPECT_GT(brightPixels(*image, {370, 150, 200, 60}), 150); // the Latin label
    EXPECT_GT(brightPixels(*image, {370, 240, 200, 60}), 150); // the CJK label
    EXPECT_EQ(brightPixels(*image, {370, 310, 200, 40}), 0);   // below them
    EXPECT_EQ(brightPixels(*image, {40, 60, 240, 240}), 0);    // the panel has no text
    window->swapBuffers();
}

TEST_F(UiGlTest, ACanvasDrawnIntoARenderTargetReadsUpright) {
    Scene& s = emptyScene();
    GameObject* c = s.createObject("Page");
    c->addComponent<Canvas>()->ReferenceResolution = {256, 128};
    GameObject* top = s.createObject("Top", &c->transform());
    auto* r = top->addComponent<RectTransform>();
    r->AnchorMin = {0, 0.5f};
    r->AnchorMax = {1, 1};
    r->SizeDelta = {0, 0};
    top->addComponent<UiImage>()->Color = Color{1, 1, 1, 1};
    s.activate();
    const RenderTargetHandle target = gl->createRenderTarget(256, 128);
    ASSERT_TRUE(ui->renderCanvasTo(*c->getComponent<Canvas>(), target, Color{0, 0, 0, 1}));
    auto image = gl->readPixels(target);
    ASSERT_TRUE(image);
    EXPECT_GT(image->pixel(128, 10)[0], 250);  // the upper half is white
    EXPECT_LT(image->pixel(128, 118)[0], 5);   // the lower half is the clear colour
}

} // namespace
