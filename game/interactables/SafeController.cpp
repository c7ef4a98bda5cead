/*
 * Runs a three-number combination lock from its screen to the opened door. ShowSafeLock() brings
 * up the screen, UpKey() changes the shared number lockNumberInt, and AcceptKey() stores it and
 * moves on to the next field. After the third number CheckCode() runs as a routine that either
 * resets the lock or plays the opening in timed steps. The flags firstNumber, secondNumber and
 * thirdNumber decide which field takes input, and selectField() keeps them in step with the
 * widgets.
 */
#include "game/interactables/SafeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiModule.h"
#include "game/interactables/SafeAudioManager.h"
#include "game/interactables/SafeInputManager.h"

namespace game {

namespace {
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

MM_REGISTER_TYPE(SafeController)
void SafeController::reflect(engine::TypeBuilder<SafeController>& t) {
    using C = SafeController;
    t.field("SafeBoxManager", &C::SafeBoxManager)
        .field("safeModel", &C::safeModel)
        .field("safeDial", &C::safeDial)
        .field("safeAnimationName", &C::safeAnimationName)
        .field("safeAnim", &C::safeAnim)
        .field("beforeAnimationStart", &C::beforeAnimationStart)
        .field("beforeOpenDoor", &C::beforeOpenDoor)
        .field("safeUI", &C::safeUI)
        .field("safeSolutionNum1", &C::safeSolutionNum1)
        .field("safeSolutionNum2", &C::safeSolutionNum2)
        .field("safeSolutionNum3", &C::safeSolutionNum3)
        .field("firstNumberUI", &C::firstNumberUI)
        .field("secondNumberUI", &C::secondNumberUI)
        .field("thirdNumberUI", &C::thirdNumberUI)
        .field("firstArrowUI", &C::firstArrowUI)
        .field("secondArrowUI", &C::secondArrowUI)
        .field("thirdArrowUI", &C::thirdArrowUI)
        .field("firstNumber", &C::firstNumber)
        .field("secondNumber", &C::secondNumber)
        .field("thirdNumber", &C::thirdNumber)
        .field("disableClose", &C::disableClose)
        .field("lockNumberInt", &C::lockNumberInt)
        .field("isTriggerInteraction", &C::isTriggerInteraction)
        .field("triggerObject", &C::triggerObject)
        .field("safeOpened", &C::safeOpened)
        .op("ShowSafeLock", &C::ShowSafeLock)
        .op("UpKey", &C::UpKey)
        .op("AcceptKey", &C::AcceptKey)
        .op("DisableKey", &C::DisableKey);
}

void SafeController::awake() {
    // A trigger safe starts with closing blocked; ShowSafeLock() lifts the block. Otherwise a
    // close key pressed elsewhere would switch triggerObject on.
    if (isTriggerInteraction) disableClose = true;
    // An animator that is already assigned takes precedence over the one found on the model.
    if (engine::GameObject* model = safeModel.get(); model && !safeAnim)
        safeAnim = model->getComponent<engine::Animator>();
    selectField(1);
}

void SafeController::update() {
    // The safe's own input manager is preferred, with the shared instance as the fallback.
    SafeInputManager* input = SafeBoxManager ? SafeBoxManager.get() : SafeInputManager::instance.get();
    if (!input || !input->closeKey) return;
    closeScreen();
}

// For a trigger safe this works once per opening: it hands triggerObject back and blocks itself
// until the next ShowSafeLock(), so a closeKey that stays true does not repeat it.
void SafeController::closeScreen() {
    if (disableClose) return;
    if (isTriggerInteraction) {
        disableClose = true;
        engine::setActiveIfAlive(triggerObject, true);
    }
    engine::setActiveIfAlive(safeUI, false);
}

void SafeController::ShowSafeLock() {
    // Once open, the screen is gone for good, even if the tap is still held for a frame.
    if (opened_) return;
    engine::GameObject* ui = safeUI.get();
    // The trigger keeps asking every frame while the tap holds: only the frame that opens the
    // screen counts, or the interact sound would restart on every one of them.
    if (ui && ui->activeSelf()) return;
    if (isTriggerInteraction) {
        disableClose = false;
        engine::setActiveIfAlive(triggerObject, false);
    }
    if (ui) ui->setActive(true);
    play("InteractSound");
}

void SafeController::DisableKey() {
    SafeInputManager* input = SafeBoxManager ? SafeBoxManager.get() : SafeInputManager::instance.get();
    if (!input) return;
    input->closeKey = true;
    input->triggerInteractKey = false;
    // Close now: while the safe stays aimed at, the action panel lifts closeKey again in the
    // next physics step, before this behaviour's frame would have seen it.
    closeScreen();
}

// Despite the name, the direction depends on the field: the first and third count up, the second
// counts down. A press for a field that is not selected still clicks but changes no number.
void SafeController::UpKey(int lockNumberSelection) {
    clearSelectedWidget();
    play("SafeClick");
    engine::Label* label = nullptr;
    if (lockNumberSelection == 1 && firstNumber) {
        turnDial(+1);
        label = firstNumberUI.get();
    } else if (lockNumberSelection == 2 && secondNumber) {
        turnDial(-1);
        label = secondNumberUI.get();
    } else if (lockNumberSelection == 3 && thirdNumber) {
        turnDial(+1);
        label = thirdNumberUI.get();
    } else {
        return;
    }
    if (label) label->setText(std::to_string(lockNumberInt));
}

// Stores the current number for the selected field and selects the next. lockNumberInt is not
// reset in between, so the next label starts from it: accept 12 in the first field and the second
// shows 12, then 11 after one press.
void SafeController::AcceptKey() {
    clearSelectedWidget();
    play("InteractSound");
    if (firstNumber) {
        dialled_[0] = lockNumberInt;
        selectField(2);
        if (engine::Label* l = secondNumberUI.get()) l->setText(std::to_string(lockNumberInt));
    } else if (secondNumber) {
        dialled_[1] = lockNumberInt;
        selectField(3);
        if (engine::Label* l = thirdNumberUI.get()) l->setText(std::to_string(lockNumberInt));
    } else if (thirdNumber) {
        dialled_[2] = lockNumberInt;
        // Field 0 selects nothing, so further presses cannot change the number or start a second
        // check while the routine runs. After a right code it stays that way.
        selectField(0);
        startRoutine(CheckCode());
    }
}

// A wrong code is handled without any wait; a right one is spread over two waits, so other methods
// can run in between.
engine::Routine SafeController::CheckCode() {
    // Number by number: joined texts would let 1-12-3 open 11-2-3.
    const bool right = dialled_[0] == safeSolutionNum1 && dialled_[1] == safeSolutionNum2 && dialled_[2] == safeSolutionNum3;
    if (!right) {
        play("LockRattle");
        for (const auto* label : {&firstNumberUI, &secondNumberUI, &thirdNumberUI})
            if (engine::Label* l = label->get()) l->setText("0");
        selectField(1);
        // turnDial() only adds steps to the dial's present rotation, so the dial and lockNumberInt
        // have to be reset together or they would disagree from then on.
        if (engine::GameObject* dial = safeDial.get()) dial->transform().setLocalRotation(engine::mathf::euler(90.0f, 0.0f, 0.0f));
        lockNumberInt = 0;
        dialled_ = {0, 0, 0};
        co_return;
    }
    // Set before the first wait, so ShowSafeLock() cannot bring the screen back while the door is
    // still opening.
    opened_ = true;
    engine::setActiveIfAlive(safeUI, false);
    if (engine::GameObject* model = safeModel.get()) model->setTag("Untagged");
    play("BoltUnlock");
    co_await engine::waitSeconds(beforeAnimationStart);

    if (engine::Animator* anim = safeAnim.get()) anim->playFromStart(safeAnimationName, 0.0f);
    play("HandleSpin");
    co_await engine::waitSeconds(beforeOpenDoor);

    play("SafeDoorOpen");
    // A close key during the waits may have switched triggerObject on again through closeScreen();
    // this switches it off and blocks closing for good.
    if (isTriggerInteraction) {
        disableClose = true;
        engine::setActiveIfAlive(triggerObject, false);
    }
    engine::invokeUiEvents(safeOpened, "SafeController '" + gameObject().path() + "'", "safeOpened");
}

// Takes 1 to 3 for a field, or 0 for none. Exactly the chosen field gets white widgets and a
// usable button; widgets that are not assigned are skipped.
void SafeController::selectField(int field) {
    firstNumber = field == 1;
    secondNumber = field == 2;
    thirdNumber = field == 3;
    const std::array<engine::Label*, 3> labels{firstNumberUI.get(), secondNumberUI.get(), thirdNumberUI.get()};
    const std::array<engine::Button*, 3> buttons{firstArrowUI.get(), secondArrowUI.get(), thirdArrowUI.get()};
    for (int i = 0; i < 3; ++i) {
        const bool on = field == i + 1;
        if (labels[i]) labels[i]->Color = on ? kWhite : kGrey;
        if (buttons[i]) {
            buttons[i]->setInteractable(on);
            buttons[i]->NormalColor = on ? kWhite : kGrey;
        }
    }
}

void SafeController::turnDial(int step) {
    // The second remainder keeps the number in 0 to kPositions - 1 when counting down: from 0, a
    // step of -1 leaves -1, adding kPositions gives kPositions - 1, and the last remainder keeps
    // that.
    lockNumberInt = ((lockNumberInt + step) % kPositions + kPositions) % kPositions;
    // Counting up turns the dial clockwise seen from the front: negative about its own z.
    if (engine::GameObject* dial = safeDial.get()) {
        engine::Transform& t = dial->transform();
        // Multiplying on the right turns the dial about its own axis, whatever its tilt.
        t.setLocalRotation(t.localRotation() * engine::mathf::euler(0.0f, 0.0f, -kStepDegrees * static_cast<float>(step)));
    }
}

// Without an audio manager the safe works on silently.
void SafeController::play(const char* sound) {
    if (SafeAudioManager* audio = SafeAudioManager::instance.get()) audio->Play(sound);
}

void SafeController::clearSelectedWidget() {
    if (engine::UiModule* ui = engine::UiModule::current()) ui->navigator().clear();
}

} // namespace game
