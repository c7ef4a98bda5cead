/*
 * Each frame the clock's minute selects a step: a draw window sets the ready flag and picks an
 * index, and an arm window activates the member at that index, erases it and clears the flag.
 * start() makes the first draw, so an arm window can work without a draw window before it. An
 * empty list or a missing clock ends the update early.
 */
#include "game/horror/HorrorActionsManager.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

MM_REGISTER_TYPE(HorrorActionsManager)
void HorrorActionsManager::reflect(engine::TypeBuilder<HorrorActionsManager>& t) {
    using M = HorrorActionsManager;
    t.staticField("HorrorActionsActive", &M::HorrorActionsActive)
        .field("HorrorActions", &M::HorrorActions)
        .field("HorrorAction_Activate", &M::HorrorAction_Activate)
        .field("HorrorAction_ActivateRandom", &M::HorrorAction_ActivateRandom)
        .field("MyClockSystem", &M::MyClockSystem);
}

void HorrorActionsManager::Draw() {
    HorrorAction_ActivateRandom = engine::Random::rangeInt(0, static_cast<int>(HorrorActions.size()));
}

void HorrorActionsManager::start() {
    HorrorAction_Activate = true;
    HorrorActionsActive = true;
    Draw();
}

void HorrorActionsManager::Arm() {
    if (!HorrorAction_Activate) return;
    // The draw was made for the list as it then stood; it cannot have grown since.
    if (HorrorAction_ActivateRandom < 0 || HorrorAction_ActivateRandom >= static_cast<std::int32_t>(HorrorActions.size()))
        return;
    const auto at = HorrorActions.begin() + HorrorAction_ActivateRandom;
    engine::setActiveIfAlive(at->get(), true);
    HorrorActions.erase(at);
    // Clearing the flag limits a window of many frames to one event; the index is stale from here
    // until the next draw.
    HorrorAction_Activate = false;
}

bool HorrorActionsManager::ArmNow(engine::GameObject* member) {
    const auto at = std::find_if(HorrorActions.begin(), HorrorActions.end(),
                                 [&](const auto& h) { return h.get() == member; });
    if (!member || at == HorrorActions.end()) return false;
    const auto index = static_cast<std::int32_t>(at - HorrorActions.begin());
    HorrorActions.erase(at);
    // Erasing an earlier entry shifts the drawn one down: with index 4 drawn and 2 removed, the
    // same member is now at 3.
    if (index < HorrorAction_ActivateRandom) --HorrorAction_ActivateRandom;
    else if (index == HorrorAction_ActivateRandom) Draw();
    member->setActive(true);
    return true;
}

void HorrorActionsManager::update() {
    if (!HorrorActionsActive || HorrorActions.empty()) return;
    const ClockSystem* clock = MyClockSystem.get();
    if (!clock) return;
    const float m = clock->MyMinutes;
    if (m >= kArmA && m <= kArmAEnd) Arm();
    // The draw repeats in each frame of the window, so the last frame's pick is the one that
    // counts.
    if (m >= kDrawB && m <= kDrawBEnd) {
        HorrorAction_Activate = true;
        Draw();
    }
    if (m >= kArmC && m <= kArmCEnd) Arm();
    if (m >= kDrawD) {
        HorrorAction_Activate = true;
        Draw();
    }
}

} // namespace game
