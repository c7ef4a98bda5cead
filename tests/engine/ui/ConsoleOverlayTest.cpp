/*
 * Drives the developer console through simulated keys and text, drawing a frame after input so
 * that the interface processes it. The fixture hands the overlay to the interface and records
 * submitted lines and open or close changes through callbacks, which the tests compare with the
 * console's own input line and output.
 */
#include "UiTestSupport.h"

#include "engine/ui/ConsoleOverlay.h"

using namespace engine;

namespace {

class ConsoleOverlayTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto overlay = std::make_unique<ConsoleOverlay>([this](const std::string& line) { submitted.push_back(line); });
        overlay->setOpenChanged([this](bool open) { openChanges.push_back(open); });
        // The pointer is taken before ownership moves to the interface, and is valid as long as
        // the interface keeps the overlay.
        console = overlay.get();
        ui->setConsoleOverlay(std::move(overlay));
    }
    // Both events are queued before the next frame, so a press must register even though the key
    // is already up by then.
    void press(Key key) {
        input.keyDown(key);
        input.keyUp(key);
    }
    ConsoleOverlay* console = nullptr;
    std::vector<std::string> submitted;
    std::vector<bool> openChanges;
};

TEST_F(ConsoleOverlayTest, BackquoteOpensItAndEnterHandsTheLineOn) {
    emptyScene();
    press(Key::Backquote);
    input.textEntered("`"); // the toggle key also types its character
    frame();
    EXPECT_TRUE(console->isOpen());
    EXPECT_EQ(openChanges, std::vector<bool>({true}));
    EXPECT_EQ(console->inputLine(), "");

    input.textEntered("scene x");
    frame();
    // The first Backspace removes the "x", the second the space before it, leaving "scene".
    press(Key::Backspace);
    frame();
    press(Key::Backspace);
    frame();
    EXPECT_EQ(console->inputLine(), "scene");
    press(Key::Enter);
    frame();
    EXPECT_EQ(submitted, std::vector<std::string>({"scene"}));
    EXPECT_EQ(console->inputLine(), "");
    console->addOutput("ok \"Test\"");
    EXPECT_EQ(console->output().back(), "ok \"Test\"");
    // A submitted line is echoed to the output with a "> " prefix, ahead of whatever the command
    // adds.
    EXPECT_EQ(console->output().front(), "> scene");

    press(Key::Up); // the last line comes back
    frame();
    EXPECT_EQ(console->inputLine(), "scene");

    // This letter takes two bytes in UTF-8; deleting a single byte would leave a broken character
    // behind "scene".
    input.textEntered("é");
    frame();
    press(Key::Backspace); // a whole code point goes
    frame();
    EXPECT_EQ(console->inputLine(), "scene");

    press(Key::Escape);
    frame();
    EXPECT_FALSE(console->isOpen());
    EXPECT_EQ(openChanges, std::vector<bool>({true, false}));
}

TEST_F(ConsoleOverlayTest, WhileOpenTheInterfaceFocusKeysDoNothing) {
    Scene& s = emptyScene();
    GameObject* c = canvas(s);
    int clicks = 0;
    button(s, c, "Button", {0, 0}, {300, 100}, &clicks);
    s.activate();
    press(Key::Backquote);
    frame();
    // With the console open, Down must not move focus to the button, and Enter must not click it.
    press(Key::Down);
    frame();
    press(Key::Enter);
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui->focusVisible());
}

TEST_F(ConsoleOverlayTest, OutputKeepsItsLatestLinesAndDrawsOnlyWhenOpen) {
    emptyScene();
    for (int i = 0; i < 300; ++i) console->addOutput("line " + std::to_string(i));
    // One call with a line break counts as two lines, making 302 in all, so the oldest ones have
    // to be dropped to stay at the limit.
    console->addOutput("two\nlines");
    EXPECT_EQ(console->output().size(), ConsoleOverlay::kKeptLines);
    EXPECT_EQ(console->output().back(), "lines");

    renderer.resetStats();
    frame();
    EXPECT_EQ(renderer.stats().quads, 0);
    console->setOpen(true);
    frame();
    EXPECT_GT(renderer.stats().quads, 40); // panel, band and twenty lines of text
}

} // namespace
