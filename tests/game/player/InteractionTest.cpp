/*
 * Plays the player's interactions in a small room through console commands. An aim turns the view,
 * the next physics step casts the rays and stores the selection in PlayerActionSystem, the action
 * panel shows the matching icon, and a tap acts on what is selected. Since the selection changes
 * only in a step, the order of aims, steps and taps matters throughout. The last two tests need no
 * scene: they check the counting of items and book pages on a bare GameManager.
 */
#include "engine/console/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Label.h"
#include "game/player/ActionConsoleCommands.h"
#include "game/player/InteractableFields.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerActionSystem.h"
#include "game/player/PlayerConsoleCommands.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include "engine/render/OutlineHighlight.h"

using game::PlayerActionConnection;
using game::PlayerActionSystem;

namespace {

// The player's rig and HUD with the action panel, and targets around the player's eye
// (tests/fixtures/scenes/InteractionRoom.json, written by tools/scenes/actions.py).
class InteractionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) /
                                                    "scenes" / "InteractionRoom.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        // The console is the fixture's own object, so the aim, look and tap lines that run() sends
        // depend on these registrations.
        game::registerPlayerCommands(console_);
        game::registerActionCommands(console_);
        step(10); // settle on the floor
    }
    // A failed command marks the test as failed but does not end it. Without a reply the result is
    // an empty Json, so callers need no null check.
    engine::Json run(const std::string& line) {
        auto reply = console_.run(line);
        EXPECT_TRUE(reply && reply->ok) << line << ": " << (reply ? reply->error : "no reply");
        return reply ? reply->value : engine::Json();
    }
    void aim(const std::string& path) {
        // The path is quoted because object names contain spaces.
        run("aim \"" + path + "\"");
        step(); // one physics step casts the rays
    }
    PlayerActionConnection& panel() { return *find(kPanel)->getComponent<PlayerActionConnection>(); }
    game::GameManager& manager() { return *find("Game Manager")->getComponent<game::GameManager>(); }
    // Asks for the whole hierarchy, so a hidden parent counts as hidden too. shownIcons() looks at
    // each icon's own flag instead and can name an icon while the panel is hidden.
    bool panelShown() { return find(kPanel)->activeInHierarchy(); }
    // Joins the active icons in this fixed order. Comparing the result with a single name
    // therefore also proves that the other icons are off.
    std::string shownIcons() {
        std::string out;
        for (const char* icon : {"Hand Icon", "Door Icon", "Light Switch Icon", "Wardrobe Icon", "Bed Icon",
                                 "Heal Icon", "Curtain Icon"})
            if (find(std::string(kPanel) + "/" + icon)->activeSelf())
                out += std::string(out.empty() ? "" : ",") + icon;
        return out;
    }

    static constexpr const char* kPanel = "HUD/Player Action/Action Panel";
    engine::Console console_;
};

TEST_F(InteractionTest, SelectsATaggedObjectWithinReachOnly) {
    EXPECT_FALSE(panelShown()) << "hidden at start, facing nothing within reach";

    aim("Room/Door 2.3");
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(shownIcons(), "Door Icon");
    EXPECT_EQ(PlayerActionSystem::MyDoor.get(), find("Room/Door 2.3"));
    // The selection is held twice, in the system's static field and in the panel, and both must be
    // set and cleared together.
    EXPECT_EQ(panel().MyDoor.get(), find("Room/Door 2.3"));

    aim("Room/Door 2.5");
    EXPECT_FALSE(panelShown()) << "2.5 units is out of reach";
    EXPECT_EQ(PlayerActionSystem::MyDoor.get(), nullptr);
    EXPECT_EQ(panel().MyDoor.get(), nullptr);

    aim("Room/Heal Bottle");
    EXPECT_EQ(shownIcons(), "Heal Icon");
    aim("Room/Portal Eyes Spell 1");
    EXPECT_EQ(shownIcons(), "Heal Icon") << "straight from one to another keeps the first selection";
    // Aiming at something out of reach clears the selection. Without this stop in between, the
    // spell would still show the Heal Icon, as it did just above.
    aim("Room/Door 2.5");
    aim("Room/Portal Eyes Spell 1");
    EXPECT_EQ(shownIcons(), "Hand Icon");
}

TEST_F(InteractionTest, ThePickupUnderTheCrosshairIsOutlinedUntilTheAimLeavesIt) {
    auto outlined = [this](const char* path) {
        return find(std::string("Room/") + path)->getComponent<engine::OutlineHighlight>()->highlighted();
    };
    EXPECT_FALSE(outlined("Portal Eyes Spell 1"));
    aim("Room/Portal Eyes Spell 1");
    step(); // the highlight follows the aim in the frame step
    EXPECT_TRUE(outlined("Portal Eyes Spell 1"));
    EXPECT_FALSE(outlined("Heal Bottle"));
    aim("Room/Door 2.5"); // out of reach: nothing selected
    step();
    EXPECT_FALSE(outlined("Portal Eyes Spell 1"));
    aim("Room/Heal Bottle");
    step();
    EXPECT_TRUE(outlined("Heal Bottle"));
    EXPECT_FALSE(outlined("Portal Eyes Spell 1"));
}

TEST_F(InteractionTest, ADoorRightAfterAListedItemWaitsForTheClearingStep) {
    aim("Room/Portal Eyes Spell 1");
    // The one step inside aim() is spent on clearing the item's selection; only the next step
    // selects the door.
    aim("Room/Door 2.3");
    EXPECT_FALSE(panelShown()) << "the item's selection blocks the door; the step clears the panel";
    step();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(shownIcons(), "Door Icon");
}

TEST_F(InteractionTest, AimRaysPassThroughTriggerVolumes) {
    // A trigger tagged "Door" stands between the eye and a listed item.
    aim("Room/Jar Box");
    // The trigger is nearer and tagged as a door, so a ray that stopped at it would have filled
    // MyDoor instead of the item's field.
    EXPECT_EQ(PlayerActionSystem::MyDoor.get(), nullptr);
    EXPECT_EQ(PlayerActionSystem::MyBookOfCursesTool.get(), find("Room/Jar Box"));
    EXPECT_EQ(shownIcons(), "Hand Icon");
}

TEST_F(InteractionTest, LookingAtTheMaidSetsTheSensorUntilTheAimMeetsNothing) {
    aim("Room/Maid");
    EXPECT_TRUE(PlayerActionSystem::MaidCameraSensor);
    aim("Room/Door 2.5"); // another object within 7 units leaves the flag
    EXPECT_TRUE(PlayerActionSystem::MaidCameraSensor);
    // Being out of reach is not enough to clear the flag, since the ray still hits something; it
    // takes a ray without any hit. Unlike aim(), look brings no step of its own.
    run("look 0 -80"); // the open sky
    step();
    EXPECT_FALSE(PlayerActionSystem::MaidCameraSensor);
}

TEST_F(InteractionTest, HealingTopsUpHealthAndConsumesTheItem) {
    aim("Room/Heal Bottle");
    game::PlayerManager::PlayerHealth = 80.0f;
    run("tap action");
    // The tap adds the full 50 at once, 80 + 50 = 130, so health can stand above its limit of 100
    // until the next frame clamps it.
    EXPECT_FLOAT_EQ(game::PlayerManager::PlayerHealth, 130.0f);
    step();
    EXPECT_FLOAT_EQ(game::PlayerManager::PlayerHealth, 100.0f) << "clamped on the next frame";
    EXPECT_EQ(find("Room/Heal Bottle"), nullptr);
    EXPECT_TRUE(find("HUD/Action Sounds/Healing")->getComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(InteractionTest, PickingUpAListedItemCountsItAndRefreshesTheBook) {
    aim("Room/Portal Eyes Spell 1");
    run("tap action");
    EXPECT_TRUE(manager().PortalEyesSpell_Received);
    EXPECT_FALSE(panelShown()) << "the pick-up hides the panel";
    EXPECT_TRUE(find("HUD/Book Button/Badge")->activeSelf()) << "refreshed: one page can be activated";
    EXPECT_EQ(find("HUD/Book Button/Badge/Count")->getComponent<engine::Label>()->text(), "1");
    // The counters, the panel and the badge change within the tap, while the item's removal is
    // checked a step later.
    step();
    EXPECT_EQ(find("Room/Portal Eyes Spell 1"), nullptr);

    // A name holding several words counts for each.
    aim("Room/Jar Box");
    // This item can be aimed at directly because the pick-up has already ended the earlier
    // selection; otherwise the first item would have blocked it.
    run("tap action");
    EXPECT_TRUE(manager().Jar_Received);
    EXPECT_TRUE(manager().Box_Received);
}

TEST_F(InteractionTest, TappingADoorRequestsAToggleWithTheSoundOfItsStateBeforeTheMove) {
    aim("Room/Door 2.3");
    run("tap action");
    // The sound is chosen at the tap from the door's state at that moment. The door is not yet
    // open, so the Close Door source plays although the door is about to open.
    auto& closeSound = *find("HUD/Action Sounds/Close Door")->getComponent<engine::AudioSource>();
    EXPECT_TRUE(closeSound.IsPlaying()) << "the door was not open when tapped";
    EXPECT_EQ(panel().MyDoor.get(), nullptr);
    step();
    // The field is read by component and field name, and the result is optional: a missing field
    // would fail the comparison just as a false one does.
    engine::Component* door = game::InteractableFields::find(find("Room/Door 2.3"), "Door_Interaction");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(game::InteractableFields::readBool(door, "open"), std::optional<bool>(true))
        << "the door took the request";
}

TEST(ItemNames, EveryContainedWordCounts) {
    struct Case {
        const char* name;
        std::int32_t bigWhite, miniWhite, black, paintings;
        bool jar, box;
    };
    // The match is by contained words, and numbers in a name are not amounts: "Mini White Candle
    // (2)" adds one candle and "Painting 7" adds one painting. "Jar in a Box" sets both flags, and
    // a name without a known word changes nothing.
    for (const Case& c :
         {Case{"Big White Candle 3", 1, 0, 0, 0, false, false},
          Case{"Mini White Candle (2)", 0, 1, 0, 0, false, false},
          Case{"Jar in a Box", 0, 0, 0, 0, true, true},
          Case{"The Gate of Curses Painting 7", 0, 0, 0, 1, false, false},
          Case{"Black Candle", 0, 0, 1, 0, false, false}, Case{"Lamp", 0, 0, 0, 0, false, false}}) {
        // A new manager for each case keeps the counts from adding up across names.
        game::GameManager m;
        PlayerActionConnection::ApplyItemName(m, c.name);
        EXPECT_EQ(m.BigWhiteCandle_Received, c.bigWhite) << c.name;
        EXPECT_EQ(m.MiniWhiteCandle_Received, c.miniWhite) << c.name;
        EXPECT_EQ(m.BlackCandle_Received, c.black) << c.name;
        EXPECT_EQ(m.TheGateOfCursesPaintings_Received, c.paintings) << c.name;
        EXPECT_EQ(m.Jar_Received, c.jar) << c.name;
        EXPECT_EQ(m.Box_Received, c.box) << c.name;
    }
}

TEST(BookBadge, CountsOnlyCompletePagesThatAreNotUsed) {
    game::GameManager m;
    m.VoodooDoll_Received = 1;
    // Together with the doll these fill the page except for its candles, so the number of mini
    // white candles alone decides: two leave it incomplete, three complete it.
    m.Box_Received = m.Mirror_Received = m.Matches_Received = true;
    m.MiniWhiteCandle_Received = 2;
    EXPECT_EQ(m.ActivatablePageCount(), 0) << "page 7 needs three mini white candles";
    m.MiniWhiteCandle_Received = 3;
    EXPECT_EQ(m.ActivatablePageCount(), 1);
    // Using the page takes it out of the count although its items are still held, and the watch
    // spell completes another: 1 - 1 + 1 = 1.
    m.VoodooCurseBreakerUsed = true;
    m.WatchSpell_Received = true;
    EXPECT_EQ(m.ActivatablePageCount(), 1) << "a used page no longer counts";
    // The paintings with one black and one big white candle complete one more page beside the
    // watch spell's, which makes 2.
    m.TheGateOfCursesPaintings_Received = 8;
    m.BlackCandle_Received = m.BigWhiteCandle_Received = 1;
    EXPECT_EQ(m.ActivatablePageCount(), 2);
}

} // namespace
