#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between MinValue and MaxValue that the player drags (or steps with the arrows while
// focused: a tenth of the range, or 1 with WholeNumbers). The fill rectangle's anchors cover
// the part of its parent up to the value and the handle's anchors sit at the value, along
// Direction; dragging works over the handle's parent (else the fill's parent, else the slider).
// Every change of the value runs OnValueChanged (with the new value for operations that take an
// argument and have none bound) and the code listeners.
class Slider final : public Selectable {
    MM_COMPONENT(Slider, Selectable)

public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    float Value = 0.0f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;
    std::vector<UiEvent> OnValueChanged;

    // Value clamped to the range (and rounded with WholeNumbers).
    float value() const { return constrain(Value); }
    // Clamps (and rounds); notifies when the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0..1 along the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    int addListener(std::function<void(float)> listener);
    void removeListener(int id);
    std::size_t listenerCount() const { return listeners_.size(); }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerMove(const PointerEvent& event) override;
    bool onNavigate(Vec2 direction) override;
    void refresh() override;
    void awake() override;
    void onValidate() override;

private:
    float constrain(float value) const;
    void set(float value, bool notify);
    void setFromPointer(Vec2 screenPoint);
    bool horizontal() const { return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft; }
    bool reversed() const { return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom; }

    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextListener_ = 1;
};

} // namespace engine

MM_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
