/*
 * Translates SDL events into the engine's own input events and application events. Each poll()
 * opens a new frame on the input state, empties the list of fed events, then passes SDL's queue
 * one event at a time to handle(). Device input goes through feed(), which changes the state and
 * records the event, while changes to the application go into the vector that poll() returns. Some
 * events do both: a lost focus or a gamepad coming or going. The table of open gamepads is keyed
 * by SDL's instance id and owns the controller handles.
 */
#include "engine/platform/Input.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlKeyMap.h"

#include <SDL.h>
#include <algorithm>
#include <string>
#include <utility>

namespace engine {

// Defined here so that the header needs no SDL types. Each entry holds one open reference to its
// controller, released on removal or in the destructor.
struct Input::Pads {
    std::vector<std::pair<int, SDL_GameController*>> open; // instance id, controller
};

namespace {

// Buttons without an engine counterpart give nullopt, and handle() then feeds nothing.
std::optional<GamepadButton> gamepadButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    default:
        return std::nullopt;
    }
}

std::optional<MouseButton> mouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_X1:
        return MouseButton::X1;
    case SDL_BUTTON_X2:
        return MouseButton::X2;
    default:
        return std::nullopt;
    }
}

// SDL axes are -32768..32767 with +y down; ours are -1..1 with +y pushed away from the player.
std::pair<GamepadAxis, float> axisFromSdl(Uint8 axis, Sint16 value) {
    // The range is lopsided: -32768 / 32767 is slightly below -1, so the clamp is needed at that
    // end.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return {GamepadAxis::LeftX, v};
    case SDL_CONTROLLER_AXIS_LEFTY:
        return {GamepadAxis::LeftY, -v};
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return {GamepadAxis::RightX, v};
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return {GamepadAxis::RightY, -v};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        // A trigger rests at 0 and only goes positive, so anything negative is cut to 0.
        return {GamepadAxis::LeftTrigger, std::max(0.0f, v)};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return {GamepadAxis::RightTrigger, std::max(0.0f, v)};
    default:
        // Count stands for "no such axis" here; handle() drops it.
        return {GamepadAxis::Count, 0.0f};
    }
}

} // namespace

// The two subsystems start separately: without events nothing works and construction stops, while
// without game controllers keyboard, mouse and touch still do. Each flag records a successful
// start, so that the destructor quits only what was started.
Input::Input() : pads_(std::make_unique<Pads>()) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Input: SDL events could not start: ") + SDL_GetError());
        return;
    }
    ready_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning(std::string("Input: gamepads are unavailable: ") + SDL_GetError());
    else
        controllersReady_ = true; // pads already plugged in arrive as added events on the first poll
}

// Controllers are closed while their subsystem is still running, and the subsystems then quit in
// the reverse order of their start.
Input::~Input() {
    for (auto& [id, controller] : pads_->open)
        SDL_GameControllerClose(controller);
    pads_->open.clear();
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Input::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

// SDL holds the on/off state; no copy is kept here, and textInput() asks SDL.
void Input::setTextInput(bool enabled) {
    if (enabled)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool Input::textInput() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

std::vector<AppEvent> Input::poll() {
    std::vector<AppEvent> events;
    // Must come before any event is fed, so that this frame's input lands in the new frame. It
    // also runs when SDL's events are unavailable, so the state still advances and no old events
    // linger in fed_.
    state_.beginFrame();
    fed_.clear();
    if (!ready_) return events;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(&e, events);
    return events;
}

// The one path by which this class puts events into the state, so fed_ holds the same events in
// the same order.
void Input::feed(const InputEvent& event) {
    event.applyTo(state_);
    fed_.push_back(event);
}

// `reason` is one of the two pause flags, and paused() is true while either is set. An event goes
// out only when that combined answer changes: minimising and then going to the background gives
// one Paused, and Resumed waits until both flags are cleared.
void Input::setPaused(bool& reason, bool value, std::vector<AppEvent>& out) {
    // Read before the assignment, since paused() looks at the flag that `reason` refers to.
    const bool wasPaused = paused();
    reason = value;
    if (wasPaused != paused()) out.push_back({paused() ? AppEventType::Paused : AppEventType::Resumed});
}

// `sdlEvent` must point to an SDL_Event. Application events are appended to `out`, and event types
// not listed are ignored.
void Input::handle(const void* sdlEvent, std::vector<AppEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.push_back({AppEventType::QuitRequested});
        break;
    case SDL_APP_LOWMEMORY:
        out.push_back({AppEventType::LowMemory});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setPaused(pausedBackground_, true, out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setPaused(pausedBackground_, false, out);
        break;
    case SDL_RENDER_DEVICE_RESET:
        out.push_back({AppEventType::DeviceReset});
        break;
    case SDL_RENDER_TARGETS_RESET:
        out.push_back({AppEventType::RenderTargetsReset});
        break;

    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({AppEventType::FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases of held keys and buttons may not reach a window without focus, so
            // everything is let go here rather than staying held.
            feed(InputEvent{.kind = InputEvent::Kind::ReleaseAll});
            out.push_back({AppEventType::FocusLost});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setPaused(pausedMinimised_, true, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to maximised, so this ends the pause too. With
        // no pause to end, setPaused() emits nothing.
        case SDL_WINDOWEVENT_MAXIMIZED:
            setPaused(pausedMinimised_, false, out);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Kept as the fallback size for scaling touches whose window cannot be found.
            windowWidth_ = e.window.data1;
            windowHeight_ = e.window.data2;
            out.push_back({AppEventType::WindowResized, e.window.data1, e.window.data2});
            break;
        default:
            break;
        }
        break;

    case SDL_KEYDOWN:
        // Scancodes name the physical key position, so bindings do not move with the keyboard
        // layout. Typed characters arrive separately as SDL_TEXTINPUT.
        feed({.kind = InputEvent::Kind::KeyDown, .key = keyFromSdlScancode(e.key.keysym.scancode), .repeat = e.key.repeat != 0});
        break;
    case SDL_KEYUP:
        feed({.kind = InputEvent::Kind::KeyUp, .key = keyFromSdlScancode(e.key.keysym.scancode)});
        break;
    case SDL_TEXTINPUT:
        feed({.kind = InputEvent::Kind::Text, .text = e.text.text});
        break;

    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        feed({.kind = InputEvent::Kind::MouseMove,
              .position = Vec2(float(e.motion.x), float(e.motion.y)),
              .delta = Vec2(float(e.motion.xrel), float(e.motion.yrel))});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (auto b = mouseButtonFromSdl(e.button.button))
            feed({.kind = InputEvent::Kind::MouseButton, .down = e.type == SDL_MOUSEBUTTONDOWN, .mouseButton = *b,
                  .position = Vec2(float(e.button.x), float(e.button.y))});
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With flipped ("natural") scrolling SDL reports reversed values; the sign change undoes
        // that, so a given value means the same direction on every system.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        feed({.kind = InputEvent::Kind::MouseWheel, .delta = Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip});
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = windowWidth_, h = windowHeight_;
        // Prefers the current size of the window that was touched; the stored size serves when the
        // event names no window or the id is no longer known.
        if (SDL_Window* window = e.tfinger.windowID ? SDL_GetWindowFromID(e.tfinger.windowID) : nullptr)
            SDL_GetWindowSize(window, &w, &h);
        // SDL gives touches as fractions of the window: 0.5 across a window 800 wide is 400.
        const Vec2 p(e.tfinger.x * float(w), e.tfinger.y * float(h));
        // Finger ids are only unique per touch device: fold the device in.
        const std::int64_t finger =
            static_cast<std::int64_t>(e.tfinger.fingerId) * 31 + static_cast<std::int64_t>(e.tfinger.touchId);
        const auto kind = e.type == SDL_FINGERDOWN     ? InputEvent::Kind::FingerDown
                          : e.type == SDL_FINGERMOTION ? InputEvent::Kind::FingerMove
                                                       : InputEvent::Kind::FingerUp;
        feed({.kind = kind, .position = p, .finger = finger});
        break;
    }

    case SDL_CONTROLLERDEVICEADDED: {
        // In an added event `which` is a device index, good only for opening; in a removed event
        // it is the instance id. The table therefore uses the instance id read from the opened
        // controller.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
            Log::warning(std::string("Input: a gamepad was plugged in but could not be opened: ") +
                         SDL_GetError());
            break;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        const bool known =
            std::any_of(pads_->open.begin(), pads_->open.end(), [id](auto& p) { return p.first == id; });
        if (known) { // opened twice (startup enumeration): keep one reference
            SDL_GameControllerClose(controller);
            break;
        }
        pads_->open.emplace_back(id, controller);
        const char* name = SDL_GameControllerName(controller);
        // SDL may have no name for the pad and return null, hence the substitute text.
        feed({.kind = InputEvent::Kind::GamepadAdded, .pad = id, .text = name ? name : "gamepad"});
        Log::info(std::string("Gamepad connected: ") + (name ? name : "gamepad"));
        out.push_back({AppEventType::GamepadAdded, 0, 0, id});
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int id = e.cdevice.which;
        auto it =
            std::find_if(pads_->open.begin(), pads_->open.end(), [id](auto& p) { return p.first == id; });
        // A pad that could not be opened was never listed, so its removal passes without any
        // event.
        if (it == pads_->open.end()) break;
        // Closed before the erase, which destroys the entry holding the handle.
        SDL_GameControllerClose(it->second);
        pads_->open.erase(it);
        feed({.kind = InputEvent::Kind::GamepadRemoved, .pad = id});
        Log::info("Gamepad disconnected");
        out.push_back({AppEventType::GamepadRemoved, 0, 0, id});
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = gamepadButtonFromSdl(e.cbutton.button))
            feed({.kind = InputEvent::Kind::GamepadButton, .down = e.type == SDL_CONTROLLERBUTTONDOWN,
                  .gamepadButton = *b, .pad = e.cbutton.which});
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The value is already scaled and has its vertical sign turned; no dead zone is applied
        // here.
        const auto [axis, value] = axisFromSdl(e.caxis.axis, e.caxis.value);
        if (axis != GamepadAxis::Count)
            feed({.kind = InputEvent::Kind::GamepadAxis, .axis = axis, .pad = e.caxis.which, .value = value});
        break;
    }
    default:
        break;
    }
}

} // namespace engine
