#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A button: a click (pointer released over it after going down on it, or Enter / gamepad A
// while focused) runs its OnClick handlers, then the listeners code added. Its state colours
// tint TargetGraphic (by default the graphic on its own object).
class Button final : public Selectable {
    MM_COMPONENT(Button, Selectable)

public:
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Handle<engine::Graphic> TargetGraphic;
    std::vector<UiEvent> OnClick;

    // Invokes the click handlers: the bound ones, then the code listeners. Whether the button is
    // interactable is the caller's business (code presses buttons that players cannot).
    void invokeClick();
    // Returns an id for removeListener.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    engine::Graphic* targetGraphic() const;

    void onPointerUp(const PointerEvent& event) override;
    void onSubmit() override;
    void onValidate() override;
    void onDisable() override;

protected:
    void applySelectionState(SelectionState state) override;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

} // namespace engine
