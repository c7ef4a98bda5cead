/*
 * Checks how pointer events find a widget and become clicks, then how clicks run the handlers
 * bound to a button. Events go to the module directly by pointer id, or through the input state as
 * mouse and fingers, and a frame runs before counters and button states are read. The topmost hit
 * decides alone: a widget that does not react still keeps the pointer from those behind it. The
 * later tests load a scene file and follow its named bindings to UiProbe, whose static records
 * show what was called.
 */
#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

class UiPointerTest : public UiFixture {};

TEST_F(UiPointerTest, ThePointerReachesTheTopmostWidgetOnly) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int under = 0, over = 0;
    // Under spans -150..150 and Over -50..250, so x = 100 lies on both and x = -100 on Under
    // alone.
    button(s, c, "Under", {0, 0}, {300, 100}, &under);
    button(s, c, "Over", {100, 0}, {300, 100}, &over); // later sibling: drawn on top
    s.activate();
    frame();

    tap(at(100, 0)); // where both lie
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap(at(-100, 0)); // only the lower one
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UiPointerTest, TheFirstPointerDownOfAFrameIsKnownWhateverItReached) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int clicks = 0;
    button(s, c, "Button", {0, 0}, {300, 100}, &clicks);
    s.activate();
    frame();
    EXPECT_FALSE(ui->pointers().firstDownThisFrame());

    // Pointer 3 goes down first and its position must be the one reported, although pointer 4 is
    // the one that reaches a widget.
    ui->pointerDown(3, at(400, 300)); // on nothing
    ui->pointerDown(4, at(0, 0));     // on the button, second
    frame();
    ASSERT_TRUE(ui->pointers().firstDownThisFrame());
    EXPECT_EQ(*ui->pointers().firstDownThisFrame(), at(400, 300));
    ui->pointerUp(3, at(400, 300));
    ui->pointerUp(4, at(0, 0));
    frame();
    EXPECT_FALSE(ui->pointers().firstDownThisFrame()) << "only the frame it went down";
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, APanelOnTopKeepsClicksFromTheButtonsBehindIt) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int clicks = 0;
    button(s, c, "Button", {0, 0}, {300, 100}, &clicks);
    GameObject* dialog = panel(s, c, "Dialog", {0, 0}, {800, 600});
    s.activate();
    frame();

    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);
    const auto hit = ui->hitTest(at(0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->hit, dialog);
    EXPECT_EQ(hit->target, nullptr);

    dialog->getComponent<Graphic>()->RaycastTarget = false; // a decoration lets pointers through
    tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
    // Catches pointers again before it is hidden, so the next click can only come from the
    // inactive object being skipped.
    dialog->getComponent<Graphic>()->RaycastTarget = true;
    dialog->setActive(false);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, HigherCanvasesComeFirstUnlessTheirReceiverIsOff) {
    Scene& s = emptyScene();
    GameObject* low = canvas(s, "Low", true, 0);
    GameObject* high = canvas(s, "High", true, 5);
    int lowClicks = 0, highClicks = 0;
    button(s, low, "Button", {0, 0}, {300, 100}, &lowClicks);
    button(s, high, "Button", {0, 0}, {300, 100}, &highClicks);
    s.activate();
    frame();

    tap(at(0, 0));
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // Only the receiver goes off; the canvas stays enabled, yet its button is passed over and the
    // one below gets the tap.
    high->getComponent<InputReceiver>()->setEnabled(false); // a page turn
    tap(at(0, 0));
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);

    high->getComponent<InputReceiver>()->setEnabled(true);
    high->getComponent<Canvas>()->SortingOrder = -1; // now below
    tap(at(0, 0));
    EXPECT_EQ(lowClicks, 2);

    // Disables Low's own canvas while its receiver stays on. High, still sorted at -1, is then the
    // only one left to take the tap.
    low->getComponent<InputReceiver>()->gameObject().getComponent<Canvas>()->setEnabled(false);
    tap(at(0, 0));
    EXPECT_EQ(highClicks, 2);
}

TEST_F(UiPointerTest, ANonInteractableButtonNeitherClicksNorLetsThePointerThrough) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int below = 0, clicks = 0;
    button(s, c, "Below", {0, 0}, {300, 100}, &below);
    // Has the same rectangle as Below and is created later, so it lies on top: a zero in `below`
    // shows that a disabled button still blocks.
    Button* b = button(s, c, "Button", {0, 0}, {300, 100}, &clicks);
    b->Interactable = false;
    s.activate();
    frame();
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(b->selectionState(), SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic()->tint(), b->DisabledColor);

    b->Interactable = true;
    tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int a = 0, b = 0;
    button(s, c, "A", {-300, 0}, {200, 100}, &a);
    Button* bb = button(s, c, "B", {300, 0}, {200, 100}, &b);
    s.activate();
    frame();

    ui->pointerDown(3, at(-300, 0));
    frame();
    ui->pointerMove(3, at(300, 0));
    ui->pointerUp(3, at(300, 0)); // dragged off A onto B
    frame();
    EXPECT_EQ(a + b, 0);

    ui->pointerDown(3, at(300, 0));
    frame();
    EXPECT_EQ(bb->selectionState(), SelectionState::Pressed);
    EXPECT_EQ(bb->targetGraphic()->tint(), bb->PressedColor);
    ui->pointerMove(3, at(600, 0)); // off it: no longer looks pressed
    frame();
    EXPECT_EQ(bb->selectionState(), SelectionState::Normal);
    // Leaving the button does not cancel the press. B spans 200..400, so 310 is inside again, and
    // the move counts before the release although both fall in one frame.
    ui->pointerMove(3, at(310, 10)); // back on, then released there
    ui->pointerUp(3, at(310, 10));
    frame();
    EXPECT_EQ(b, 1);
}

TEST_F(UiPointerTest, MouseAndFingersFromTheInputAreRoutedByIdAndTheMouseHovers) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int a = 0, b = 0;
    Button* ba = button(s, c, "A", {-300, 0}, {200, 100}, &a);
    button(s, c, "B", {300, 0}, {200, 100}, &b);
    s.activate();
    frame();

    input.mouseMoved(at(-300, 0), {5, 5});
    frame();
    EXPECT_EQ(ba->selectionState(), SelectionState::Highlighted);
    EXPECT_EQ(ba->targetGraphic()->tint(), ba->HighlightedColor);

    input.mouseButton(MouseButton::Left, true, at(-300, 0));
    // Mouse and finger each keep their own press, so releasing the mouse clicks A while B waits
    // for finger 77.
    input.fingerDown(77, at(300, 0)); // a finger on the other button at the same time
    frame();
    input.mouseButton(MouseButton::Left, false, at(-300, 0));
    frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0); // the finger is still down
    input.fingerUp(77, at(300, 0));
    frame(2); // lifted: reported as ended on the next frame
    EXPECT_EQ(b, 1);
}

// ---- handlers bound in a scene file ----

class UiSceneTest : public UiFixture {
protected:
    // Returns void because gtest's ASSERT macros need it. The lines are copied before frame(), so
    // loadLog holds only what loading itself logged.
    void load() {
        LogCapture capture;
        std::string error;
        ASSERT_TRUE(SceneManager::loadSceneNow("UiFixture", &error)) << error;
        loadLog = capture.lines();
        frame();
    }
    bool loggedAtLoad(const std::string& fragment) const {
        for (const auto& l : loadLog)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> loadLog;
};

TEST_F(UiSceneTest, ClickHandlersCallTheBoundOperationWithAndWithoutArgument) {
    load();
    tap(at(0, 200)); // Play: Ping()
    // The records are static, so these exact totals need them empty when the test starts.
    EXPECT_EQ(UiProbe::Pings, 1);
    tap(at(0, 50)); // Level: Take(3)
    EXPECT_EQ(UiProbe::Taken, std::vector<int>({3}));
    EXPECT_EQ(UiProbe::Pings, 1);
}

TEST_F(UiSceneTest, BadBindingsAreLoggedAtLoadAndWhenClickedTheRestStillRun) {
    load();
    EXPECT_TRUE(loggedAtLoad("Button 'Canvas/Menu/Broken' OnClick[0]: UiProbe has no operation 'Nope'"));
    EXPECT_TRUE(loggedAtLoad("OnClick[1]: unknown component type 'Missing'"));
    EXPECT_TRUE(loggedAtLoad("OnClick[2]: Take needs an Argument"));
    EXPECT_FALSE(loggedAtLoad("Canvas/Menu/Play"));

    LogCapture capture;
    tap(at(0, -100));
    EXPECT_TRUE(capture.contains("Button 'Canvas/Menu/Broken' OnClick[0]"));
    EXPECT_TRUE(capture.contains("OnClick[2]: Take needs an Argument"));
    EXPECT_EQ(UiProbe::Pings, 1); // the good handler after the bad ones ran
    // The handlers are tried in turn, and one that cannot run is skipped without stopping the
    // rest. A missing argument is not replaced by a default, which is why Taken stays empty.
    EXPECT_TRUE(UiProbe::Taken.empty());
}

TEST_F(UiSceneTest, ABindingOutlivingItsTargetIsLoggedNotFollowed) {
    load();
    // Play's binding targets this object, so the tap below meets a handler whose target no longer
    // exists.
    scene().destroy(scene().findByPath("Probe"));
    frame();
    LogCapture capture;
    tap(at(0, 200));
    EXPECT_TRUE(capture.contains("Button 'Canvas/Menu/Play' OnClick[0]: no target object"));
}

TEST_F(UiSceneTest, GameObjectSetActiveCanBeBound) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int clicks = 0;
    Button* b = button(s, c, "Close", {0, 0}, {200, 100}, &clicks);
    GameObject* panelObject = panel(s, c, "Info", {0, 300}, {400, 200});
    UiEvent hide;
    hide.Target = panelObject;
    // "GameObject" names the target object itself, not a component on it, and SetActive takes the
    // bool stored in Argument.
    hide.Component = "GameObject";
    hide.Method = "SetActive";
    hide.Argument = false;
    b->OnClick.push_back(hide);
    s.activate();
    frame();
    tap(at(0, 0));
    EXPECT_FALSE(panelObject->activeSelf());
    // The listener added by button() and the OnClick entry both run on the same click.
    EXPECT_EQ(clicks, 1);
}

} // namespace
