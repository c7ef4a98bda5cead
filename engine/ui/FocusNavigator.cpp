/*
 * Moves a focus among the widgets a pointer could reach and turns key and gamepad presses into
 * actions on it. update() picks one of back(), submit() or navigate(); the latter two go through
 * ensureFocus(), which checks the focus against a fresh candidates() list. followModals() keeps a
 * stack of open panels with the focus each one covered. After acting on a widget the code
 * invalidates the raycaster, so that the next query sees the interface as it is then.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/InputState.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

void FocusNavigator::setFocus(Selectable* selectable, bool visible) {
    focus_ = selectable;
    // Without a selectable there is nothing to show, whatever the caller asked for.
    visible_ = visible && selectable;
}

void FocusNavigator::clear() {
    focus_.reset();
    visible_ = false;
    modals_.clear();
}

std::vector<FocusNavigator::Candidate> FocusNavigator::candidates() {
    const auto canvases = Canvas::rootsInDrawOrder();
    // Goes from the topmost canvas down and returns the first one's widgets, so a list never mixes
    // canvases. A canvas without a reachable widget does not block those below it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->acceptsFocus()) continue;
        std::vector<Candidate> found;
        UiLayout::walk(canvas->gameObject(), canvas->frame(), [&](GameObject& o, const UiFrame& f) {
            if (!o.activeInHierarchy()) return false;
            for (Selectable* s : o.getComponents<Selectable>()) {
                if (!s->isInteractable()) continue;
                const Vec2 center = f.pixelPoint(f.rect.center());
                // Reachable: what a pointer at its centre would reach is this widget.
                const auto hit = raycaster_.raycast(center);
                if (hit && hit->target == &o) found.push_back({s, center});
            }
            return true;
        });
        if (!found.empty()) return found;
    }
    return {};
}

// The result points into `list` and is valid only as long as that list is.
const FocusNavigator::Candidate* FocusNavigator::current(const std::vector<Candidate>& list) const {
    Selectable* f = focus_.get();
    if (!f) return nullptr;
    for (const Candidate& c : list)
        if (c.selectable == f) return &c;
    return nullptr;
}

bool FocusNavigator::ensureFocus() {
    const auto list = candidates();
    // A press acts only if the focus was both valid and visible. A valid but hidden focus is just
    // shown, and a missing or unreachable one is replaced by the top-left widget; both return
    // false.
    if (current(list)) {
        const bool wasVisible = visible_;
        visible_ = true;
        return wasVisible;
    }
    focusFirst(list, true);
    return false;
}

void FocusNavigator::focusFirst(const std::vector<Candidate>& list, bool visible) {
    // Top-left first: smallest y, then smallest x (window pixels).
    const Candidate* best = nullptr;
    // Centres within half a pixel in height count as one row, so 100.0 and 100.3 are ordered by x
    // and rounding does not decide.
    for (const Candidate& c : list)
        if (!best || c.center.y < best->center.y - 0.5f ||
            (std::fabs(c.center.y - best->center.y) <= 0.5f && c.center.x < best->center.x))
            best = &c;
    setFocus(best ? best->selectable : nullptr, visible);
}

void FocusNavigator::followModals() {
    GameObject* top = raycaster_.topModal();
    // The usual frame: the top panel is the one already on the stack, or, on the next line, there
    // was none and is none.
    if (!modals_.empty() && modals_.back().modal.get() == top) return;
    if (!top && modals_.empty()) return;
    auto opened = std::find_if(modals_.begin(), modals_.end(), [top](const Opened& o) { return o.modal.get() == top; });
    if (top && opened == modals_.end()) {
        // A panel opened: keep what it covers, and bring a shown focus onto the panel.
        modals_.push_back({Handle<GameObject>(top), focus_});
        const auto list = candidates();
        // A focus that is still reachable stays. Otherwise it moves to the panel if it was shown,
        // or is dropped if it was hidden.
        if (!current(list)) {
            if (visible_) focusFirst(list, true);
            else setFocus(nullptr, false);
        }
        return;
    }
    // Panels closed down to `top` (or all of them): the focus the lowest closed one covered returns.
    const std::size_t keep = top ? std::size_t(opened - modals_.begin()) + 1 : 0;
    // Read before resize() destroys the entry. With panels A, B and C open and only A left, keep
    // is 1, so the focus saved when B opened returns and C's entry is discarded.
    Handle<Selectable> restore = modals_[keep].focus;
    modals_.resize(keep);
    const auto list = candidates();
    if (current(list)) return; // the focus is still good where it is
    const bool shown = visible_;
    // Set first and tested afterwards, since current() looks at focus_. The remembered widget may
    // be gone or covered by now; then the top-left one takes over, or none if the focus was
    // hidden.
    focus_ = restore;
    if (!current(list)) {
        if (shown) focusFirst(list, true);
        else setFocus(nullptr, false);
        return;
    }
    visible_ = shown;
}

void FocusNavigator::navigate(Vec2 direction) {
    if (!ensureFocus()) return;
    Selectable* focused = focus_.get();
    // The widget gets the press first and may use it up, in which case the focus stays put.
    if (focused->onNavigate(direction)) {
        raycaster_.invalidate();
        return;
    }
    // Built again after onNavigate(), which may have changed what is reachable.
    const auto list = candidates();
    const Candidate* from = current(list);
    if (!from) return;
    // Window pixels are y down; the direction is y up.
    const Vec2 dir = glm::normalize(Vec2(direction.x, -direction.y));
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : list) {
        if (c.selectable == focused) continue;
        const Vec2 d = c.center - from->center;
        const float along = glm::dot(d, dir);
        // Skips whatever lies behind or level with the focused widget, to within a pixel; a step
        // right never lands on a widget straight above.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Prefer what lies straight ahead; far to the side counts double.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) setFocus(best->selectable, true);
}

void FocusNavigator::submit() {
    if (!ensureFocus()) return;
    if (Selectable* s = focus_.get()) s->onSubmit();
    // The press may have opened, closed or moved things, so earlier raycast results no longer
    // hold.
    raycaster_.invalidate();
}

Button* FocusNavigator::topmostBackButton() {
    // In drawing order, bottom canvas first: the last one found is the topmost, and a modal panel
    // forgets every button behind it.
    Button* last = nullptr;
    for (Canvas* canvas : Canvas::rootsInDrawOrder()) {
        if (!canvas->acceptsInput()) continue;
        UiLayout::walk(canvas->gameObject(), canvas->frame(), [&](GameObject& o, const UiFrame&) {
            // Comes before the object's own BackAction is looked at, so a button on the panel
            // object itself still counts. `last` carries over between canvases, so a panel also
            // hides the buttons of canvases below its own.
            if (ModalPanel::on(o)) last = nullptr;
            for (BackAction* b : o.getComponents<BackAction>()) {
                if (!b->isActiveAndEnabled()) continue;
                if (Button* button = b->button(); button && button->isInteractable()) last = button;
            }
            return true;
        });
    }
    return last;
}

bool FocusNavigator::back() {
    Button* button = topmostBackButton();
    if (!button) return false;
    button->invokeClick();
    raycaster_.invalidate();
    return true;
}

void FocusNavigator::update(const InputState& input) {
    // Held arrow keys repeat; the d-pad counts once per press.
    auto pressed = [&](Key key, GamepadButton pad) { return input.keyPressedOrRepeated(key) || input.gamepadPressed(pad); };
    // At most one action happens per frame. Back comes first and ends the update even when back()
    // finds no button.
    if (input.keyPressed(Key::Escape) || input.keyPressed(Key::AndroidBack) || input.gamepadPressed(GamepadButton::B)) {
        back();
        return;
    }
    if (input.keyPressed(Key::Enter) || input.keyPressed(Key::KeypadEnter) || input.keyPressed(Key::Space) ||
        input.gamepadPressed(GamepadButton::A)) {
        submit();
        return;
    }
    Vec2 direction(0.0f);
    // One direction per frame, with up before down, left and right, so diagonals never reach
    // navigate().
    if (pressed(Key::Up, GamepadButton::DpadUp)) direction = {0.0f, 1.0f};
    else if (pressed(Key::Down, GamepadButton::DpadDown)) direction = {0.0f, -1.0f};
    else if (pressed(Key::Left, GamepadButton::DpadLeft)) direction = {-1.0f, 0.0f};
    else if (pressed(Key::Right, GamepadButton::DpadRight)) direction = {1.0f, 0.0f};
    if (direction != Vec2(0.0f)) navigate(direction);
}

} // namespace engine
