#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

// An on/off switch: a click or Enter flips IsOn. The Graphic object (a check mark) is shown
// exactly while it is on. Every change runs OnValueChanged (with the new state for operations
// that take an argument and have none bound) and the code listeners.
class Toggle final : public Selectable {
    MM_COMPONENT(Toggle, Selectable)

public:
    bool IsOn = true;
    engine::Handle<engine::GameObject> Graphic;
    std::vector<UiEvent> OnValueChanged;

    bool isOn() const { return IsOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void toggle() { setIsOn(!IsOn); }

    int addListener(std::function<void(bool)> listener);
    void removeListener(int id);

    void onPointerUp(const PointerEvent& event) override;
    void onSubmit() override;
    void refresh() override;
    void awake() override;
    void onValidate() override;

private:
    void set(bool on, bool notify);

    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextListener_ = 1;
};

} // namespace engine
