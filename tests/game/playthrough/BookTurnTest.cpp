/*
 * Drives a page turn through BookController and PageTurnAnimation and checks which pose is shown,
 * where the camera draws, which image each page material carries and whether input is on. The
 * fixture's build() makes the scene and must come before anything touches its pointers. A turn
 * starts with Play or with the controller's NextPage or PreviousPage, and step() then advances the
 * frames that move it. The cases cover a turn that lands as well as one cut short by hiding the
 * rig.
 */
#include "game/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/InputReceiver.h"
#include "game/playthrough/BookController.h"
#include "game/playthrough/PageTurnAnimation.h"

using game::BookController;
using game::PageTurnAnimation;

namespace {

// A turning sheet of ten poses, a page camera, two input receivers and the controller, on a rig
// that can be shown and hidden like the book's.
class BookTurnTest : public GameFixture {
protected:
    void build() {
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Turn"));
        rig = s.createObject("Rig");
        engine::GameObject* sheet = s.createObject("Sheet", &rig->transform());
        anim = sheet->addComponent<PageTurnAnimation>();
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* f = s.createObject("Frame " + std::to_string(i), &sheet->transform());
            f->setActive(false);
            anim->frames.emplace_back(f);
        }
        anim->leftSideMaterial = "book-turn-next-front";
        anim->rightSideMaterial = "book-turn-next-back";
        camera = s.createObject("Page Camera", &rig->transform())->addComponent<engine::Camera>();
        engine::GameObject* panel = s.createObject("Panel");
        receivers = {panel->addComponent<engine::InputReceiver>(), panel->addComponent<engine::InputReceiver>()};
        controller = rig->addComponent<BookController>();
        controller->bookCamera = camera;
        controller->leftPage = "book-left-page";
        controller->rightPage = "book-right-page";
        controller->nextPageAnimation = anim;
        controller->previousPageAnimation = anim;
        for (auto* r : receivers) controller->graphicRaycasters.emplace_back(r);
    }
    // Index of the one frame shown, -1 for none, -2 for several.
    int shownFrame() const {
        // A second active frame turns the result into -2 and it stays there: poses 3 and 5 active
        // take it from -1 to 3 to -2.
        int shown = -1;
        for (std::size_t i = 0; i < anim->frames.size(); ++i)
            if (anim->frames[i].get()->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Both helpers need the two receivers to agree, so with one on and one off each returns false
    // and neither is the other's negation.
    bool inputOn() const { return receivers[0]->enabled() && receivers[1]->enabled(); }
    bool inputOff() const { return !receivers[0]->enabled() && !receivers[1]->enabled(); }

    engine::GameObject* rig = nullptr;
    PageTurnAnimation* anim = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<engine::InputReceiver*> receivers;
    BookController* controller = nullptr;
};

// The expected values fit elapsed / duration * (count - 1), rounded to nearest with halves to even
// and capped at the last pose: half of a ten-pose turn is 4.5 and gives 4, 0.7 of a six-pose turn
// is 3.5 and also gives 4.
TEST(PageTurnFrames, HalvesRoundToTheEvenPose) {
    EXPECT_EQ(PageTurnAnimation::FrameIndex(0.5f, 1.0f, 10), 4); // 4.5
    EXPECT_EQ(PageTurnAnimation::FrameIndex(1.0f, 1.0f, 10), 9);
    EXPECT_EQ(PageTurnAnimation::FrameIndex(2.0f, 1.0f, 10), 9);
    EXPECT_EQ(PageTurnAnimation::FrameIndex(0.5f, 1.0f, 6), 2);  // 2.5
    EXPECT_EQ(PageTurnAnimation::FrameIndex(0.7f, 1.0f, 6), 4);  // 3.5
}

// Half-second frames over a one-second turn of ten poses, with the game paused.
TEST_F(BookTurnTest, HalfSecondFramesShowPoseFourThenNineThenCompleteWhilePaused) {
    // The old engine is destroyed first; assigning the new one directly would construct it while
    // the old one still lived.
    engine_ = nullptr;
    engine::EngineConfig config;
    config.fixedFrameTime = 0.5;
    engine_ = std::make_unique<engine::Engine>(config);
    build();
    step();
    engine::Time::setTimeScale(0.0f);
    step();
    int completions = 0;
    anim->Play([&] { ++completions; });
    EXPECT_EQ(shownFrame(), 4) << "the first step already adds this frame's half second: 4.5 rounds to 4";
    step();
    EXPECT_EQ(shownFrame(), 9);
    EXPECT_EQ(completions, 0);
    step();
    EXPECT_EQ(shownFrame(), -1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(anim->playing());
}

TEST_F(BookTurnTest, ATurnSwitchesInputOffAndPointsTheCameraAtTheNewImageUntilItLands) {
    build();
    step();
    const auto current = controller->currentPageTexture();
    const auto next = controller->nextPageTexture();
    ASSERT_TRUE(current);
    ASSERT_TRUE(next);
    EXPECT_EQ(camera->targetTexture(), current);
    EXPECT_TRUE(inputOn());

    controller->NextPage();
    EXPECT_TRUE(inputOff());
    // During the turn the camera draws the new page into next while current keeps the old page's
    // image. The right page and the sheet's back show the new one, the left page and the sheet's
    // front the old.
    EXPECT_EQ(camera->targetTexture(), next);
    EXPECT_EQ(engine::MaterialLibrary::get("book-right-page")->renderTargetOverride(), next);
    EXPECT_EQ(engine::MaterialLibrary::get("book-left-page")->renderTargetOverride(), current);
    EXPECT_EQ(engine::MaterialLibrary::get("book-turn-next-front")->renderTargetOverride(), current);
    EXPECT_EQ(engine::MaterialLibrary::get("book-turn-next-back")->renderTargetOverride(), next);
    step(60); // a second and more
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(camera->targetTexture(), current);
    EXPECT_EQ(engine::MaterialLibrary::get("book-right-page")->renderTargetOverride(), current);

    controller->PreviousPage();
    // Going backward, the new image appears on the left page and the sheet's front, and the old
    // one on its back.
    EXPECT_EQ(engine::MaterialLibrary::get("book-left-page")->renderTargetOverride(), next);
    EXPECT_EQ(engine::MaterialLibrary::get("book-turn-next-front")->renderTargetOverride(), next);
    EXPECT_EQ(engine::MaterialLibrary::get("book-turn-next-back")->renderTargetOverride(), current);
}

TEST_F(BookTurnTest, ClosingTheBookMidTurnLeavesTheInputOnAndNoSheetHanging) {
    build();
    step();
    controller->NextPage();
    // Ten frames are well under the one-second turn, so a pose is still showing when the rig is
    // hidden.
    step(10);
    ASSERT_TRUE(inputOff());
    ASSERT_GE(shownFrame(), 0);
    rig->setActive(false); // the back button: the routine stops without its completion
    // Read before another step: hiding the rig must restore input and hide the sheet at once.
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(shownFrame(), -1);
    rig->setActive(true);
    step();
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(camera->targetTexture(), controller->currentPageTexture());
    EXPECT_EQ(shownFrame(), -1);
    step(60);
    EXPECT_TRUE(inputOn()) << "the stopped turn does not come back to switch input off";
}

} // namespace
