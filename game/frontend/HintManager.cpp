/*
 * Copies a shared static string into a label and shows or hides the box around it. update compares
 * HintValue with HintBackup, so writers only assign the string; HintScan requests one visibility
 * check.
 */
#include "game/frontend/HintManager.h"

namespace game {

MM_REGISTER_TYPE(HintManager)
void HintManager::reflect(engine::TypeBuilder<HintManager>& t) {
    t.staticField("HintValue", &HintManager::HintValue)
        .field("PlayerHint", &HintManager::PlayerHint)
        .field("HintText", &HintManager::HintText)
        .field("HintScan", &HintManager::HintScan)
        .field("HintBackup", &HintManager::HintBackup);
}

void HintManager::start() {
    HintValue.clear();
    engine::Label* label = HintText.get();
    if (label) label->setText("");
    // Requests a check although nothing has changed, so the first update hides the box for the
    // empty text.
    HintScan = true;
    HintBackup = label ? label->text() : std::string();
}

void HintManager::update() {
    engine::Label* label = HintText.get();
    if (HintValue != HintBackup) {
        if (label) label->setText(HintValue);
        HintBackup = HintValue;
        HintScan = true;
    } else if (!HintScan) {
        return;
    }
    const std::string shown = label ? label->text() : HintBackup;
    engine::setActiveIfAlive(PlayerHint, !shown.empty() && shown != " ");
    HintScan = false;
}

} // namespace game
