#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;
class GameObject;

// What a pointer at a window point reaches.
struct UiHit {
    GameObject* hit = nullptr;    // the topmost raycast target under the point
    GameObject* target = nullptr; // the object whose pointer handlers get it; null: a plain panel caught it
    Canvas* canvas = nullptr;
};

// Finds the topmost raycast target under a window point over every canvas that accepts input:
// canvases from the highest SortingOrder down, and within one the reverse of drawing order
// (children over parents, later siblings over earlier). A raycast target is an enabled graphic
// with RaycastTarget set or an enabled pointer area (joystick, touch field). A shown
// ModalPanel catches every point that nothing in front of it takes, and what lies behind it is
// never reached. The frames are worked out once and kept until invalidate() (the module does so
// every frame and after every handler it calls).
class UiRaycaster {
public:
    std::optional<UiHit> raycast(Vec2 windowPoint);
    void invalidate() { valid_ = false; }
    // The object of the topmost shown ModalPanel on a canvas taking input; null when none is open.
    GameObject* topModal();

    // The first object from `hit` up to the canvas object with an enabled pointer handler.
    static GameObject* handlerObject(GameObject& hit, const GameObject& canvasObject);
    static bool isRaycastTarget(const GameObject& object);

private:
    struct Entry {
        Handle<GameObject> object;
        Handle<Canvas> canvas;
        UiFrame frame;
        bool blocker = false; // a modal panel's catch-all: the whole canvas, reaching no handler
    };
    void rebuild();

    std::vector<Entry> entries_; // topmost first
    Handle<GameObject> topModal_;
    bool valid_ = false;
};

} // namespace engine
