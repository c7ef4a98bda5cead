/*
 * Checks how a static hint text reaches the label and decides whether its box is visible. A small
 * scene is built by hand with a box, a label inside it and the manager. Each test writes the
 * static value, steps a frame and reads both objects.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/frontend/HintManager.h"
#include "support/GameFixture.h"

using game::HintManager;

namespace {

class HintTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Hints"));
        box = s.createObject("Hint Box");
        engine::GameObject* text = s.createObject("Text", &box->transform());
        label = text->addComponent<engine::Label>();
        // A text that is not empty makes the clearing at start visible.
        label->setText("left from the scene");
        hints = s.createObject("Hints")->addComponent<HintManager>();
        hints->PlayerHint = box;
        hints->HintText = label;
    }
    engine::GameObject* box = nullptr;
    engine::Label* label = nullptr;
    HintManager* hints = nullptr;
};

TEST_F(HintTest, ShowsTheValueAndHidesTheBoxForEmptyOrASingleSpace) {
    HintManager::HintValue = "stale from the last game";
    step();
    EXPECT_EQ(label->text(), "") << "start clears both the value and the label";
    EXPECT_FALSE(box->activeSelf());

    struct Case {
        const char* value;
        bool shown;
    };
    // Each value differs from the one before, so each step counts as a change, and the expected
    // visibility flips every time. One space hides the box, but two spaces are a text like any
    // other and show it.
    for (const Case& c : {Case{"Find the book", true}, Case{" ", false}, Case{"  ", true}, Case{"", false}}) {
        HintManager::HintValue = c.value;
        step();
        EXPECT_EQ(label->text(), c.value);
        EXPECT_EQ(box->activeSelf(), c.shown) << "'" << c.value << "'";
    }
}

TEST_F(HintTest, OnlyAChangedValueTouchesTheBox) {
    // The first step runs the manager's start, which clears the value; a hint written before it
    // would be lost.
    HintManager::HintValue = "";
    step();
    HintManager::HintValue = "Find the book";
    step();
    ASSERT_TRUE(box->activeSelf());
    box->setActive(false); // something else hides the box; the same value does not bring it back
    step(3);
    EXPECT_FALSE(box->activeSelf());
    HintManager::HintValue = "Another hint";
    step();
    EXPECT_TRUE(box->activeSelf());
}

} // namespace
