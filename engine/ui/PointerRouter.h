#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;
class Selectable;
class UiRaycaster;

// Follows every pointer (mouse and each finger, by id) from down to up. A pointer going down is
// sent to what the raycaster finds under it; that object keeps the pointer (its moves and its up
// go there wherever it is) until it lifts. The mouse also hovers while no button is held.
class PointerRouter {
public:
    explicit PointerRouter(UiRaycaster& raycaster) : raycaster_(raycaster) {}

    void down(int id, Vec2 position);
    void move(int id, Vec2 position);
    void up(int id, Vec2 position);
    // Forgets every pointer without events (a scene change: the objects are gone).
    void cancelAll();

    void setHover(std::optional<Vec2> mouse);
    GameObject* hovered() const { return hover_.get(); }

    bool isDown(int id) const;
    std::optional<Vec2> position(int id) const;
    // Some pointer went down on `object` and is over it now.
    bool pressing(const GameObject& object) const;
    // The object a held pointer went down on (null when it went down on nothing).
    GameObject* target(int id) const;
    // The selectable the latest pointer-down reached (focus follows the pointer), once.
    Selectable* takePressedSelectable();
    // A pointer went down since the last call.
    bool takeUsed();
    // Where the first pointer that went down in this frame's routing went down (window
    // coordinates), whatever it reached, for behaviours that answer any tap on the screen; none
    // when no pointer went down this frame. The module starts each frame's routing with beginFrame().
    std::optional<Vec2> firstDownThisFrame() const { return firstDown_; }
    void beginFrame() { firstDown_.reset(); }

private:
    struct Pointer {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Handle<GameObject> target;
        bool inside = false;
    };
    enum class Kind { Down, Move, Up };

    Pointer* find(int id);
    const Pointer* find(int id) const;
    bool over(const Pointer& p, Vec2 position);
    void deliver(GameObject& target, Kind kind, const PointerEvent& event);

    UiRaycaster& raycaster_;
    std::vector<Pointer> pointers_;
    Handle<GameObject> hover_;
    Handle<Selectable> pressedSelectable_;
    bool used_ = false;
    std::optional<Vec2> firstDown_;
};

} // namespace engine
