/*
 * Checks the slider, toggle, floating joystick and touch field as a scene file sets them up. The
 * tests look widgets up by path, drive them with pointer events or setters, and run a frame before
 * reading what a pointer changed. A pointer that has grabbed the slider or the touch field keeps
 * it beyond the widget's edge until it is released. Handlers bound in the scene report to UiProbe,
 * so its records can be compared with what listeners added in code heard.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchField.h"

using namespace engine;

namespace {

class UiWidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Stays in scope to the end of SetUp(), so it also takes in what the first frame logs.
        LogCapture quiet; // the fixture's deliberately broken bindings
        std::string error;
        ASSERT_TRUE(SceneManager::loadSceneNow("UiFixture", &error)) << error;
        frame();
    }
    // Gives null both for a path that finds nothing and for an object without a T.
    template <class T> T* widget(const char* path) {
        GameObject* o = scene().findByPath(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

void expectVec(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(UiWidgetsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider* s = widget<Slider>("Canvas/Volume");
    ASSERT_TRUE(s);
    std::vector<float> heard;
    s->addListener([&](float v) { heard.push_back(v); });

    s->setValue(5.0f);
    EXPECT_EQ(s->value(), 1.0f);
    s->setValue(1.0f); // no change: no notification
    // Moves the slider away from 1 in silence, so `heard` must go straight from 1 to 0.
    s->setValueWithoutNotify(0.25f);
    EXPECT_EQ(s->value(), 0.25f);
    s->setValue(-3.0f);
    EXPECT_EQ(s->value(), 0.0f);
    EXPECT_EQ(heard, std::vector<float>({1.0f, 0.0f}));
    EXPECT_EQ(UiProbe::Levels, heard); // the bound handler got the new value as its argument

    s->MaxValue = 10.0f;
    s->WholeNumbers = true;
    s->setValue(3.6f);
    EXPECT_EQ(s->value(), 4.0f);
    s->Value = 42.0f; // code writing the field directly still reads back in range
    EXPECT_EQ(s->value(), 10.0f);
}

TEST_F(UiWidgetsTest, SliderFollowsTheDraggingPointerAndMovesItsFillAndHandle) {
    Slider* s = widget<Slider>("Canvas/Volume");
    auto* fill = widget<RectTransform>("Canvas/Volume/Fill Area/Fill");
    auto* handle = widget<RectTransform>("Canvas/Volume/Handle Area/Handle");
    // The track spans x 1360..1760 in the window.
    ui->pointerDown(0, {1460, 540});
    frame();
    // The track is 400 pixels wide: (1460 - 1360) / 400 = 0.25, and 1660 gives 300 / 400 = 0.75.
    // 2000 lies past the end and clamps to 1.
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    ui->pointerMove(0, {1660, 700}); // off the track vertically: still dragging
    frame();
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    ui->pointerMove(0, {2000, 540});
    ui->pointerUp(0, {2000, 540});
    frame();
    EXPECT_EQ(s->value(), 1.0f);
    EXPECT_EQ(fill->AnchorMax, Vec2(1.0f, 1.0f));

    s->setValue(0.5f);
    frame();
    EXPECT_EQ(fill->AnchorMax.x, 0.5f);
    EXPECT_EQ(handle->AnchorMin.x, 0.5f);
    EXPECT_NEAR(handle->screenRect().x + handle->screenRect().width / 2, 1560.0f, 0.01f);

    s->Direction = SliderDirection::RightToLeft;
    ui->pointerDown(0, {1460, 540});
    ui->pointerUp(0, {1460, 540});
    frame();
    // Now measured from the right end: 1 - 0.25 = 0.75. The fill grows from the right, so its left
    // anchor is the one that moves, to 0.25.
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    EXPECT_EQ(fill->AnchorMin.x, 0.25f);
}

TEST_F(UiWidgetsTest, ToggleFlipsShowsItsGraphicAndNotifies) {
    Toggle* t = widget<Toggle>("Canvas/Mute");
    GameObject* check = scene().findByPath("Canvas/Mute/Check");
    ASSERT_TRUE(t && check);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->activeSelf());
    tap({1560, 390});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->activeSelf());
    // Takes effect at once, without a frame, and leaves Flags with the single true from the tap.
    t->setIsOnWithoutNotify(false);
    EXPECT_FALSE(check->activeSelf());
    EXPECT_EQ(UiProbe::Flags, std::vector<bool>({true}));
}

TEST_F(UiWidgetsTest, FloatingJoystickDirectionFollowsTheFingerWithinItsRadius) {
    auto* stick = widget<FloatingJoystick>("Canvas/Stick Area");
    GameObject* background = scene().findByPath("Canvas/Stick Area/Stick");
    auto* knob = widget<RectTransform>("Canvas/Stick Area/Stick/Knob");
    ASSERT_TRUE(stick && background && knob);
    EXPECT_FALSE(background->activeSelf()); // hidden until touched

    // The background is 200 units wide: a radius of 100 pixels at this screen size.
    struct Step {
        Vec2 finger;
        Vec2 direction;
        const char* what;
    } steps[] = {
        {{300, 500}, {0, 0}, "down: the stick is centred under the finger"},
        {{350, 500}, {0.5f, 0}, "half a radius right"},
        {{300, 400}, {0, 1}, "a radius up (window y down, Direction y up)"},
        {{600, 500}, {1, 0}, "beyond the radius: clamped to length 1"},
        {{600, 800}, {std::sqrt(0.5f), -std::sqrt(0.5f)}, "diagonal, clamped"},
        {{315, 500}, {0, 0}, "inside the dead zone (0.2)"},
        {{330, 500}, {0.3f, 0}, "just outside it"},
    };
    // Directions are measured from this first press, because the stick's centre stays there even
    // when the finger goes beyond the radius. (600, 800) is 300 right and 300 down, shortened to
    // length 1: (0.707, -0.707). After that, 315 still reads as 0.15, inside the dead zone, and
    // 330 as 0.3. Values past the dead zone are not rescaled; that would turn 0.3 into (0.3 - 0.2)
    // / 0.8 = 0.125.
    ui->pointerDown(4, steps[0].finger);
    frame();
    EXPECT_TRUE(background->activeSelf());
    const RectF bg = background->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(bg.x + bg.width / 2, 300.0f, 0.01f);
    EXPECT_NEAR(bg.y + bg.height / 2, 500.0f, 0.01f);
    expectVec(stick->Direction, steps[0].direction, steps[0].what);
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        ui->pointerMove(4, steps[i].finger);
        frame();
        expectVec(stick->Direction, steps[i].direction, steps[i].what);
    }
    expectVec(knob->AnchoredPosition, {30, 0}, "the knob sits at the finger");

    // A second finger in the area does not take the stick over.
    ui->pointerDown(5, {100, 900});
    ui->pointerMove(5, {150, 900});
    frame();
    // Finger 5 moved 50 pixels, so taking over would have shown 0.5 instead.
    expectVec(stick->Direction, {0.3f, 0}, "second finger ignored");

    ui->pointerUp(4, {330, 500});
    frame();
    expectVec(stick->Direction, {0, 0}, "released");
    expectVec(knob->AnchoredPosition, {0, 0}, "knob back in the middle");
    EXPECT_FALSE(background->activeSelf());

    // The length is 5, so dividing by it gives (0.6, 0.8). This needs neither a pointer nor a
    // frame.
    stick->setDeviceDirection({3, 4}); // WASD or a gamepad stick, clamped
    expectVec(stick->Direction, {0.6f, 0.8f}, "device direction");
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
}

TEST_F(UiWidgetsTest, FloatingJoystickLetsGoWhenItsObjectIsHidden) {
    auto* stick = widget<FloatingJoystick>("Canvas/Stick Area");
    ui->pointerDown(0, {300, 500});
    ui->pointerMove(0, {400, 500});
    frame();
    expectVec(stick->Direction, {1, 0}, "held");
    // The pointer is never lifted in this test, so hiding the object is what must clear the hold;
    // otherwise the direction would stay at (1, 0).
    stick->gameObject().setActive(false); // the player hides
    frame();
    stick->gameObject().setActive(true);
    frame();
    EXPECT_FALSE(stick->held());
    expectVec(stick->Direction, {0, 0}, "reset");
}

TEST_F(UiWidgetsTest, TouchFieldReportsItsPointersMovementEachFrame) {
    auto* field = widget<TouchField>("Canvas/Look Area");
    ASSERT_TRUE(field);
    int downs = 0, ups = 0;
    field->addPointerDownListener([&](const PointerEvent& e) { downs += e.pointerId == 2; });
    field->addPointerUpListener([&](const PointerEvent&) { ++ups; });

    ui->pointerDown(2, {1500, 200});
    frame();
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->PointerId, 2);
    EXPECT_EQ(field->TouchDist, Vec2(0, 0));
    EXPECT_EQ(UiProbe::Pings, 1); // OnPointerDown bound in the scene
    EXPECT_EQ(downs, 1);

    ui->pointerMove(2, {1505, 210});
    ui->pointerMove(2, {1510, 180}); // two moves in one frame add up
    frame();
    // The two moves are 5 right and 10 down, then 5 right and 30 up, which add up to (10, 20) with
    // y turned upwards.
    EXPECT_EQ(field->TouchDist, Vec2(10, 20)); // pixels, y up
    frame();
    EXPECT_EQ(field->TouchDist, Vec2(0, 0)); // no movement this frame

    ui->pointerDown(6, {1800, 200}); // another finger on the field does not drive it
    ui->pointerMove(6, {1850, 200});
    frame();
    EXPECT_EQ(field->TouchDist, Vec2(0, 0));
    EXPECT_EQ(field->PointerId, 2);

    ui->pointerMove(2, {1490, 180}); // dragged out of the field: still its pointer
    frame();
    // Measured from this pointer's own last position, 1510 to 1490; the moves of finger 6 left
    // that untouched.
    EXPECT_EQ(field->TouchDist, Vec2(-20, 0));
    ui->pointerUp(2, {1490, 180});
    frame();
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->TouchDist, Vec2(0, 0));
    // Finger 6 is still down here, so the one release counted is pointer 2's.
    EXPECT_EQ(ups, 1);
}

} // namespace
