/*
 * Works a safe's number screen one press at a time. begin stores the code and clears the counters,
 * then update is called each frame until it returns something other than Busy. field_ runs from 0
 * to 2 while dialling; at 3 the code is in and update just watches the safe for the outcome.
 */
#include "game/bot/BotSafeDialer.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/interactables/SafeController.h"

namespace game {
namespace {

constexpr float kBetweenPresses = 0.12f; // s
constexpr float kOpeningLimit = 4.0f;    // s from the last confirm to the door swinging

// The number a field shows, or -1.
int shownNumber(const engine::Handle<engine::Label>& label) {
    const engine::Label* l = label.get();
    if (!l) return -1;
    const std::string& text = l->text();
    int value = -1;
    // The whole text must be a number: "12" gives 12, while "12a" or an empty text gives -1, which
    // then counts as not matching.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size() ? value : -1;
}

std::string pathOf(const engine::Handle<engine::GameObject>& o) { return o ? o.get()->path() : std::string(); }

} // namespace

void BotSafeDialer::begin(const std::array<int, 3>& code) {
    code_ = code;
    field_ = 0;
    wait_ = 0.0f;
    checking_ = 0.0f;
    presses_ = 0;
}

BotSafeDialer::Result BotSafeDialer::update(SafeController& safe, BotInput& input, BotLog& log, float dt) {
    wait_ -= dt;
    if (field_ >= 3) {
        // Checking: the right code takes the screen away and swings the door; a wrong one
        // rattles and starts the first field again.
        checking_ += dt;
        if (safe.opened()) return Result::Opened;
        // The safe dialling its first field again means the code was refused; this is believed
        // only after half a second of checking.
        if (safe.firstNumber && checking_ > 0.5f) return Result::Wrong;
        return checking_ > kOpeningLimit ? Result::Lost : Result::Busy;
    }
    engine::GameObject* screen = safe.safeUI.get();
    if (!screen || !screen->activeInHierarchy()) return Result::Lost;
    // wait_ starts at zero, so the first press comes at once and later ones at least 0.12 s apart.
    if (wait_ > 0.0f) return Result::Busy;
    wait_ = kBetweenPresses;
    const std::array<const engine::Handle<engine::Label>*, 3> labels = {&safe.firstNumberUI, &safe.secondNumberUI,
                                                                         &safe.thirdNumberUI};
    const std::array<const engine::Handle<engine::Button>*, 3> turns = {&safe.firstArrowUI, &safe.secondArrowUI,
                                                                         &safe.thirdArrowUI};
    const bool dialling[3] = {safe.firstNumber, safe.secondNumber, safe.thirdNumber};
    // The safe's own flags must agree with field_, or the number would go into the wrong field.
    if (!dialling[field_]) {
        log.line("safe: field " + std::to_string(field_ + 1) + " is not the one being dialled");
        return Result::Lost;
    }
    if (shownNumber(*labels[field_]) != code_[field_]) {
        // Counted per field, since a confirm sets it back to zero: after 40 turns without a match
        // the dialler gives up.
        if (++presses_ > 40) return Result::Lost; // sixteen positions: something is wrong
        const engine::Button* turn = turns[field_]->get();
        if (!turn || !input.press(turn->gameObject().path())) return Result::Lost;
        return Result::Busy;
    }
    // The field shows its number: confirm it.
    engine::GameObject* box = screen;
    std::string confirm;
    for (engine::Button* b : box->getComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "Confirm") confirm = b->gameObject().path();
    if (confirm.empty() || !input.press(confirm)) return Result::Lost;
    presses_ = 0;
    ++field_;
    (void)pathOf;
    return Result::Busy;
}

} // namespace game
