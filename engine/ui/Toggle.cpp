/*
 * Keeps an on/off state in step with a check mark and tells others when it changes. Clicks,
 * submits and both setters end in set(), which stores the state, refreshes the mark and only then
 * runs the bound handlers, followed by the code listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(Toggle)
void Toggle::reflect(TypeBuilder<Toggle>& t) {
    t.field("IsOn", &Toggle::IsOn)
        .field("Graphic", &Toggle::Graphic)
        .field("OnValueChanged", &Toggle::OnValueChanged)
        .op("SetIsOn", &Toggle::setIsOn)
        .op("Toggle", &Toggle::toggle);
}

void Toggle::set(bool on, bool notify) {
    // Compared before IsOn is overwritten: setting true on a toggle that is already on refreshes
    // the mark but notifies nobody.
    const bool changed = on != IsOn;
    IsOn = on;
    refresh();
    if (!notify || !changed) return;
    const Json argument = on;
    invokeUiEvents(OnValueChanged, "Toggle '" + gameObject().path() + "'", "OnValueChanged", &argument);
    // A listener may add or remove entries while it runs, so the loop walks a copy; one removed
    // during this pass is still called.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy) {
        try {
            if (listener) listener(on);
        } catch (const std::exception& e) {
            Log::error("Toggle '" + gameObject().path() + "' listener failed: " + e.what());
        }
    }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

int Toggle::addListener(std::function<void(bool)> listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Toggle::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Toggle::onPointerUp(const PointerEvent& event) {
    if (event.inside && isInteractable()) toggle();
}

void Toggle::onSubmit() {
    if (isInteractable()) toggle();
}

void Toggle::refresh() {
    if (engine::GameObject* mark = Graphic.get(); mark && mark->activeSelf() != IsOn) mark->setActive(IsOn);
}

void Toggle::awake() { refresh(); }

// The final true says the toggle supplies a value, so a one-argument binding without an Argument
// passes.
void Toggle::onValidate() { validateUiEvents(OnValueChanged, "Toggle '" + gameObject().path() + "'", "OnValueChanged", true); }

} // namespace engine
