/*
 * Checks the interface's console commands by the exact text they answer with. Each test sends
 * lines to the shared console, whose commands act on the scene loaded in SetUp and reply with a
 * string starting "ok" or "error". Clicks and taps are also judged by UiProbe, whose records show
 * whether a widget's binding really ran.
 */
#include "UiTestSupport.h"

#include "engine/console/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiCommands.h"
#include "support/ConsoleAnswer.h"

using namespace engine;

namespace {

class UiCommandsTest : public UiFixture {
protected:
    // If the scene fails to load, the fatal assertion ends the set-up and GoogleTest skips the
    // test body. The log capture lives until this method returns, so it covers the first frame
    // too.
    void SetUp() override {
        UiFixture::SetUp();
        LogCapture quiet; // the fixture's deliberately broken bindings
        std::string error;
        ASSERT_TRUE(SceneManager::loadSceneNow("UiFixture", &error)) << error;
        registerUiCommands(Console::instance(), *ui);
        frame();
    }
    // Runs a line as the headless runtime does: frames pass while the command waits.
    std::string run(const std::string& line) {
        const auto out = consoleAnswers(Console::instance(), [this] { frame(); }, line, 20);
        // No answer at all becomes an empty string, which matches none of the expected texts.
        return out.empty() ? std::string() : out.back();
    }
};

TEST_F(UiCommandsTest, ClickInvokesAButtonOrSaysWhyNot) {
    EXPECT_EQ(run("click Canvas/Menu/Play"), "ok true");
    EXPECT_EQ(UiProbe::Pings, 1);
    EXPECT_EQ(run("click \"Canvas/Menu/Level\""), "ok true");
    EXPECT_EQ(UiProbe::Taken, std::vector<int>({3}));

    EXPECT_EQ(run("click Canvas/Menu/Nowhere"), "error no object 'Canvas/Menu/Nowhere'");
    EXPECT_EQ(run("click Canvas/Menu"), "error 'Canvas/Menu' has no Button");
    scene().findByPath("Canvas/Menu/Play")->getComponent<Button>()->Interactable = false;
    EXPECT_EQ(run("click Canvas/Menu/Play"), "error 'Canvas/Menu/Play' is not interactable");
    scene().findByPath("Canvas/Menu")->setActive(false);
    EXPECT_EQ(run("click Canvas/Menu/Level"), "error 'Canvas/Menu/Level' is inactive");
    // Play was clicked once while enabled and once while disabled, so one ping shows that the
    // refused click never reached the binding.
    EXPECT_EQ(UiProbe::Pings, 1);
}

TEST_F(UiCommandsTest, BarePathsMayContainSpaces) {
    EXPECT_EQ(run("text Canvas/Menu/Play/Text"), "ok \"Play\"");
    // "has no Button" instead of "no object" shows that the whole unquoted path, space included,
    // was resolved.
    EXPECT_EQ(run("click Canvas/Stick Area"), "error 'Canvas/Stick Area' has no Button");
}

TEST_F(UiCommandsTest, TapPressesAndReleasesAtAWindowPoint) {
    // The label on the button is hit; the button behind it takes the pointer.
    EXPECT_EQ(run("tap 960 340"), "ok {\"hit\":\"Canvas/Menu/Play/Text\",\"target\":\"Canvas/Menu/Play\"}");
    EXPECT_EQ(UiProbe::Pings, 1);
    // Play spans 290 to 390 down the window, so y 100 lies above it.
    EXPECT_EQ(run("tap 960 100"), "ok {\"hit\":\"Canvas/Background\",\"target\":null}");
    EXPECT_EQ(run("tap 960"), "error usage: tap X Y");
    EXPECT_EQ(run("tap x 3"), "error tap: X and Y must be numbers");
}

TEST_F(UiCommandsTest, WidgetsListsWhatIsOnScreenWithItsRectangle) {
    const std::string answer = run("ui widgets");
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    const Json list = Json::parse(answer.substr(3));
    std::map<std::string, Json> byPath;
    for (const Json& w : list) byPath[w["path"]] = w;
    // Checked before the lookups below, because operator[] on a missing key would insert a null
    // entry.
    ASSERT_TRUE(byPath.count("Canvas/Menu/Play"));
    EXPECT_EQ(byPath["Canvas/Menu/Play"]["type"], "Button");
    EXPECT_EQ(byPath["Canvas/Menu/Play"]["rect"], Json::array({760.0, 290.0, 400.0, 100.0}));
    EXPECT_EQ(byPath["Canvas/Volume"]["type"], "Slider");
    EXPECT_EQ(byPath["Canvas/Stick Area"]["type"], "FloatingJoystick");
    EXPECT_EQ(byPath["Canvas/Look Area"]["type"], "TouchField");
    EXPECT_TRUE(byPath["Canvas/Mute"]["input"].get<bool>());

    scene().findByPath("Canvas/Menu")->setActive(false);
    const Json after = Json::parse(run("ui widgets").substr(3));
    for (const Json& w : after) EXPECT_NE(w["path"], "Canvas/Menu/Play");
    EXPECT_EQ(run("ui"), "error usage: ui widgets");
}

TEST_F(UiCommandsTest, TextReadsALabel) {
    EXPECT_EQ(run("text Canvas/Menu/Back/Text"), "ok \"Back\"");
    EXPECT_EQ(run("text Canvas/Menu/Back"), "error 'Canvas/Menu/Back' has no Label");
}

} // namespace
