/*
 * Checks that input events survive a trip through their one-line text form and still drive the
 * input state correctly. Sample events are written with toText, read back with parse and compared
 * field by field; a second test sends parsed events through applyTo into one InputState and makes
 * the matching direct calls on another, then compares what the two report. The last test feeds
 * parse broken lines and expects an empty result plus an error message. The events are built with
 * designated initialisers, so fields not named keep their defaults and must come back as those
 * defaults.
 */
#include "engine/platform/InputEvent.h"

#include <gtest/gtest.h>

#include "engine/platform/InputState.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// One of every kind, with values that test the text form (fractions, negatives, spaces).
std::vector<InputEvent> everyKind() {
    // The values are picked to break a careless text form. 1e-7f would turn into 0.000000 with six
    // fixed decimals, 0.333333343f needs nine digits, and the negative finger id needs 64 bits.
    // The text sample holds a space, a backslash, a newline and a two-byte UTF-8 character.
    return {
        {.kind = Kind::KeyDown, .key = Key::W},
        {.kind = Kind::KeyDown, .key = Key::Backspace, .repeat = true},
        {.kind = Kind::KeyUp, .key = Key::LeftShift},
        {.kind = Kind::Text, .text = "a b\\c\n\xc3\xa9"},
        {.kind = Kind::MouseMove, .position = Vec2(640.25f, 0.1f), .delta = Vec2(-3.0f, 1e-7f)},
        {.kind = Kind::MouseButton, .down = true, .mouseButton = MouseButton::Right, .position = Vec2(10, 20)},
        {.kind = Kind::MouseButton, .down = false, .mouseButton = MouseButton::X2, .position = Vec2(10, 20)},
        {.kind = Kind::MouseWheel, .delta = Vec2(0.0f, -1.5f)},
        {.kind = Kind::FingerDown, .position = Vec2(100, 600), .finger = -4611686018427387904LL},
        {.kind = Kind::FingerMove, .position = Vec2(101.5f, 598), .finger = 7},
        {.kind = Kind::FingerUp, .position = Vec2(102, 597), .finger = 7},
        {.kind = Kind::GamepadAdded, .pad = 3, .text = "Xbox Wireless Controller"},
        {.kind = Kind::GamepadButton, .down = true, .gamepadButton = GamepadButton::DpadLeft, .pad = 3},
        {.kind = Kind::GamepadAxis, .axis = GamepadAxis::RightTrigger, .pad = 3, .value = 0.333333343f},
        {.kind = Kind::GamepadRemoved, .pad = 3},
        {.kind = Kind::ReleaseAll},
    };
}

// Floats are compared with == and no tolerance, so the text must carry enough digits to restore
// the same value. A field added to InputEvent has to be added here too, or losing it in the text
// would go unnoticed.
bool sameEvent(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.key == b.key && a.repeat == b.repeat && a.down == b.down &&
           a.mouseButton == b.mouseButton && a.gamepadButton == b.gamepadButton && a.axis == b.axis &&
           a.position == b.position && a.delta == b.delta && a.finger == b.finger && a.pad == b.pad &&
           a.value == b.value && a.text == b.text;
}

TEST(InputEventTest, EveryKindReadsBackFromItsText) {
    for (const InputEvent& event : everyKind()) {
        const std::string text = event.toText();
        // One event must stay on one line, so the newline inside the Text sample has to be written
        // as an escape.
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        std::string error;
        const auto back = InputEvent::parse(text, &error);
        // Stops the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(back) << text << ": " << error;
        EXPECT_TRUE(sameEvent(*back, event)) << text << " -> " << back->toText();
    }
}

TEST(InputEventTest, AppliedEventsFeedTheStateAsTheDirectCallsDo) {
    InputState direct, replayed;
    direct.beginFrame();
    replayed.beginFrame();
    direct.gamepadAdded(3, "Xbox Wireless Controller");
    direct.keyDown(Key::W);
    direct.mouseMoved(Vec2(640.25f, 0.1f), Vec2(-3.0f, 1e-7f));
    direct.mouseButton(MouseButton::Right, true, Vec2(10, 20));
    direct.fingerDown(7, Vec2(100, 600));
    direct.gamepadAxis(3, GamepadAxis::LeftX, 0.9f);
    // The same six events in the same order as the direct calls. The pad is added before its axis
    // moves, and the stick push comes last, so it is the event that decides lastDevice on both
    // sides.
    for (const InputEvent& e : {
             InputEvent{.kind = Kind::GamepadAdded, .pad = 3, .text = "Xbox Wireless Controller"},
             InputEvent{.kind = Kind::KeyDown, .key = Key::W},
             InputEvent{.kind = Kind::MouseMove, .position = Vec2(640.25f, 0.1f), .delta = Vec2(-3.0f, 1e-7f)},
             InputEvent{.kind = Kind::MouseButton, .down = true, .mouseButton = MouseButton::Right, .position = Vec2(10, 20)},
             InputEvent{.kind = Kind::FingerDown, .position = Vec2(100, 600), .finger = 7},
             InputEvent{.kind = Kind::GamepadAxis, .axis = GamepadAxis::LeftX, .pad = 3, .value = 0.9f},
         })
        InputEvent::parse(e.toText())->applyTo(replayed);
    EXPECT_TRUE(replayed.keyHeld(Key::W));
    EXPECT_EQ(replayed.mousePosition(), direct.mousePosition());
    EXPECT_EQ(replayed.mouseDelta(), direct.mouseDelta());
    EXPECT_TRUE(replayed.mouseHeld(MouseButton::Right));
    ASSERT_EQ(replayed.touches().size(), 1u);
    EXPECT_EQ(replayed.touches()[0].position, direct.touches()[0].position);
    EXPECT_EQ(replayed.gamepadLeftStick(), direct.gamepadLeftStick());
    EXPECT_EQ(replayed.lastDevice(), direct.lastDevice());
}

TEST(InputEventTest, MalformedLinesAreRefusedWithAReason) {
    // Nearly every line breaks one rule: an unknown command, key or button name, a missing or
    // surplus word, a number that is not finite, a fractional finger id, or an unknown escape.
    // "key-up W repeat" fails because the repeat word belongs to key-down only.
    for (const char* bad : {"", "key-press W", "key-down", "key-down NoSuchKey", "key-down W twice", "key-up W repeat",
                            "mouse-move 1 2 3", "mouse-move 1 2 3 x", "mouse-move 1 2 3 inf",
                            "mouse-button Left sideways 1 2", "mouse-button Thumb down 1 2", "wheel 1",
                            "finger-down 1.5 2 3", "finger-move 1 2", "pad-added", "pad-added x name",
                            "pad-button 1 Z down", "pad-axis 1 LeftZ 0.5", "pad-removed", "text \\q",
                            "release-all now"}) {
        // Declared inside the loop so that a message left by an earlier line cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(InputEvent::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace engine
