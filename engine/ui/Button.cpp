/*
 * Turns pointer release and submit into clicks, and selection states into tints on a graphic. Both
 * input paths check that the button is interactable and then meet in invokeClick(), which doesn't
 * check and is also exposed as the "Click" operation. A click runs the bound OnClick events first,
 * then the code listeners in the order they were added.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(Button)
void Button::reflect(TypeBuilder<Button>& t) {
    t.field("NormalColor", &Button::NormalColor)
        .field("HighlightedColor", &Button::HighlightedColor)
        .field("PressedColor", &Button::PressedColor)
        .field("DisabledColor", &Button::DisabledColor)
        .field("TargetGraphic", &Button::TargetGraphic)
        .field("OnClick", &Button::OnClick)
        .op("Click", &Button::invokeClick);
}

void Button::invokeClick() {
    const std::string owner = "Button '" + gameObject().path() + "'";
    invokeUiEvents(OnClick, owner, "OnClick");
    // Listeners may add or remove listeners while they run.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy) {
        try {
            if (listener) listener();
        } catch (const std::exception& e) {
            Log::error(owner + " click listener failed: " + e.what());
        }
    }
}

int Button::addListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id can't remove a newer
    // listener.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::removeListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

engine::Graphic* Button::targetGraphic() const {
    // An unset or destroyed target falls back to the button's own graphic, which may be null.
    if (engine::Graphic* g = TargetGraphic.get()) return g;
    return gameObject().getComponent<engine::Graphic>();
}

void Button::onPointerUp(const PointerEvent& event) {
    // Releasing outside the button cancels the click.
    if (event.inside && isInteractable()) invokeClick();
}

void Button::onSubmit() {
    if (isInteractable()) invokeClick();
}

void Button::onValidate() { validateUiEvents(OnClick, "Button '" + gameObject().path() + "'", "OnClick", false); }

// A button disabled while pressed or highlighted doesn't keep that state.
void Button::onDisable() { setSelectionState(SelectionState::Normal); }

void Button::applySelectionState(SelectionState state) {
    engine::Graphic* g = targetGraphic();
    if (!g) return;
    switch (state) {
    case SelectionState::Normal: g->setTint(NormalColor); break;
    case SelectionState::Highlighted: g->setTint(HighlightedColor); break;
    case SelectionState::Pressed: g->setTint(PressedColor); break;
    case SelectionState::Disabled: g->setTint(DisabledColor); break;
    }
}

} // namespace engine
