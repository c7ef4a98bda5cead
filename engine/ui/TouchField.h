#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A look area: its rectangle catches pointers (it needs no graphic), and while the pointer that
// went down on it stays down, TouchDist is that pointer's movement this frame in window pixels
// with y up; (0, 0) otherwise. The interface module updates it once per frame after the
// pointers moved. OnPointerDown and OnPointerUp run bound handlers; code adds listeners.
class TouchField final : public Component, public PointerHandler {
    MM_COMPONENT(TouchField, Component)

public:
    bool Pressed = false;
    Vec2 TouchDist{0.0f};
    int PointerId = -1;
    std::vector<UiEvent> OnPointerDown;
    std::vector<UiEvent> OnPointerUp;

    using Listener = std::function<void(const PointerEvent&)>;
    int addPointerDownListener(Listener listener);
    int addPointerUpListener(Listener listener);
    void removeListener(int id);

    // Where the pointer is now (window pixels), while pressed.
    Vec2 pointerPosition() const { return current_; }
    // Once per frame, from the interface module.
    void frameUpdate();

    void onPointerDown(const PointerEvent& event) override;
    void onPointerMove(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    bool isPointerArea() const override { return true; }

    void onDisable() override;
    void onValidate() override;

private:
    void notify(bool down, const PointerEvent& event);

    Vec2 current_{0.0f};
    Vec2 previous_{0.0f};
    struct Entry {
        int id;
        bool down;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextListener_ = 1;
};

} // namespace engine
