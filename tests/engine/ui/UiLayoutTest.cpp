/*
 * Checks how anchors, pivot, position and size become rectangles in window pixels. The tests build
 * objects with the fixture's canvas() and rect() and compare screenRect() with rectangles worked
 * out by hand. Layout fields count in canvas units with y up, screenRect() in window pixels with y
 * down, so expected values carry the canvas scale and a vertical flip. A changed `screen` needs a
 * frame() before rectangles are read; changed layout fields are read back directly.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "engine/ui/UiLayout.h"

using namespace engine;

namespace {

// Allows a hundredth of a pixel for float rounding; `what` names the table row in a failure, which
// the loops would otherwise hide.
void expectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// Each ratio is a screen side over its 1920x1080 reference, and the match weighs their logarithms.
// At 2400x1080 the ratios are 1.25 and 1, so a match of 0.5 gives sqrt(1.25), about 1.118; a plain
// average would give 1.125, which the tolerance rejects. In portrait 0.5625 and 1.7778 are
// reciprocals, so halfway gives 1.
TEST(CanvasScaleTest, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.0f, 2.0f / 3.0f},     // same aspect: every match agrees
        {{1280, 720}, 1.0f, 2.0f / 3.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{2400, 1080}, 0.0f, 1.25f},          // wide phone, width matched
        {{2400, 1080}, 1.0f, 1.0f},           // height matched
        {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{1080, 1920}, 0.0f, 0.5625f},        // portrait
        {{1080, 1920}, 1.0f, 1920.0f / 1080.0f},
        {{1080, 1920}, 0.5f, 1.0f},
        {{0, 0}, 0.5f, 1.0f},                 // no screen yet
        {{1920, 1080}, 7.0f, 1.0f},           // match clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFactorFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, AnchorsPivotPositionAndSizeGiveTheScreenRectangle) {
    // Where the anchors coincide, sizeDelta is the size; where they are apart, it is added to the
    // span between them, so -20 on 1920 gives 1900. The position moves the pivot away from its
    // matching point in that span. In the lower-left row the box reaches from 20 to 70 units above
    // the bottom, so its window top is 1080 - 70 = 1010.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectF expected; // window pixels at 1920x1080, scale 1
    } cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1010, 100, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 10, 100, 50}},
        {"full stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        {"horizontal band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {0, 100}, {0, 390, 1920, 100}},
        {"pivot at upper-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {960, 540, 200, 100}},
        {"stretched quarter moved", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {50, 0}, {0, 0}, {530, 270, 960, 540}},
        {"stretched with pivot offset", {0, 0}, {1, 0}, {0, 0}, {0, 30}, {-100, 80}, {0, 970, 1820, 80}},
    };
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    for (const Case& k : cases) {
        GameObject* o = rect(s, c, k.name, k.position, k.sizeDelta, k.anchorMin, k.anchorMax, k.pivot);
        expectRect(o->getComponent<RectTransform>()->screenRect(), k.expected, k.name);
    }
}

TEST_F(UiLayoutTest, NestedRectanglesFollowTheirParents) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    // Parent is centred at x 960 + 100, so it covers 660..1460 by 240..840. Inner loses 50 units
    // on each side and starts at (710, 290); Corner sits 10 units in from Inner's upper-left
    // corner, at (720, 300).
    GameObject* parent = rect(s, c, "Parent", {100, 0}, {800, 600});
    GameObject* inner = rect(s, parent, "Inner", {0, 0}, {-100, -100}, {0, 0}, {1, 1});
    GameObject* corner = rect(s, inner, "Corner", {10, -10}, {50, 50}, {0, 1}, {0, 1}, {0, 1});
    GameObject* bare = s.createObject("Bare", &inner->transform()); // no RectTransform: stretches
    expectRect(inner->getComponent<RectTransform>()->screenRect(), {710, 290, 700, 500}, "inner");
    expectRect(corner->getComponent<RectTransform>()->screenRect(), {720, 300, 50, 50}, "corner");
    expectRect(UiLayout::frameOf(*bare).pixelBounds(), {710, 290, 700, 500}, "bare");
    EXPECT_EQ(inner->getComponent<RectTransform>()->size(), Vec2(700, 500));
}

TEST_F(UiLayoutTest, CanvasScaleAppliesToEveryScreenSize) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    RectTransform* r = rect(s, c, "Button", {0, 150}, {300, 150})->getComponent<RectTransform>();
    RectTransform* band = rect(s, c, "Band", {0, 0}, {0, 60}, {0, 0}, {1, 0}, {0.5f, 0})->getComponent<RectTransform>();
    // These screens share the reference's 16:9 shape, so the match has no effect and the scale is
    // 1, 2/3 or 2. At 1280x720 the button is 200x100 with its centre 150 * 2/3 = 100 pixels above
    // the middle, so its top is 360 - 100 - 50 = 210.
    struct Case {
        int w, h;
        RectF button, band;
    } cases[] = {
        {1920, 1080, {810, 315, 300, 150}, {0, 1020, 1920, 60}},
        {1280, 720, {540, 210, 200, 100}, {0, 680, 1280, 40}},
        {3840, 2160, {1620, 630, 600, 300}, {0, 2040, 3840, 120}},
    };
    for (const Case& k : cases) {
        screen = {k.w, k.h, 1.0f};
        frame();
        const std::string what = std::to_string(k.w) + "x" + std::to_string(k.h);
        expectRect(r->screenRect(), k.button, what + " button");
        expectRect(band->screenRect(), k.band, what + " band");
    }
    // A wider screen with the width matched: one unit is 2400/1920 pixels.
    c->getComponent<Canvas>()->MatchWidthOrHeight = 0.0f;
    screen = {2400, 1080, 1.0f};
    frame();
    EXPECT_NEAR(r->screenRect().width, 375.0f, 0.01f);
    // size() is in canvas units: 1080 pixels at 1.25 pixels a unit make 864 units.
    EXPECT_NEAR(c->getComponent<Canvas>()->size().y, 1080.0f / 1.25f, 0.01f);
}

TEST_F(UiLayoutTest, TransformScaleAndRotationTurnAboutThePivot) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    GameObject* o = rect(s, c, "Card", {0, 0}, {200, 100});
    RectTransform* r = o->getComponent<RectTransform>();
    EXPECT_FALSE(r->contains({960, 450}));

    o->transform().setLocalScale({2, 2, 1});
    expectRect(r->screenRect(), {760, 440, 400, 200}, "scaled");

    o->transform().setLocalScale({1, 1, 1});
    o->transform().setLocalEulerAngles({0, 0, 90});
    expectRect(r->screenRect(), {910, 440, 100, 200}, "turned");
    EXPECT_TRUE(r->contains({960, 450}));   // inside only once turned upright
    EXPECT_FALSE(r->contains({1040, 540})); // was inside, now outside
    EXPECT_NEAR(r->frame().rotation(), 90.0f, 1e-3f);

    // A pivot off-centre turns about that corner.
    r->Pivot = {0, 0};
    // The pivot now sits at the window's centre, (960, 540). A positive angle turns
    // counter-clockwise, so the 200-unit width points up from there and the 100-unit height points
    // left: x 860..960, y 340..540.
    r->AnchoredPosition = {0, 0};
    expectRect(r->screenRect(), {860, 340, 100, 200}, "turned about the lower-left corner");

    // The transform's position is an extra offset in canvas units (animation clips move UI with it).
    o->transform().setLocalEulerAngles({0, 0, 0});
    o->transform().setLocalPosition({30, 40, 0});
    expectRect(r->screenRect(), {990, 400, 200, 100}, "offset");
}

TEST_F(UiLayoutTest, SettersKeepTheRectangleConsistent) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    GameObject* parent = rect(s, c, "Parent", {0, 0}, {800, 400});
    RectTransform* r = rect(s, parent, "Child", {0, 0}, {0, 0}, {0, 0}, {1, 1})->getComponent<RectTransform>();
    // The stretched anchors span the parent's 800x400, so setSize() has to store the difference:
    // 400 - 800 = -400 and 300 - 400 = -100.
    r->setSize({400, 300});
    EXPECT_EQ(r->SizeDelta, Vec2(-400, -100));
    EXPECT_EQ(r->size(), Vec2(400, 300));

    r->setCenterOnScreen({700, 300});
    const RectF moved = r->screenRect();
    EXPECT_NEAR(moved.x + moved.width / 2, 700.0f, 0.01f);
    EXPECT_NEAR(moved.y + moved.height / 2, 300.0f, 0.01f);

    RectTransform* copy = rect(s, parent, "Copy", {5, 5}, {10, 10})->getComponent<RectTransform>();
    // Both children share a parent and a centred pivot, so equal anchors, position and size put
    // them in the same place. With different pivots the copied position would describe another
    // rectangle.
    copy->copyLayoutFrom(*r);
    expectRect(copy->screenRect(), r->screenRect(), "copied");
    EXPECT_EQ(copy->Pivot, Vec2(0.5f)); // the pivot is not part of the copy
}

TEST_F(UiLayoutTest, TheCanvasObjectFillsItsScreen) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    auto* own = c->addComponent<RectTransform>();
    own->SizeDelta = {10, 10}; // ignored: a canvas covers its screen
    screen = {1280, 720, 1.0f};
    frame();
    expectRect(own->screenRect(), {0, 0, 1280, 720}, "canvas");
    // rect() is in canvas units: 1280 pixels at a scale of 2/3 are still 1920 units.
    EXPECT_EQ(own->rect().size(), Vec2(1920, 1080));
}

} // namespace
