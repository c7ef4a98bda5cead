#pragma once

#include "engine/core/Types.h"

namespace engine {

// One pointer's event. Ids: the mouse is -1, a finger is its touch id (0, 1, ... as the input
// numbers them), synthetic pointers (tests, the console) use whatever id they were given.
// Positions are window coordinates: pixels, origin top-left, y down.
struct PointerEvent {
    int pointerId = -1;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f}; // where it went down
    Vec2 delta{0.0f};         // movement since the previous event of this pointer
    // Up and move: the pointer is over the object it went down on (nothing on top of it).
    bool inside = true;

    static constexpr int kMouse = -1;
};

// The pointer interface of a component. The interface module hit-tests each pointer that goes
// down against the topmost raycast target (a graphic with RaycastTarget, or a pointer area),
// then walks up from it to the first object with an enabled component implementing this; that
// object's handlers get the down, every move while the pointer stays down (wherever it goes), and
// the up. Game behaviours that want raw pointer events (a look area, a jump button) inherit it
// next to engine::Behaviour.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) {}
    virtual void onPointerMove(const PointerEvent& event) {}
    virtual void onPointerUp(const PointerEvent& event) {}
    // True for widgets whose rectangle itself catches pointers, with no graphic (touch areas).
    virtual bool isPointerArea() const { return false; }
};

} // namespace engine
