#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"

namespace game {

class SafeInputManager;

// One combination safe and its dial screen. The dial has sixteen positions (0..15, 22.5 degrees
// each); the first and third numbers are dialled up, the second down, each starting where the
// dial stands. Confirming the third number checks the combination: a wrong one rattles and
// starts over, a right one unlocks, spins the handle, swings the door (safeAnimationName on
// safeModel's state machine) and raises safeOpened.
class SafeController : public engine::Behaviour {
    MM_COMPONENT(SafeController, engine::Behaviour)

public:
    engine::Handle<SafeInputManager> SafeBoxManager;
    engine::Handle<engine::GameObject> safeModel; // tagged "Safe Box" so the aim can select it
    engine::Handle<engine::GameObject> safeDial;
    std::string safeAnimationName = "SafeDoorOpen";
    engine::Handle<engine::Animator> safeAnim; // taken from safeModel at creation
    float beforeAnimationStart = 1.0f;         // s, after the bolt unlocks
    float beforeOpenDoor = 0.5f;               // s, after the handle spins
    engine::Handle<engine::GameObject> safeUI;
    std::int32_t safeSolutionNum1 = 0, safeSolutionNum2 = 0, safeSolutionNum3 = 0; // 0..15, drawn by GameSetup
    engine::Handle<engine::Label> firstNumberUI, secondNumberUI, thirdNumberUI;
    engine::Handle<engine::Button> firstArrowUI, secondArrowUI, thirdArrowUI;
    bool firstNumber = false, secondNumber = false, thirdNumber = false; // the field being dialled
    bool disableClose = false;
    std::int32_t lockNumberInt = 0; // dial position 0..15
    bool isTriggerInteraction = false;
    engine::Handle<engine::GameObject> triggerObject; // hidden while the screen is open
    std::vector<engine::UiEvent> safeOpened;

    static constexpr int kPositions = 16;
    static constexpr float kStepDegrees = 22.5f;

    void awake() override;
    void update() override;

    void ShowSafeLock();
    void UpKey(int lockNumberSelection);
    void AcceptKey();
    void DisableKey();

    // True from the right combination on (the door is unlocking or open).
    bool opened() const { return opened_; }

private:
    engine::Routine CheckCode();
    void closeScreen();
    void selectField(int field); // 1..3, or 0 for none
    void turnDial(int step);
    void play(const char* sound);
    static void clearSelectedWidget();

    // The numbers confirmed in each field, compared one by one with the solution.
    std::array<std::int32_t, 3> dialled_{0, 0, 0};
    bool opened_ = false;
};

} // namespace game
