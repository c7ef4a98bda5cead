/*
 * Checks what the interface hands to the renderer: which graphics are drawn and into which target,
 * when text is laid out again, and which sprite names are accepted. The drawing tests build a
 * small scene in code, activate it, run frames, and then read the recorded draw calls, the
 * statistics or a label's last layout. The sprite tests at the end need no scene and call
 * ProceduralSprites and SpriteLibrary directly.
 */
#include "UiTestSupport.h"

#include "engine/ui/Label.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteLibrary.h"

using namespace engine;

namespace {

class UiDrawTest : public UiFixture {
protected:
    // The font size is in canvas units, so the pixel sizes expected below are 40 times the canvas
    // scale and the pixel density.
    Label* label(Scene& s, GameObject* parent, const char* name, const char* text, Vec2 position, Vec2 size) {
        GameObject* o = rect(s, parent, name, position, size);
        auto* l = o->addComponent<Label>();
        l->Text = text;
        l->FontSize = 40;
        return l;
    }
    // Each match adds one, since the comparison converts to 0 or 1. Passing a default handle
    // counts the calls that name no render target.
    int drawCallsInto(RenderTargetHandle target) const {
        int n = 0;
        for (const auto& c : renderer.drawCalls()) n += c.target == target;
        return n;
    }
};

TEST_F(UiDrawTest, EveryVisibleGraphicOfEveryActiveCanvasIsDrawnBottomFirst) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    panel(s, c, "Panel", {0, 0}, {600, 400});
    label(s, c, "Title", "Marrowmere", {0, 100}, {500, 80});
    GameObject* hidden = panel(s, c, "Hidden", {0, 0}, {10, 10});
    hidden->setActive(false);
    GameObject* clear = panel(s, c, "Clear", {0, 0}, {10, 10});
    clear->getComponent<UiImage>()->Color = Color::clear; // nothing to draw
    GameObject* other = canvas(s, "Other", false, 2);
    panel(s, other, "Top", {0, 0}, {100, 100});
    s.activate();
    frame();
    EXPECT_EQ(ui->stats().canvases, 2);
    // Panel, Title and Top count; Hidden is inactive and Clear is fully transparent. Switching off
    // the second canvas later removes Top and leaves two.
    EXPECT_EQ(ui->stats().graphics, 3);
    EXPECT_FALSE(renderer.drawCalls().empty());

    other->setActive(false);
    frame();
    EXPECT_EQ(ui->stats().canvases, 1);
    EXPECT_EQ(ui->stats().graphics, 2);
}

// A headless run keeps one frame's record of draw calls, however long it runs.
TEST_F(UiDrawTest, TheHeadlessRendererRecordsOnlyTheCurrentFrame) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    panel(s, c, "Panel", {0, 0}, {600, 400});
    label(s, c, "Title", "Marrowmere", {0, 100}, {500, 80});
    s.activate();
    frame();
    const std::size_t oneFrame = renderer.drawCalls().size();
    // Without this, a renderer that recorded nothing would pass the comparison below as zero equal
    // to zero.
    ASSERT_GT(oneFrame, 0u);
    frame(10000);
    EXPECT_EQ(renderer.drawCalls().size(), oneFrame);
}

// Headless nobody sees the interface: frames paint nothing and lay out no text, yet pointers,
// focus and widgets work as before; switched back on, the next frame draws.
TEST_F(UiDrawTest, FramesThatDoNotDrawStillTakePointersAndDrawAgainWhenAsked) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    Label* title = label(s, c, "Title", "Marrowmere", {0, 100}, {500, 80});
    int clicks = 0;
    button(s, c, "Go", {0, -100}, {200, 80}, &clicks);
    // Switched off before the scene is activated, so that not even the first frame lays out the
    // title and its count can be checked against zero.
    ui->setDrawsEveryFrame(false);
    s.activate();
    frame();
    EXPECT_TRUE(renderer.drawCalls().empty());
    EXPECT_EQ(ui->stats().graphics, 0);
    EXPECT_EQ(title->layoutCount(), 0u);

    tap(at(0, -100));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(renderer.drawCalls().empty());

    ui->setDrawsEveryFrame(true);
    frame();
    EXPECT_EQ(ui->stats().graphics, 2);
    EXPECT_FALSE(renderer.drawCalls().empty());
    EXPECT_EQ(title->layoutCount(), 1u);
}

TEST_F(UiDrawTest, ALabelIsLaidOutAgainOnlyWhenSomethingItDependsOnChanged) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    Label* l = label(s, c, "Title", "Night falls", {0, 0}, {600, 100});
    s.activate();
    frame();
    // Later checks count up from this value, so the test does not depend on how many layouts the
    // first frame needed. Each of the three real changes below must add exactly one.
    const auto first = l->layoutCount();
    EXPECT_GE(first, 1u);
    EXPECT_EQ(l->lastLayout().lineCount, 1);
    frame(3);
    EXPECT_EQ(l->layoutCount(), first);

    l->Color = Color::red; // colour is applied when drawing
    l->gameObject().transform().setLocalScale({1.5f, 1.5f, 1.0f}); // so is an animated scale
    frame();
    EXPECT_EQ(l->layoutCount(), first);

    l->setText("Night falls over the house");
    frame();
    EXPECT_EQ(l->layoutCount(), first + 1);
    l->gameObject().getComponent<RectTransform>()->SizeDelta = {300, 100};
    frame();
    EXPECT_EQ(l->layoutCount(), first + 2);
    EXPECT_GT(l->lastLayout().lineCount, 1); // wrapped in the narrower rectangle
    screen = {1280, 720, 1.0f}; // a new canvas scale
    frame();
    EXPECT_EQ(l->layoutCount(), first + 3);
    // The canvas scale is 1280 / 1920, so 40 units become 26.67 pixels, rounded to 27.
    EXPECT_EQ(l->lastLayout().fontSize, 27); // 40 units at two thirds
}

TEST_F(UiDrawTest, LatinAndCjkTextBothProduceGlyphs) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    Label* latin = label(s, c, "Latin", "Book of Curses", {0, 100}, {800, 100});
    Label* cjk = label(s, c, "Cjk", "诅咒之书 呪いの書 저주의 책", {0, -100}, {800, 100});
    s.activate();
    frame();
    EXPECT_EQ(latin->lastLayout().missingGlyphs, 0);
    EXPECT_EQ(cjk->lastLayout().missingGlyphs, 0);
    // "Book of Curses" has 14 characters, two of them spaces that need no quad, which leaves 12.
    EXPECT_GE(latin->lastLayout().quads.size(), 12u);
    // Twelve characters here are not spaces, so the bound leaves room for two fewer quads.
    EXPECT_GE(cjk->lastLayout().quads.size(), 10u);
}

TEST_F(UiDrawTest, ACanvasWithARenderTargetIsDrawnThereAndTakesNoPointers) {
    Scene& s = emptyScene();
    GameObject* page = canvas(s, "Page");
    int clicks = 0;
    button(s, page, "Next", {0, 0}, {300, 100}, &clicks);
    s.activate();
    frame();
    const RenderTargetHandle target = renderer.createRenderTarget(512, 512);
    // The canvas has already been drawn once without a target, so this covers redirecting a live
    // canvas, whose size must then follow the target's 512 by 512.
    page->getComponent<Canvas>()->setRenderTarget(target);
    renderer.clearDrawCalls();
    frame();
    EXPECT_GT(drawCallsInto(target), 0);
    EXPECT_EQ(drawCallsInto({}), 0);
    EXPECT_EQ(page->getComponent<Canvas>()->screenSize(), Vec2(512, 512));
    // This is where the button would be if the canvas still took pointers from the window.
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);

    // Drawing on demand into another target (a frozen page).
    const RenderTargetHandle frozen = renderer.createRenderTarget(256, 256);
    renderer.clearDrawCalls();
    EXPECT_TRUE(ui->renderCanvasTo(*page->getComponent<Canvas>(), frozen));
    EXPECT_GT(drawCallsInto(frozen), 0);
    LogCapture capture;
    // The handle was not created by this test. The call has to report failure through its result
    // and through the log, so the capture is set up before it.
    EXPECT_FALSE(ui->renderCanvasTo(*page->getComponent<Canvas>(), RenderTargetHandle{999}));
    EXPECT_TRUE(capture.contains("does not exist"));
}

TEST_F(UiDrawTest, RawImagesDrawWhateverTheyAreGiven) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    auto* raw = rect(s, c, "Banner", {0, 0}, {400, 200})->addComponent<RawImage>();
    s.activate();
    const TextureHandle texture = renderer.createTexture(4, 4, {});
    raw->setTexture(texture);
    renderer.clearDrawCalls();
    frame();
    bool usedTexture = false;
    // One matching call is enough; the other calls of the frame may use different textures.
    for (const auto& call : renderer.drawCalls()) usedTexture |= call.texture == texture;
    EXPECT_TRUE(usedTexture);

    const RenderTargetHandle target = renderer.createRenderTarget(64, 64);
    raw->setRenderTarget(target);
    renderer.clearDrawCalls();
    frame();
    bool usedTarget = false;
    // A draw call records the texture it samples, so a render target shown as an image is
    // recognised by the texture behind it.
    for (const auto& call : renderer.drawCalls()) usedTarget |= call.texture == renderer.renderTargetTexture(target);
    EXPECT_TRUE(usedTarget);
}

TEST_F(UiDrawTest, OnAHighDensityScreenLayoutStaysInWindowUnitsAndTextIsSharp) {
    // The canvas scale is 960 / 1920 = 0.5, so a width of 400 becomes 200 window units. Text is
    // also multiplied by the density: 40 * 0.5 * 2 = 40 pixels.
    screen = {960, 540, 2.0f}; // drawable 1920x1080
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int clicks = 0;
    button(s, c, "Button", {0, 0}, {400, 200}, &clicks);
    Label* l = label(s, c, "Title", "Marrowmere", {0, 300}, {800, 100});
    s.activate();
    frame();
    const RectF r = scene().findByPath("Canvas/Button")->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(r.width, 200.0f); // window units: half the reference size
    // Pointers are given in window units as well, so the middle is 480, 270 and not the drawable's
    // 960, 540.
    ui->pointerDown(0, {480, 270});
    ui->pointerUp(0, {480, 270});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(l->lastLayout().fontSize, 40); // rasterised for the drawable pixels
}

TEST_F(UiDrawTest, ImmediateLabelsShowForOneFrame) {
    emptyScene();
    frame();
    renderer.resetStats();
    // The label is asked for between frames and appears in the next one only. The statistics are
    // reset before each frame so that each count belongs to a single frame.
    ui->drawLabel("FPS 50", {10, 10, 300, 40}, 24, Color::white);
    frame();
    EXPECT_EQ(renderer.stats().quads, 5); // five glyphs; the space has none
    renderer.resetStats();
    frame();
    EXPECT_EQ(renderer.stats().quads, 0);
}

// The path must start with an accepted folder, so "/etc/ui/x.png" fails although it contains "ui".
// The extension matches in either case, while backslashes, "." and ".." segments and an empty name
// are refused.
TEST(SpriteLibraryTest, OnlyPngPathsInsideTheInterfaceFoldersAreAccepted) {
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"ui/skull.png", true},          {"content/textures/wall.PNG", true}, {"ui/icons/eye.png", true},
        {"../ui/skull.png", false},      {"ui/../../etc/passwd.png", false},  {"/etc/ui/x.png", false},
        {"scenes/Menu.png", false},      {"ui/notes.txt", false},             {"ui\\skull.png", false},
        {"", false},                     {"ui/./skull.png", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(SpriteLibrary::resolveFile(c.name, &why).has_value(), c.accepted) << c.name << ": " << why;
    }
}

TEST(SpriteLibraryTest, BuiltInSpritesAreWhiteShapesAndMissingFilesAreLoggedOnce) {
    const auto rounded = ProceduralSprites::generate("rounded");
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->image.pixel(0, 0)[3], 0);   // the corner is cut off
    EXPECT_EQ(rounded->image.pixel(32, 32)[3], 255);
    EXPECT_EQ(rounded->image.pixel(32, 0)[3], 255); // the straight edge is solid
    // The border is wider than the corner radius, so the whole curve lies inside it.
    EXPECT_GT(rounded->border.x, ProceduralSprites::kRoundedRadius);
    const auto ring = ProceduralSprites::generate("ring");
    EXPECT_EQ(ring->image.pixel(64, 64)[3], 0);     // hollow
    EXPECT_EQ(ring->image.pixel(64, 6)[3], 255);
    const auto gradient = ProceduralSprites::generate("gradient");
    EXPECT_LT(gradient->image.pixel(0, 0)[3], 5);   // clear at the top
    EXPECT_GT(gradient->image.pixel(0, gradient->image.height - 1)[3], 250);
    // A name that is not built in gives an empty result instead of a substitute shape.
    EXPECT_FALSE(ProceduralSprites::generate("skull"));

    NullRenderer2D renderer;
    SpriteLibrary sprites(renderer);
    EXPECT_TRUE(sprites.get("circle"));
    // Created after the successful lookup, so it holds only what the failing ones log.
    LogCapture capture;
    EXPECT_FALSE(sprites.get("ui/no-such-picture.png"));
    EXPECT_FALSE(sprites.get("ui/no-such-picture.png"));
    EXPECT_FALSE(sprites.get("../secret.png"));
    int lines = 0;
    for (const auto& l : capture.lines()) lines += l.find("no-such-picture") != std::string::npos;
    // The second request for the same missing file fails again but must add no line.
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(capture.contains("'../secret.png' is refused"));
}

} // namespace
