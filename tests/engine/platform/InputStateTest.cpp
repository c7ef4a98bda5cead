/*
 * Drives InputState by hand, with no window or device, and checks what a frame sees. beginFrame
 * opens a frame: it drops the edges, deltas, wheel and text of the frame before, while held keys,
 * the mouse position and live touches carry over. The calls that follow feed in events, and the
 * queries show their effect at once, without another beginFrame. Touches, gamepads and the last
 * used device have rules of their own, covered by the later tests.
 */
#include "engine/platform/InputState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputStateTest, KeyEdgesLastOneFrame) {
    InputState in;
    in.beginFrame();
    in.keyDown(Key::W);
    EXPECT_TRUE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyPressed(Key::W));
    EXPECT_FALSE(in.keyReleased(Key::W));

    // A new frame clears the pressed edge but not the held state, which lasts until keyUp.
    in.beginFrame();
    in.keyDown(Key::W, /*repeat=*/true); // auto-repeat is not a new press
    EXPECT_TRUE(in.keyHeld(Key::W));
    EXPECT_FALSE(in.keyPressed(Key::W));
    EXPECT_TRUE(in.keyPressedOrRepeated(Key::W));

    in.beginFrame();
    in.keyUp(Key::W);
    EXPECT_FALSE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyReleased(Key::W));

    in.beginFrame();
    EXPECT_FALSE(in.keyReleased(Key::W));
    in.keyUp(Key::W); // an up without a down (focus came back mid-press) is no edge
    EXPECT_FALSE(in.keyReleased(Key::W));
}

// The edges are kept apart from the held state. If a press were worked out by comparing held keys
// between frames, a key that goes down and up within one frame would be missed.
TEST(InputStateTest, TapWithinOneFrameReadsPressedAndReleased) {
    InputState in;
    in.beginFrame();
    in.keyDown(Key::Space);
    in.keyUp(Key::Space);
    in.mouseButton(MouseButton::Left, true, {3, 4});
    in.mouseButton(MouseButton::Left, false, {3, 4});
    EXPECT_TRUE(in.keyPressed(Key::Space));
    EXPECT_TRUE(in.keyReleased(Key::Space));
    EXPECT_FALSE(in.keyHeld(Key::Space));
    EXPECT_TRUE(in.mousePressed(MouseButton::Left));
    EXPECT_TRUE(in.mouseReleased(MouseButton::Left));
    EXPECT_FALSE(in.mouseHeld(MouseButton::Left));
    in.beginFrame();
    EXPECT_FALSE(in.keyPressed(Key::Space));
    EXPECT_FALSE(in.mousePressed(MouseButton::Left));
}

TEST(InputStateTest, MouseDeltaWheelAndTextAccumulatePerFrame) {
    InputState in;
    in.beginFrame();
    // Deltas add up while the position takes the latest value: (2, 1) + (3, -1) gives (5, 0), and
    // the position ends at (13, 9).
    in.mouseMoved({10, 10}, {2, 1});
    in.mouseMoved({13, 9}, {3, -1});
    in.mouseWheel({0, 1});
    in.mouseWheel({0, 1});
    in.textEntered("h");
    in.textEntered("\xC3\xA9"); // é
    EXPECT_EQ(in.mousePosition(), Vec2(13, 9));
    EXPECT_EQ(in.mouseDelta(), Vec2(5, 0));
    EXPECT_EQ(in.mouseWheel(), Vec2(0, 2));
    EXPECT_EQ(in.text(), "h\xC3\xA9");
    in.beginFrame();
    EXPECT_EQ(in.mousePosition(), Vec2(13, 9)); // position persists
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
    EXPECT_EQ(in.mouseWheel(), Vec2(0, 0));
    EXPECT_TRUE(in.text().empty());
}

TEST(InputStateTest, ReleaseAllOnFocusLossGivesReleasedEdges) {
    InputState in;
    in.beginFrame();
    in.gamepadAdded(7, "pad");
    in.keyDown(Key::LeftShift);
    in.mouseButton(MouseButton::Right, true, {0, 0});
    in.gamepadButton(7, GamepadButton::A, true);
    in.gamepadAxis(7, GamepadAxis::LeftX, 1.0f);
    in.fingerDown(100, {5, 5});
    // Moves the presses into an earlier frame. A finger that lands and lifts in the same frame
    // still reads Began, so without this step the touch would not be Ended below.
    in.beginFrame();
    in.releaseAll();
    EXPECT_FALSE(in.keyHeld(Key::LeftShift));
    EXPECT_TRUE(in.keyReleased(Key::LeftShift));
    EXPECT_TRUE(in.mouseReleased(MouseButton::Right));
    EXPECT_TRUE(in.gamepadReleased(GamepadButton::A));
    EXPECT_EQ(in.gamepadLeftStick(), Vec2(0, 0));
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame in which it ended, so that game code can see it,
    // and is gone in the next.
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
}

TEST(InputStateTest, TouchesKeepStableIdsAndReuseTheLowestFree) {
    InputState in;
    in.beginFrame();
    in.fingerDown(9001, {10, 10});
    in.fingerDown(42, {50, 50});
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].id, 0);
    EXPECT_EQ(in.touches()[1].id, 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);

    in.beginFrame();
    // The finger moves from (50, 50) to (55, 48), a delta of (5, -2), while startPosition keeps
    // the point where it first landed. The other finger sent nothing this frame and so reads
    // Stationary.
    in.fingerMoved(42, {55, 48});
    ASSERT_NE(in.touch(1), nullptr);
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(1)->delta, Vec2(5, -2));
    EXPECT_EQ(in.touch(1)->startPosition, Vec2(50, 50));
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);

    in.beginFrame();
    in.fingerUp(9001, {11, 10});
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
    // At this point ids 0 (ended) and 1 (finger 42) are both taken. Reusing 0 at once would put
    // two touches with the same id in one frame's list.
    in.fingerDown(7, {1, 1}); // id 0 is still reported this frame: the new finger gets 2
    EXPECT_EQ(in.touches().back().id, 2);

    in.beginFrame();
    EXPECT_EQ(in.touch(0), nullptr);
    in.fingerDown(8, {2, 2}); // now 0 is free again
    EXPECT_EQ(in.touches().back().id, 0);
    // Finger 42 kept id 1 throughout. With no move this frame its phase and delta are reset rather
    // than left over from the earlier move.
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(1)->delta, Vec2(0, 0));
}

TEST(InputStateTest, QuickTapIsReportedAsBeganThenEnded) {
    InputState in;
    in.beginFrame();
    in.fingerDown(5, {20, 30});
    // The lift comes before any frame has seen the touch, so it is held back: this frame reports
    // Began, and the next reports Ended at the lift position (21, 30).
    in.fingerUp(5, {21, 30});
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.beginFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, Vec2(21, 30));
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
}

// The dead zone applies to the length of the stick vector, not to each axis, and the rest of the
// range is stretched to 0..1 so that the output starts from zero at the edge instead of jumping to
// 0.2.
TEST(InputStateTest, GamepadSticksUseARescaledRadialDeadZone) {
    InputState in;
    in.beginFrame();
    in.gamepadAdded(3, "pad");
    in.setStickDeadZone(0.2f);
    struct Case {
        float x, y;
        float expectedLength;
    };
    // The last case has length 1.41, which rescales to (1.41 - 0.2) / 0.8 = 1.52 and is then cut
    // to 1, so diagonals are no faster than straight pushes.
    const Case cases[] = {
        {0.15f, 0.0f, 0.0f},                     // inside the dead zone
        {0.1f, 0.1f, 0.0f},                      // diagonal, length 0.14: inside
        {0.6f, 0.0f, 0.5f},                      // (0.6 - 0.2) / 0.8
        {1.0f, 0.0f, 1.0f},  {1.0f, 1.0f, 1.0f}, // corner of the square gate: clamped to 1
    };
    // Both axes are set for each case because an axis keeps its last value until a new one
    // arrives.
    for (const Case& c : cases) {
        in.gamepadAxis(3, GamepadAxis::LeftX, c.x);
        in.gamepadAxis(3, GamepadAxis::LeftY, c.y);
        EXPECT_NEAR(glm::length(in.gamepadLeftStick()), c.expectedLength, 1e-5f) << c.x << "," << c.y;
    }
    // Direction is kept.
    in.gamepadAxis(3, GamepadAxis::LeftX, 0.0f);
    in.gamepadAxis(3, GamepadAxis::LeftY, 0.6f);
    EXPECT_NEAR(in.gamepadLeftStick().y, 0.5f, 1e-5f);
    EXPECT_NEAR(in.gamepadLeftStick().x, 0.0f, 1e-6f);

    // Triggers have a small cut-off as well: 0.03 reads as exactly 0, while a full pull still
    // reaches exactly 1.
    in.gamepadAxis(3, GamepadAxis::RightTrigger, 0.03f);
    EXPECT_EQ(in.gamepadRightTrigger(), 0.0f);
    in.gamepadAxis(3, GamepadAxis::RightTrigger, 1.0f);
    EXPECT_EQ(in.gamepadRightTrigger(), 1.0f);
}

// Button queries take no pad id: a button counts as held when a connected pad holds it. Here pad 2
// holds Start while pad 1 is idle.
TEST(InputStateTest, GamepadButtonsAcrossPadsAndUnplugging) {
    InputState in;
    in.beginFrame();
    in.gamepadAdded(1, "one");
    in.gamepadAdded(2, "two");
    in.gamepadButton(2, GamepadButton::Start, true);
    in.gamepadButton(99, GamepadButton::A, true); // unknown pad: ignored
    EXPECT_TRUE(in.gamepadPressed(GamepadButton::Start));
    EXPECT_TRUE(in.gamepadHeld(GamepadButton::Start));
    EXPECT_FALSE(in.gamepadHeld(GamepadButton::A));
    in.beginFrame();
    EXPECT_FALSE(in.gamepadPressed(GamepadButton::Start));
    EXPECT_TRUE(in.gamepadHeld(GamepadButton::Start));
    // An unplugged pad sends no button-up, so its removal must drop what it held, or Start would
    // stay down for good.
    in.gamepadRemoved(2);
    EXPECT_FALSE(in.gamepadHeld(GamepadButton::Start));
    EXPECT_EQ(in.gamepads().size(), 1u);
    EXPECT_EQ(in.gamepad(2), nullptr);
}

TEST(InputStateTest, LastDeviceFollowsDeliberateInput) {
    InputState in;
    in.beginFrame();
    EXPECT_EQ(in.lastDevice(), InputDevice::None);
    in.gamepadAdded(1, "pad");
    in.fingerDown(1, {0, 0});
    EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
    EXPECT_TRUE(in.lastDeviceChanged());

    in.beginFrame();
    EXPECT_FALSE(in.lastDeviceChanged());
    in.gamepadAxis(1, GamepadAxis::LeftX, 0.1f); // resting drift inside the dead zone
    EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
    in.gamepadButton(1, GamepadButton::B, true);
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    in.keyDown(Key::E);
    EXPECT_EQ(in.lastDevice(), InputDevice::KeyboardMouse);
    // A push of 0.9 is well outside the dead zone, and the negative sign makes no difference. The
    // stick alone is enough to switch the device, with no button needed.
    in.gamepadAxis(1, GamepadAxis::RightY, -0.9f);
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    in.gamepadRemoved(1); // the last pad leaves: on-screen controls may come back
    EXPECT_EQ(in.lastDevice(), InputDevice::None);
}

TEST(InputStateTest, KeyNamesRoundTrip) {
    // Starts at 1, leaving out the value 0, and relies on the keys being numbered without gaps up
    // to Count. Two keys sharing one name would fail here, since the name can lead back to only
    // one of them.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        const auto back = keyFromName(keyName(key));
        ASSERT_TRUE(back) << keyName(key);
        EXPECT_EQ(*back, key);
    }
    EXPECT_EQ(keyName(Key::F11), "F11");
    EXPECT_EQ(keyName(Key::Backquote), "Backquote");
    EXPECT_FALSE(keyFromName("NoSuchKey"));
}

} // namespace
} // namespace engine
