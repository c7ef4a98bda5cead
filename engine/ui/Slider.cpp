/*
 * Turns pointer positions, navigation presses and direct calls into a constrained number, then
 * mirrors that number in the anchors of the fill and the handle. The setters end in set(), which
 * constrains, stores, refreshes and then, if asked, notifies. Pointer input first becomes a 0..1
 * fraction of the track and goes through setNormalizedValue. Bound events run before the code
 * listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

MM_REGISTER_TYPE(Slider)
void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("MinValue", &Slider::MinValue)
        .field("MaxValue", &Slider::MaxValue)
        .field("Value", &Slider::Value)
        .field("WholeNumbers", &Slider::WholeNumbers)
        .field("Direction", &Slider::Direction)
        .field("FillRect", &Slider::FillRect)
        .field("HandleRect", &Slider::HandleRect)
        .field("OnValueChanged", &Slider::OnValueChanged)
        .op("SetValue", &Slider::setValue);
}

float Slider::constrain(float v) const {
    // The bounds are ordered first because std::clamp needs lo <= hi, and MinValue may be the
    // larger one.
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    // Must come before the clamp, which would let NaN through. Infinities also become the lower
    // bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (WholeNumbers) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    // Compares constrained values: with a range of 0..10 and a raw Value of 15, setting 10 is no
    // change and notifies nobody.
    const float before = value();
    Value = constrain(v);
    refresh();
    if (!notify || Value == before) return;
    const Json argument = Value;
    invokeUiEvents(OnValueChanged, "Slider '" + gameObject().path() + "'", "OnValueChanged", &argument);
    // Iterating a copy lets a listener add or remove listeners during the loop; one removed now
    // still gets this call.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy) {
        try {
            if (listener) listener(Value);
        } catch (const std::exception& e) {
            Log::error("Slider '" + gameObject().path() + "' listener failed: " + e.what());
        }
    }
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A descending range works below: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (MaxValue == MinValue) return 0.0f;
    return std::clamp((value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    // Unlike setValue, which turns a non-finite number into the lower bound, this leaves the value
    // alone.
    if (!std::isfinite(t)) return;
    setValue(MinValue + (MaxValue - MinValue) * std::clamp(t, 0.0f, 1.0f));
}

int Slider::addListener(std::function<void(float)> listener) {
    // Ids count up and are not handed out again after a removal.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Slider::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Slider::setFromPointer(Vec2 screenPoint) {
    const GameObject* area = &gameObject();
    if (RectTransform* h = HandleRect.get(); h && h->gameObject().parent()) area = h->gameObject().parent();
    else if (RectTransform* f = FillRect.get(); f && f->gameObject().parent()) area = f->gameObject().parent();
    const UiFrame frame = UiLayout::frameOf(*area);
    const auto local = frame.localPoint(screenPoint);
    if (!local) return;
    const UiRect& r = frame.rect;
    // At 50 across a 200 wide track t is 0.25; RightToLeft then passes on 0.75. A track without
    // extent yields 0.
    float t = horizontal() ? (r.width > 0.0f ? (local->x - r.x) / r.width : 0.0f)
                           : (r.height > 0.0f ? (local->y - r.y) / r.height : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(const PointerEvent& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onPointerMove(const PointerEvent& event) {
    if (isInteractable()) setFromPointer(event.position);
}

bool Slider::onNavigate(Vec2 direction) {
    const bool along = horizontal() ? direction.x != 0.0f : direction.y != 0.0f;
    // Presses across the track return false, so focus can move on.
    if (!along || !isInteractable()) return false;
    const float step = WholeNumbers ? 1.0f : (MaxValue - MinValue) * 0.1f;
    float sign = horizontal() ? (direction.x > 0.0f ? 1.0f : -1.0f) : (direction.y > 0.0f ? 1.0f : -1.0f);
    if (reversed()) sign = -sign;
    setValue(value() + step * sign);
    // Also true at the end of the range, where the value stays put.
    return true;
}

void Slider::refresh() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = FillRect.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        // With n = 0.25 a reversed fill spans 0.75..1 and the handle sits at 0.75.
        if (reversed()) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = HandleRect.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::awake() { refresh(); }

void Slider::onValidate() {
    if (!std::isfinite(MinValue) || !std::isfinite(MaxValue)) {
        Log::error("Slider '" + gameObject().path() + "': MinValue and MaxValue must be numbers; using 0..1");
        MinValue = 0.0f;
        MaxValue = 1.0f;
    }
    // Runs after the bounds are repaired, since constrain() reads them.
    Value = constrain(Value);
    validateUiEvents(OnValueChanged, "Slider '" + gameObject().path() + "'", "OnValueChanged", true);
}

} // namespace engine
