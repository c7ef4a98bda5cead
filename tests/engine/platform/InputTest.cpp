/*
 * Feeds hand-made SDL events through SDL's real queue and checks how Input translates them. Each
 * test pushes events and calls poll, which empties the queue in order; key, mouse and touch input
 * then shows up in state(), while window and application events come back as a list of AppEvent.
 * The fixture makes a new Input for each test and polls once, so that events queued at start-up
 * don't leak into the checks. Each later poll also begins a new frame, so edges last from one poll
 * to the next.
 */
#include "engine/platform/Input.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

// The SDL pump, fed through SDL's own queue (no video needed for events).
namespace engine {
namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override {
        input = std::make_unique<Input>();
        // Without SDL events there is nothing to test, so the test is skipped rather than failed.
        // A skip in SetUp also keeps the test body from running.
        if (!input->ready()) GTEST_SKIP() << "SDL events unavailable";
        input->poll(); // drain whatever the subsystems queued at start
    }

    // SDL copies the event into its queue, so a caller may change and push the same variable
    // again. A return of 1 means queued; 0 means an event filter dropped it, and a negative value
    // is an error.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }

    // For a size change d1 and d2 are the new width and height; the other window events used here
    // leave them at 0.
    static SDL_Event window(Uint8 event, int d1 = 0, int d2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = d1;
        e.window.data2 = d2;
        return e;
    }

    // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    static std::vector<AppEventType> types(const std::vector<AppEvent>& events) {
        std::vector<AppEventType> out;
        for (const auto& e : events)
            out.push_back(e.type);
        return out;
    }

    std::unique_ptr<Input> input;
};

TEST_F(InputTest, KeysMapByScancode) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_0));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    input->poll();
    // Bound once and read again after later polls, so the tests rely on state() returning a
    // reference to the live state.
    const InputState& s = input->state();
    EXPECT_TRUE(s.keyPressed(Key::W));
    EXPECT_TRUE(s.keyPressed(Key::Backquote));
    EXPECT_TRUE(s.keyPressed(Key::F11));
    EXPECT_TRUE(s.keyPressed(Key::Num0));
    EXPECT_TRUE(s.keyPressed(Key::Enter));
    EXPECT_EQ(s.lastDevice(), InputDevice::KeyboardMouse);

    push(key(SDL_KEYDOWN, SDL_SCANCODE_W, /*repeat=*/true));
    push(key(SDL_KEYUP, SDL_SCANCODE_GRAVE));
    input->poll();
    EXPECT_FALSE(s.keyPressed(Key::W));
    EXPECT_TRUE(s.keyHeld(Key::W));
    EXPECT_TRUE(s.keyReleased(Key::Backquote));
}

TEST_F(InputTest, TouchScalesToTheWindowAndSynthesisedMouseIsIgnored) {
    input->setWindowSize(1280, 720);
    // With a 1280 x 720 window, 0.25 and 0.5 become 320 and 360 pixels.
    push(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    // SDL can make mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. Counting
    // them would report one tap twice and switch the last device to the mouse.
    SDL_Event fakeMouse{};
    fakeMouse.type = SDL_MOUSEBUTTONDOWN;
    fakeMouse.button.which = SDL_TOUCH_MOUSEID;
    fakeMouse.button.button = SDL_BUTTON_LEFT;
    push(fakeMouse);
    input->poll();
    const InputState& s = input->state();
    ASSERT_EQ(s.touches().size(), 1u);
    EXPECT_FLOAT_EQ(s.touches()[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(s.touches()[0].position.y, 360.0f);
    EXPECT_FALSE(s.mousePressed(MouseButton::Left));
    EXPECT_EQ(s.lastDevice(), InputDevice::Touch);

    // From 0.25 to 0.5 of 1280 pixels is a move of 320 pixels.
    push(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    input->poll();
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(s.touches()[0].delta.x, 320.0f);

    // Both events go into the same poll, and the resize is handled first, so the lift at 1.0 lands
    // at 640 and not at 1280.
    push(window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360)); // later touches use the new size
    push(finger(SDL_FINGERUP, 77, 1.0f, 1.0f));
    input->poll();
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(s.touches()[0].position.x, 640.0f);
}

TEST_F(InputTest, RealMouseEventsArrive) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.which = 0;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 12;
    down.button.y = 34;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.0f;
    // SDL marks a reversed wheel as FLIPPED, and its sign has to be turned round: -1 becomes +1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(down);
    push(wheel);
    input->poll();
    EXPECT_TRUE(input->state().mousePressed(MouseButton::Right));
    EXPECT_EQ(input->state().mousePosition(), Vec2(12, 34));
    EXPECT_EQ(input->state().mouseWheel(), Vec2(0, 1)); // natural scrolling is undone
}

// Nine events go in and seven come out. Minimising and going to the background are two reasons for
// the same pause, so Paused is reported when the first begins and Resumed when the last has ended,
// here at the restore.
TEST_F(InputTest, ApplicationEventsAreReportedOnce) {
    SDL_Event e{};
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e); // already paused by the minimise: no second Paused
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e); // still minimised: not resumed yet
    push(window(SDL_WINDOWEVENT_RESTORED));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    e.type = SDL_RENDER_DEVICE_RESET;
    push(e);
    e.type = SDL_QUIT;
    push(e);
    const auto events = input->poll();
    const std::vector<AppEventType> expected = {
        AppEventType::FocusLost,     AppEventType::Paused,        AppEventType::Resumed,
        AppEventType::FocusGained,   AppEventType::WindowResized, AppEventType::DeviceReset,
        AppEventType::QuitRequested,
    };
    EXPECT_EQ(types(events), expected);
    // Index 4 is the WindowResized entry, which carries the new size.
    EXPECT_EQ(events[4].width, 800);
    EXPECT_EQ(events[4].height, 600);
    EXPECT_FALSE(input->paused());
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    // Puts the press in an earlier frame, so the next poll shows only the effect of losing focus.
    // No key-up is pushed: the release comes from the focus loss alone.
    input->poll();
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    input->poll();
    EXPECT_FALSE(input->state().keyHeld(Key::LeftShift));
    EXPECT_TRUE(input->state().keyReleased(Key::LeftShift));
}

TEST_F(InputTest, AGamepadThatCannotBeOpenedIsLoggedNotFatal) {
    // Must exist before the poll, so that it is there to catch the message logged during it.
    LogCapture log;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device SDL passes a device index, not the instance id that later gamepad events
    // use. Opening this one fails, so no pad may appear in the state.
    e.cdevice.which = 4242; // no such device index
    push(e);
    const auto events = input->poll();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(input->state().gamepads().empty());
    EXPECT_TRUE(log.contains("gamepad"));
}

} // namespace
} // namespace engine
