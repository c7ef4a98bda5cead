#pragma once

namespace engine {

// When the display goes away under a window (the X server ends), Xlib ends the process from
// inside whichever call noticed, by exit(), with the game's objects still alive: static
// destructors then run under the frame loop and corrupt the heap. The watch takes that over.
// A loss noticed while events are polled (where it normally shows) only sets lost(), and the
// window's owner quits through its own path. A loss noticed anywhere else (inside the graphics
// driver, which would go on with a dead connection and crash) ends the process at once with a
// log line and exit status 1; the game's files are always whole, so nothing is lost.
// Other video drivers are left as they are.
class DisplayWatch {
public:
    DisplayWatch() = delete;

    // Watches the display connection of an SDL window (SDL_Window*).
    static void watch(void* sdlWindow);
    static bool lost();

    // Marks the event poll: a loss noticed while one lives is reported, not fatal.
    class EventPoll {
    public:
        EventPoll();
        ~EventPoll();
        EventPoll(const EventPoll&) = delete;
        EventPoll& operator=(const EventPoll&) = delete;
    };
};

} // namespace engine
