#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class UiFocusTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LogCapture quiet; // the fixture's deliberately broken bindings
        std::string error;
        ASSERT_TRUE(SceneManager::loadSceneNow("UiFixture", &error)) << error;
        frame();
    }
};

TEST_F(UiFocusTest, ArrowsMoveTheFocusToTheNearestWidgetAndEnterClicksIt) {
    EXPECT_FALSE(ui->focusVisible());
    press(Key::Down); // the first press only shows the focus, top-left first
    EXPECT_EQ(focusedPath(), "Canvas/Menu/Play");
    EXPECT_TRUE(ui->focusVisible());
    EXPECT_EQ(ui->focused()->selectionState(), SelectionState::Highlighted);

    press(Key::Down);
    EXPECT_EQ(focusedPath(), "Canvas/Menu/Level");
    press(Key::Enter);
    EXPECT_EQ(UiProbe::Taken, std::vector<int>({3}));

    press(Key::Up);
    press(Key::Up); // nothing above Play: the focus stays
    EXPECT_EQ(focusedPath(), "Canvas/Menu/Play");
    press(Key::Right); // the toggle is up and to the right, nearer than the slider
    EXPECT_EQ(focusedPath(), "Canvas/Mute");
    press(Key::Space);
    EXPECT_EQ(UiProbe::Flags, std::vector<bool>({true}));
    press(Key::Down);
    EXPECT_EQ(focusedPath(), "Canvas/Volume");
}

TEST_F(UiFocusTest, AFocusedSliderTakesLeftAndRightAsSteps) {
    auto* slider = scene().findByPath("Canvas/Volume")->getComponent<Slider>();
    ui->setFocus(slider, true);
    press(Key::Right);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    press(Key::Left);
    press(Key::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    press(Key::Left); // up and down still move on
    press(Key::Up);
    EXPECT_EQ(focusedPath(), "Canvas/Mute");
}

TEST_F(UiFocusTest, GamepadDpadAndAWorkLikeTheKeys) {
    input.gamepadAdded(1, "pad");
    auto pad = [&](GamepadButton b) {
        input.gamepadButton(1, b, true);
        input.gamepadButton(1, b, false);
        frame();
    };
    pad(GamepadButton::DpadDown);
    pad(GamepadButton::DpadDown);
    pad(GamepadButton::A);
    EXPECT_EQ(UiProbe::Taken, std::vector<int>({3}));
    pad(GamepadButton::B);
    EXPECT_EQ(UiProbe::Backs, 1);
}

TEST_F(UiFocusTest, OnlyReachableInteractableWidgetsOfTheTopCanvasTakeFocus) {
    scene().findByPath("Canvas/Menu/Play")->getComponent<Button>()->Interactable = false;
    press(Key::Down); // the highest widget left is the toggle
    EXPECT_EQ(focusedPath(), "Canvas/Mute");

    // A dialog on a higher canvas: focus moves there, and the menu is out of reach.
    Scene& s = scene();
    GameObject* top = canvas(s, "Dialog", true, 10);
    int ok = 0;
    button(s, top, "Ok", {0, 0}, {300, 100}, &ok);
    frame();
    press(Key::Down);
    EXPECT_EQ(focusedPath(), "Dialog/Ok");
    press(Key::Down); // nothing else on that canvas
    press(Key::Enter);
    EXPECT_EQ(ok, 1);

    top->getComponent<InputReceiver>()->KeyboardFocus = false; // pointers only (the game's controls)
    press(Key::Down);
    EXPECT_NE(focusedPath(), "Dialog/Ok");
}

TEST_F(UiFocusTest, EscapePressesTheTopmostBackAction) {
    press(Key::Escape);
    EXPECT_EQ(UiProbe::Backs, 1);

    // A panel's own back button above the menu's wins.
    Scene& s = scene();
    GameObject* top = canvas(s, "Settings", true, 3);
    int closes = 0;
    Button* close = button(s, top, "Close", {0, -400}, {200, 80}, &closes);
    close->gameObject().addComponent<BackAction>();
    frame();
    press(Key::Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(UiProbe::Backs, 1);

    close->gameObject().setActive(false); // hidden panels do not count
    press(Key::AndroidBack);
    EXPECT_EQ(UiProbe::Backs, 2);
}

TEST_F(UiFocusTest, APointerPressHidesTheFocusAndMovesItToWhatWasPressed) {
    press(Key::Down);
    EXPECT_TRUE(ui->focusVisible());
    tap(at(0, -250)); // Back
    EXPECT_FALSE(ui->focusVisible());
    EXPECT_EQ(focusedPath(), "Canvas/Menu/Back");
    EXPECT_EQ(scene().findByPath("Canvas/Menu/Back")->getComponent<Button>()->selectionState(), SelectionState::Normal);
}

} // namespace
