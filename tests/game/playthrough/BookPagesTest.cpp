/*
 * Checks what the curse book shows and does for each page, using a hand-built manager instead of
 * the real level. A test sets the received flags and counters, calls show() to pick the page and
 * refresh, and compares the checklist text, the two page buttons and the badge.
 * BookOfCursesActivatePage then spends the materials and starts the page's tool, which a probe on
 * the tool object records. The current page, the tool-in-use flag and the refresh request are
 * static, so they are shared beyond the manager built for a test.
 */
#include "game/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"
#include "game/frontend/HintManager.h"
#include "game/interactables/Door_Interaction.h"
#include "game/playthrough/BookOfCursesSystem.h"
#include "game/playthrough/GameManager.h"
#include "game/world/AreaCollisionAlertSystem.h"

using game::GameManager;

namespace game_test {

// Stands in for the eight tools of the book's pages: counts each start operation.
class ToolProbe : public engine::Behaviour {
    MM_COMPONENT(ToolProbe, engine::Behaviour)

public:
    // Tests compare this with 0 or 1 to tell a refused activation from a started one, and a
    // repeated start would show as 2.
    int starts = 0;
    void Start() { ++starts; }
};

// Registration and the reflect body below make the probe reachable by operation name, which is how
// the manager starts a tool without knowing its type.
MM_REGISTER_TYPE(ToolProbe)
void ToolProbe::reflect(engine::TypeBuilder<ToolProbe>& t) {
    t.field("starts", &ToolProbe::starts);
    // Each named start operation is bound to the same counter, so a probe can stand on any page's
    // tool. The count therefore tells that a tool was started, not by which name. Empty entries in
    // the table are skipped, so no operation is registered without a name.
    for (const char* op : GameManager::kToolStart)
        if (*op) t.op(op, &ToolProbe::Start);
}

} // namespace game_test

namespace {

using game_test::ToolProbe;

// A game manager with every checklist label, the page buttons, a badge, the red door, the five
// areas and the eight tools (inactive, each with a probe), in a scene that is not "Game", so
// nothing is placed.
class BookPagesTest : public GameFixture {
protected:
    // The manager works through direct references, so they must be filled before the step at the
    // end lets it start. Because starting clears what was collected, a test has to set its
    // received flags after SetUp, or they would be lost.
    void SetUp() override {
        GameFixture::SetUp();
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Book"));
        scene = &s;
        gm = s.createObject("Game Manager")->addComponent<GameManager>();
        gm->BookOfCursesButton = s.createObject("Book Button");
        gm->BookOfCursesNotification = s.createObject("Badge");
        gm->BookOfCursesTextNotification = labelNamed("Badge Count");
        gm->ActivatePage = s.createObject("Activate");
        gm->UsedPage = s.createObject("Used");
        // Iterating over addresses lets the assignment write into the manager's own fields; a list
        // of copies would leave them unset. The labels can share one name because the manager
        // reaches them by reference and not by looking them up.
        for (GameManager::LabelRef* l :
             {&gm->PortalEyesSpell_Materials, &gm->GhostPoison_Materials, &gm->CrossShieldSpell_Materials,
              &gm->WatchSpell_Materials, &gm->HealthPoison_Materials, &gm->VoodooWhisperCurse_Material_VoodooDoll,
              &gm->VoodooWhisperCurse_Material_Jar, &gm->VoodooWhisperCurse_Material_Needle,
              &gm->VoodooWhisperCurse_Material_BlackCandle, &gm->VoodooWhisperCurse_Material_Fire,
              &gm->VoodooCurseBreaker_Material_VoodooDoll, &gm->VoodooCurseBreaker_Material_Box,
              &gm->VoodooCurseBreaker_Material_Mirror, &gm->VoodooCurseBreaker_Material_MiniWhiteCandle,
              &gm->VoodooCurseBreaker_Material_Fire, &gm->TheGateofCurses_Material_GateofCursesPainting,
              &gm->TheGateofCurses_Material_BlackCandle, &gm->TheGateofCurses_Material_WhiteCandle,
              &gm->TheGateofCurses_Material_Fire})
            *l = labelNamed("line");
        gm->RedDoor = s.createObject("Red Door")->addComponent<game::Door_Interaction>();
        gm->RedDoorArea = area("Red Door Area");
        gm->RedDoorEvilsArea1 = area("Evils 1");
        gm->RedDoorEvilsArea2 = area("Evils 2");
        gm->RedDoorEvilsArea3 = area("Evils 3");
        gm->RedDoorEvilsArea4 = area("Evils 4");
        // Nine slots let the page number serve directly as the index: slot 0 stays empty and pages
        // 1 to 8 have their tools.
        gm->PlayerTools.resize(9);
        for (int p = 1; p <= 8; ++p) {
            engine::GameObject* tool = s.createObject("Tool " + std::to_string(p));
            tool->addComponent<ToolProbe>();
            // Starting inactive makes activation visible, since a started tool must afterwards
            // report itself active.
            tool->setActive(false);
            gm->PlayerTools[static_cast<std::size_t>(p)] = tool;
        }
        step(); // the manager starts: what was collected is cleared
    }

    engine::Label* labelNamed(const std::string& name) {
        return scene->createObject(name)->addComponent<engine::Label>();
    }
    // Nothing moves in this scene, so tests write the area's Alert flag themselves to say whether
    // something is inside.
    game::AreaCollisionAlertSystem* area(const char* name) {
        return scene->createObject(name)->addComponent<game::AreaCollisionAlertSystem>();
    }
    // The page must be set before the refresh, which reads it to choose the buttons. The refresh
    // also rewrites the checklists and recounts the badge from the flags, so a changed flag shows
    // up here only after another call.
    void show(int page) {
        game::BookOfCursesSystem::currentPage = page;
        gm->BookOfCursesRefresh();
    }
    static std::string text(const GameManager::LabelRef& l) { return l.get()->text(); }
    bool activateShown() const { return gm->ActivatePage.get()->activeSelf(); }
    bool usedShown() const { return gm->UsedPage.get()->activeSelf(); }
    // Joins visibility and number into one string so that a single comparison covers both. The
    // number is read even while the badge is hidden, which is how results such as "hidden -1" can
    // be seen.
    std::string badge() const {
        return (gm->BookOfCursesNotification.get()->activeSelf() ? "shown " : "hidden ") +
               gm->BookOfCursesTextNotification.get()->text();
    }
    engine::GameObject* tool(int p) { return gm->PlayerTools[static_cast<std::size_t>(p)].get(); }
    int starts(int p) { return tool(p)->getComponent<ToolProbe>()->starts; }
    // Exactly what page 8 asks for, with nothing to spare, so after a successful activation the
    // counters should read zero.
    void gateMaterials() {
        gm->TheGateOfCursesPaintings_Received = 8;
        gm->BlackCandle_Received = 1;
        gm->BigWhiteCandle_Received = 1;
        gm->Matches_Received = true;
    }

    // Neither pointer owns anything: the scene was handed to the SceneManager and the manager
    // component lives on an object in that scene.
    engine::Scene* scene = nullptr;
    GameManager* gm = nullptr;
};

// Follows one page through its whole life: ready, activated, used. Activation clears the received
// flag and sets the used flag, and a used page needs nothing more, so its line goes from 1/1 to
// 0/0.
TEST_F(BookPagesTest, PageOneWithThePortalEyesHeldReadsOneOfOneAndActivationStartsTheSpell) {
    gm->PortalEyesSpell_Received = true;
    show(1);
    EXPECT_EQ(text(gm->PortalEyesSpell_Materials), "Materials needed:\n\n- Portal Eyes Spell object. 1/1");
    EXPECT_TRUE(activateShown());
    EXPECT_FALSE(usedShown());
    EXPECT_EQ(badge(), "shown 1");

    // The badge starts at 1 because one page is ready. Activation lowers it twice, 1 - 1 - 1 = -1,
    // and it stays that way until the next refresh counts again.
    gm->BookOfCursesActivatePage();
    EXPECT_EQ(starts(1), 1);
    EXPECT_TRUE(tool(1)->activeSelf());
    EXPECT_FALSE(gm->PortalEyesSpell_Received);
    EXPECT_TRUE(gm->PortalEyesSpellUsed);
    EXPECT_EQ(text(gm->PortalEyesSpell_Materials), "Materials needed:\n\n- Portal Eyes Spell object. 0/0");
    EXPECT_FALSE(activateShown());
    EXPECT_TRUE(usedShown());
    EXPECT_EQ(badge(), "hidden -1") << "the page's step and the final step each take one off";

    show(1); // a used page keeps its mark; the next refresh recounts from the flags
    EXPECT_FALSE(activateShown());
    EXPECT_TRUE(usedShown());
    EXPECT_EQ(badge(), "hidden 0");
}

TEST_F(BookPagesTest, SingleMaterialPagesReadZeroOfOneWithoutTheirItem) {
    // Pairs a page number with a pointer to the label member it fills, so one loop can cover four
    // pages that differ only in label and item name. The items array below must stay in the same
    // order.
    const std::pair<int, GameManager::LabelRef GameManager::*> pages[] = {
        {2, &GameManager::GhostPoison_Materials}, {3, &GameManager::CrossShieldSpell_Materials},
        {4, &GameManager::WatchSpell_Materials}, {5, &GameManager::HealthPoison_Materials}};
    const char* items[] = {"Ghost Poison Bottle", "Cross Shield Spell object", "Watch Spell object",
                           "Health Poison object"};
    for (std::size_t i = 0; i < 4; ++i) {
        show(pages[i].first);
        // The member pointer is picked from the table first and then applied to the manager,
        // giving that page's own label.
        EXPECT_EQ(text(gm->*pages[i].second), std::string("Materials needed:\n\n- ") + items[i] + ". 0/1");
        EXPECT_FALSE(activateShown()) << "page " << pages[i].first;
    }
}

// The other materials are complete, so the candles alone decide. With 2 of 3 the page offers no
// activation and does not count towards the badge; the third candle changes both.
TEST_F(BookPagesTest, CurseBreakerCountsMiniCandlesOutOfThree) {
    gm->VoodooDoll_Received = 1;
    gm->Box_Received = gm->Mirror_Received = gm->Matches_Received = true;
    gm->MiniWhiteCandle_Received = 2;
    show(7);
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_MiniWhiteCandle), "Mini White Candle 2/3");
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_VoodooDoll), "Voodoo Doll 1/1");
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_Box), "Box 1/1");
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_Fire), "Fire 1/1");
    EXPECT_FALSE(activateShown());
    EXPECT_EQ(badge(), "hidden 0");

    gm->MiniWhiteCandle_Received = 3;
    show(7);
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_MiniWhiteCandle), "Mini White Candle 3/3");
    EXPECT_TRUE(activateShown());
    EXPECT_EQ(badge(), "shown 1");
}

// Pages 6 and 7 both need the doll, and with one in hand each counts as ready by itself, hence a
// badge of 2. Spending it on page 6 makes page 7 unready again, so readiness has to be worked out
// from what is held now and not remembered.
TEST_F(BookPagesTest, TheWhisperCurseUsesUpTheOnlyDollSoTheBreakerWaitsForAnother) {
    gm->VoodooDoll_Received = 1;
    gm->Jar_Received = gm->Needle_Received = gm->Matches_Received = true;
    gm->BlackCandle_Received = 1;
    gm->Box_Received = gm->Mirror_Received = true;
    gm->MiniWhiteCandle_Received = 3;
    show(6);
    ASSERT_TRUE(activateShown());
    EXPECT_EQ(badge(), "shown 2");
    // Afterwards the badge reads 2 - 1 - 1 = 0, the same double step as on page 1. The spent
    // materials show 0/0, while the kept matches show 1/0: one held, none needed.
    gm->BookOfCursesActivatePage();
    EXPECT_EQ(starts(6), 1);
    EXPECT_EQ(gm->VoodooDoll_Received, 0);
    EXPECT_EQ(gm->BlackCandle_Received, 0);
    EXPECT_FALSE(gm->Jar_Received);
    EXPECT_EQ(text(gm->VoodooWhisperCurse_Material_VoodooDoll), "Voodoo Doll 0/0");
    EXPECT_EQ(text(gm->VoodooWhisperCurse_Material_Jar), "Jar 0/0");
    EXPECT_EQ(text(gm->VoodooWhisperCurse_Material_Needle), "Needle 0/0");
    EXPECT_EQ(text(gm->VoodooWhisperCurse_Material_Fire), "Fire 1/0") << "the matches are not used up";
    EXPECT_EQ(badge(), "hidden 0");

    // Page 7 has not been used, so it still asks for a doll and reads 0/1 where page 6 reads 0/0.
    // Its box, mirror and candles were not touched, so one new doll is enough to make it ready.
    show(7);
    EXPECT_EQ(text(gm->VoodooCurseBreaker_Material_VoodooDoll), "Voodoo Doll 0/1");
    EXPECT_FALSE(activateShown());
    gm->VoodooDoll_Received = 1;
    show(7);
    EXPECT_TRUE(activateShown());
}

// Having the materials is not enough for page 8. The conditions around the red door are tested
// when the page is activated, not when it is shown, so the activate button stays visible through
// the refusals.
TEST_F(BookPagesTest, TheGatePageIsRefusedUnlessTheRedDoorIsShutThePlayerThereAndTheWatchedAreasEmpty) {
    gateMaterials();
    show(8);
    ASSERT_TRUE(activateShown());
    EXPECT_EQ(text(gm->TheGateofCurses_Material_GateofCursesPainting), "The Gate of Curses Painting 8/8");
    EXPECT_EQ(text(gm->TheGateofCurses_Material_WhiteCandle), "White Candle 1/1");

    struct Case {
        const char* what;
        bool doorOpen, atDoor;
        int evil; // which watched area holds something, 0 none
    };
    // Each case breaks a single condition and keeps the rest satisfied, so a refusal can be put
    // down to that one. They can run in a row on the same materials because a refused attempt
    // spends nothing, which the checks in the loop confirm.
    const Case refused[] = {{"outside the red-door area", false, false, 0},
                            {"the red door open", true, true, 0},
                            {"something in watched area 1", false, true, 1},
                            {"something in watched area 4", false, true, 4}};
    game::AreaCollisionAlertSystem* evils[] = {gm->RedDoorEvilsArea1.get(), gm->RedDoorEvilsArea2.get(),
                                               gm->RedDoorEvilsArea3.get(), gm->RedDoorEvilsArea4.get()};
    for (const Case& c : refused) {
        gm->RedDoor.get()->open = c.doorOpen;
        gm->RedDoorArea.get()->Alert = c.atDoor;
        // Areas are numbered from 1 in the table and from 0 in the array: evil = 4 raises evils[3]
        // alone, and evil = 0 matches no index and clears all four. Writing each flag every time
        // also removes what the previous case left.
        for (int k = 0; k < 4; ++k) evils[k]->Alert = c.evil == k + 1;
        gm->BookOfCursesActivatePage();
        EXPECT_EQ(starts(8), 0) << c.what;
        EXPECT_EQ(gm->TheGateOfCursesPaintings_Received, 8) << c.what;
        EXPECT_EQ(text(gm->TheGateofCurses_Material_GateofCursesPainting), "The Gate of Curses Painting 8/8") << c.what;
        EXPECT_TRUE(activateShown()) << c.what;
        EXPECT_FALSE(gm->TheGateofCursesUsed) << c.what;
    }

    gm->RedDoor.get()->open = false;
    // Locked on purpose: a closed door may be locked and the gate still starts, and the check
    // below can then see that activation unlocked it.
    gm->RedDoor.get()->locked = true;
    gm->RedDoorArea.get()->Alert = true;
    for (auto* e : evils) e->Alert = false;
    gm->BookOfCursesActivatePage();
    EXPECT_EQ(starts(8), 1);
    EXPECT_TRUE(tool(8)->activeSelf());
    EXPECT_EQ(gm->TheGateOfCursesPaintings_Received, 0);
    EXPECT_EQ(gm->BlackCandle_Received, 0);
    EXPECT_EQ(gm->BigWhiteCandle_Received, 0);
    EXPECT_EQ(text(gm->TheGateofCurses_Material_GateofCursesPainting), "The Gate of Curses Painting 0/0");
    EXPECT_EQ(text(gm->TheGateofCurses_Material_Fire), "Fire 1/0");
    EXPECT_FALSE(gm->RedDoor.get()->locked);
    EXPECT_FALSE(gm->BookOfCursesButton.get()->activeSelf()) << "the book button hides once the gate starts";
    EXPECT_TRUE(gm->TheGateofCursesUsed);
    EXPECT_TRUE(usedShown());
}

// A tool in use stops activation before anything happens, so the material, the button and the
// badge all stay as they were. That differs from a page without a spell, where the final step
// still runs and lowers the badge.
TEST_F(BookPagesTest, NothingHappensWhileAToolIsInUseAndTheTitlePageHasNoButtons) {
    gm->GhostPoison_Received = true;
    show(2);
    GameManager::PlayerToolsActive = true;
    gm->BookOfCursesActivatePage();
    EXPECT_EQ(starts(2), 0);
    EXPECT_TRUE(gm->GhostPoison_Received);
    EXPECT_TRUE(activateShown());
    EXPECT_EQ(badge(), "shown 1") << "not even the final step runs";
    // The flag is static and would block the activations in the loop below, so it has to be
    // cleared first.
    GameManager::PlayerToolsActive = false;

    // Page 0 falls on the empty slot of PlayerTools and page 9 lies past its last index, 8, so
    // neither has a tool to start. The ghost poison is still held, which is why the badge stands
    // at 1 before each activation.
    for (int page : {0, 9}) {
        show(page);
        EXPECT_FALSE(activateShown()) << "page " << page;
        EXPECT_FALSE(usedShown()) << "page " << page;
        gm->BookOfCursesActivatePage();
        EXPECT_EQ(badge(), "hidden 0") << "a page without a spell still takes one off: 1 - 1";
        // Refreshing recounts from the flags, so the badge returns to the one ready page.
        show(page);
    }
}

// Covers both ways to a refresh: raising the static request, which the manager picks up and clears
// during the next frame, and calling the refresh directly through show(). Losing the book hides
// the button and sets the hint; getting it back undoes both.
TEST_F(BookPagesTest, WithoutTheBookTheButtonHidesAndTheHintAsksForIt) {
    gm->BookOfCurses_Received = false;
    GameManager::BookOfCursesStatusRefresh = true;
    step();
    EXPECT_FALSE(gm->BookOfCursesButton.get()->activeSelf());
    EXPECT_EQ(game::HintManager::HintValue, GameManager::kFindBookHint);
    EXPECT_FALSE(GameManager::BookOfCursesStatusRefresh);
    gm->BookOfCurses_Received = true;
    show(0);
    EXPECT_TRUE(gm->BookOfCursesButton.get()->activeSelf());
    EXPECT_EQ(game::HintManager::HintValue, "");
}

} // namespace
