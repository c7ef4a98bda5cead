/*
 * Checks what an open modal panel changes for the rest of the interface: pointers, keyboard focus,
 * the back key and drawing. The fixture builds a menu with its dialog closed; a test opens the
 * dialog with setActive(), runs a frame, then sends input and compares click counters. The
 * counters run on through a test, so an unchanged total shows that a blocked click did nothing.
 */
#include "UiTestSupport.h"

#include "engine/ui/BackAction.h"
#include "engine/ui/ModalPanel.h"

using namespace engine;

namespace {

// A menu with two buttons on the left and a modal dialog in the middle that does not cover them,
// the way the menu's difficulty panel leaves the edge of "Story" in view.
class UiModalTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Scene& s = emptyScene();
        root = canvas(s);
        // The dialog reaches 400 units either side of the centre and these buttons span -900 to
        // -500, so only modality can keep pointers from them.
        story = button(s, root, "Story", {-700, 100}, {400, 100}, &storyClicks);
        play = button(s, root, "Play", {-700, -50}, {400, 100}, &playClicks);
        dialog = panel(s, root, "Dialog", {0, 0}, {800, 600});
        modal = dialog->addComponent<ModalPanel>();
        ok = button(s, dialog, "Ok", {0, -100}, {300, 100}, &okClicks);
        dialog->setActive(false);
        s.activate();
        frame();
    }
    int solidDraws() const {
        int n = 0;
        for (const auto& c : renderer.drawCalls()) n += !c.texture;
        return n;
    }

    GameObject* root = nullptr;
    GameObject* dialog = nullptr;
    ModalPanel* modal = nullptr;
    Button* story = nullptr;
    Button* play = nullptr;
    Button* ok = nullptr;
    int storyClicks = 0, playClicks = 0, okClicks = 0;
};

TEST_F(UiModalTest, PointersBehindAnOpenModalPanelReachNothingAnywhereOnScreen) {
    tap(at(-700, 100));
    EXPECT_EQ(storyClicks, 1) << "nothing open: the button works";

    dialog->setActive(true);
    frame();
    struct Case {
        const char* what;
        Vec2 point;
    };
    for (const Case& c : {Case{"the uncovered button", at(-700, 100)}, Case{"the other one", at(-700, -50)},
                          Case{"empty screen", at(800, 400)}}) {
        const auto hit = ui->hitTest(c.point);
        ASSERT_TRUE(hit) << c.what << ": the panel catches it";
        EXPECT_EQ(hit->hit, dialog) << c.what;
        // `hit` is the object that stopped the pointer, `target` the one that would react to it:
        // the panel takes the press and nothing answers.
        EXPECT_EQ(hit->target, nullptr) << c.what;
        tap(c.point);
    }
    EXPECT_EQ(storyClicks, 1);
    EXPECT_EQ(playClicks, 0);
    tap(at(0, -100));
    EXPECT_EQ(okClicks, 1) << "the panel's own widgets work";

    modal->setEnabled(false); // a plain panel again: only its rectangle covers
    frame();
    tap(at(-700, 100));
    EXPECT_EQ(storyClicks, 2);
    // Modal again before it closes, so the next tap tests a closed modal panel and not a disabled
    // component.
    modal->setEnabled(true);
    dialog->setActive(false);
    frame();
    tap(at(-700, -50));
    EXPECT_EQ(playClicks, 1) << "closed: the menu works again";
}

TEST_F(UiModalTest, AModalPanelOnAHigherCanvasBlocksTheCanvasesBelowButNotThoseAbove) {
    Scene& s = scene();
    GameObject* top = canvas(s, "Toast", true, 5);
    int toastClicks = 0;
    button(s, top, "Toast Button", {700, 400}, {300, 100}, &toastClicks);
    // The sheet reaches only 100 units from the centre, well clear of Story and the toast button.
    // What each tap reaches therefore depends on the sorting orders: the menu's 0 lies below the
    // sheet's 3, the toast's 5 above it.
    GameObject* overlay = canvas(s, "Overlay", true, 3);
    GameObject* sheet = panel(s, overlay, "Sheet", {0, 0}, {200, 200});
    sheet->addComponent<ModalPanel>();
    frame();
    tap(at(-700, 100));
    EXPECT_EQ(storyClicks, 0);
    tap(at(700, 400));
    EXPECT_EQ(toastClicks, 1);
}

TEST_F(UiModalTest, TheFocusMovesOntoAnOpeningPanelAndReturnsWhenItCloses) {
    press(Key::Down);
    press(Key::Down);
    ASSERT_EQ(focusedPath(), "Canvas/Play");
    dialog->setActive(true); // what Enter on Play does
    frame();
    EXPECT_EQ(focusedPath(), "Canvas/Dialog/Ok") << "no ring left on Play behind the panel";
    EXPECT_TRUE(ui->focusVisible());
    // Story and Play lie higher than Ok (100 and -50 against -100), so Up could find them if the
    // search were not kept to the panel.
    press(Key::Up); // nothing else on the panel: the focus does not leave it
    EXPECT_EQ(focusedPath(), "Canvas/Dialog/Ok");
    dialog->setActive(false);
    frame();
    EXPECT_EQ(focusedPath(), "Canvas/Play");
    EXPECT_TRUE(ui->focusVisible());

    // Opened by a pointer: the hidden focus is dropped, not moved.
    tap(at(-700, 100));
    dialog->setActive(true);
    frame();
    EXPECT_FALSE(ui->focusVisible());
    EXPECT_EQ(focusedPath(), "");
}

TEST_F(UiModalTest, BackPressesOnlyABackButtonInFrontOfTheTopmostModalPanel) {
    story->gameObject().addComponent<BackAction>();
    dialog->setActive(true);
    frame();
    press(Key::Escape);
    EXPECT_EQ(storyClicks, 0) << "the one back button lies behind the panel";
    // Both buttons now carry a BackAction; the final total of one Story click shows that the next
    // Escape pressed Ok alone.
    ok->gameObject().addComponent<BackAction>();
    frame();
    press(Key::Escape);
    EXPECT_EQ(okClicks, 1);
    dialog->setActive(false);
    frame();
    press(Key::Escape);
    EXPECT_EQ(storyClicks, 1);
}

TEST_F(UiModalTest, TheScreenBehindIsDimmedOrNotDrawnAtAll) {
    frame();
    const int closed = ui->stats().graphics;
    dialog->setActive(true);
    frame();
    EXPECT_EQ(ui->stats().graphics, closed + 3) << "the panel, its button and the dimmer";
    // Drops the calls of earlier frames, so that solidDraws() counts a single frame.
    renderer.clearDrawCalls();
    frame();
    EXPECT_GE(solidDraws(), 1);

    modal->HideBehind = true;
    frame();
    EXPECT_EQ(ui->stats().graphics, 2) << "only the panel and its button";
    // A fully transparent dimmer is not counted, so opening adds just the panel and its button.
    modal->Dim = Color::clear;
    modal->HideBehind = false;
    frame();
    EXPECT_EQ(ui->stats().graphics, closed + 2);
}

} // namespace
