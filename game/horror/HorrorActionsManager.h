#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/curses/ClockSystem.h"

namespace game {

// Arms the horror events by the night clock: at minute 20 and minute 40 of every in-game hour
// one member of HorrorActions, drawn at random, is activated and leaves the list, so no event is
// armed twice. Minutes 30-32 and from 58 on draw the next one. Nothing is armed while
// HorrorActionsActive is false (the maid switches it off while she is close to the player); a
// window missed that way is not made up for.
class HorrorActionsManager : public engine::Behaviour {
    MM_COMPONENT(HorrorActionsManager, engine::Behaviour)

public:
    static inline bool HorrorActionsActive = false;
    std::vector<engine::Handle<engine::GameObject>> HorrorActions; // still to be armed, each inactive
    bool HorrorAction_Activate = false;          // ready to arm the next one
    std::int32_t HorrorAction_ActivateRandom = 0; // index into HorrorActions of the next one
    engine::Handle<ClockSystem> MyClockSystem;

    // The windows, in game minutes of the hour (both bounds included; D has no upper bound).
    static constexpr float kArmA = 20.0f, kArmAEnd = 22.0f;
    static constexpr float kDrawB = 30.0f, kDrawBEnd = 32.0f;
    static constexpr float kArmC = 40.0f, kArmCEnd = 42.0f;
    static constexpr float kDrawD = 58.0f;

    void start() override;
    void update() override;

    // The developer's way to try one event: activates a member of the list at once and takes it
    // out, as an arm window would, leaving the pending draw on the member it was on (a fresh
    // draw when it was this one). False when the member is not in the list.
    bool ArmNow(engine::GameObject* member);

private:
    void Arm();
    void Draw();
};

} // namespace game
