/*
 * Runs one round of the game: it resets the collected items, scatters objects over spawn targets,
 * holds the enemies back for a random time and keeps the spell book's pages and badge current.
 * awake clears static flags left by an earlier round; start then resets, places and refreshes, in
 * that order; update drives the starter phase and answers requests made through static flags. The
 * Received and Used fields are the shared state: BookOfCursesRefresh reads them to draw a page,
 * BookOfCursesActivatePage spends them and starts the page's tool.
 */
#include "game/playthrough/GameManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include "game/core/GameDataManager.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/HealthPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/curses/PortalEyesSpellSystem.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/frontend/HintManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/InteractableFields.h"
#include "game/player/MouseLook.h"
#include "game/playthrough/BookOfCursesSystem.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace game {

MM_REGISTER_TYPE(GameManager)
void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
    // The static fields outlive a scene, so each is set afresh for a new round: PlayMode in awake
    // and start, PlayerToolsActive and ResumeRemote in ClearLastGamesFlags,
    // BookOfCursesStatusRefresh in ResetCollectedState and BookOfCurses_CurrentPage by the first
    // refresh.
    t.staticField("PlayMode", &GameManager::PlayMode)
        .staticField("PlayerToolsActive", &GameManager::PlayerToolsActive)
        .staticField("BookOfCursesStatusRefresh", &GameManager::BookOfCursesStatusRefresh)
        .staticField("BookOfCurses_CurrentPage", &GameManager::BookOfCurses_CurrentPage)
        .staticField("ResumeRemote", &GameManager::ResumeRemote)
        .field("FirstRun", &GameManager::FirstRun)
        .field("Tutorial", &GameManager::Tutorial)
        .field("MyLevelName", &GameManager::MyLevelName)
        .field("StarterFinish", &GameManager::StarterFinish)
        .field("StarterTimer", &GameManager::StarterTimer)
        .field("StarterTimerRandom", &GameManager::StarterTimerRandom)
        .field("StarterDoor", &GameManager::StarterDoor)
        .field("NormalDoor", &GameManager::NormalDoor)
        .field("MyMiad", &GameManager::MyMiad)
        .field("MyLoli", &GameManager::MyLoli)
        .field("MyKotil", &GameManager::MyKotil)
        .field("MergedBodies", &GameManager::MergedBodies)
        .field("BookOfCursesButton", &GameManager::BookOfCursesButton)
        .field("BookOfCurses_Received", &GameManager::BookOfCurses_Received)
        .field("TheGateOfCurses_Received", &GameManager::TheGateOfCurses_Received)
        .field("TheGateOfCurses", &GameManager::TheGateOfCurses)
        .field("VoodooWhisperCurse_Received", &GameManager::VoodooWhisperCurse_Received)
        .field("VoodooWhisperCurse", &GameManager::VoodooWhisperCurse)
        .field("VoodooCurseBreaker_Received", &GameManager::VoodooCurseBreaker_Received)
        .field("VoodooCurseBreaker", &GameManager::VoodooCurseBreaker)
        .field("PortalEyesSpell_Received", &GameManager::PortalEyesSpell_Received)
        .field("PortalEyesSpell", &GameManager::PortalEyesSpell)
        .field("GhostPoison_Received", &GameManager::GhostPoison_Received)
        .field("GhostPoison", &GameManager::GhostPoison)
        .field("CrossShieldSpell_Received", &GameManager::CrossShieldSpell_Received)
        .field("CrossShieldSpell", &GameManager::CrossShieldSpell)
        .field("WatchSpell_Received", &GameManager::WatchSpell_Received)
        .field("WatchSpell", &GameManager::WatchSpell)
        .field("HealthPoison_Received", &GameManager::HealthPoison_Received)
        .field("HealthPoison", &GameManager::HealthPoison)
        .field("Matches_Received", &GameManager::Matches_Received)
        .field("Matches", &GameManager::Matches)
        .field("BlackCandle_Received", &GameManager::BlackCandle_Received)
        .field("BlackCandle", &GameManager::BlackCandle)
        .field("BigWhiteCandle_Received", &GameManager::BigWhiteCandle_Received)
        .field("BigWhiteCandle", &GameManager::BigWhiteCandle)
        .field("MiniWhiteCandle_Received", &GameManager::MiniWhiteCandle_Received)
        .field("MiniWhiteCandle", &GameManager::MiniWhiteCandle)
        .field("Box_Received", &GameManager::Box_Received)
        .field("Box", &GameManager::Box)
        .field("Jar_Received", &GameManager::Jar_Received)
        .field("Jar", &GameManager::Jar)
        .field("VoodooDoll_Received", &GameManager::VoodooDoll_Received)
        .field("VoodooDoll", &GameManager::VoodooDoll)
        .field("Mirror_Received", &GameManager::Mirror_Received)
        .field("Mirror", &GameManager::Mirror)
        .field("Needle_Received", &GameManager::Needle_Received)
        .field("Needle", &GameManager::Needle)
        .field("TheGateOfCursesPaintings_Received", &GameManager::TheGateOfCursesPaintings_Received)
        .field("GateOfCursesPaintings", &GameManager::GateOfCursesPaintings)
        .field("TheGateOfCurses_Object", &GameManager::TheGateOfCurses_Object)
        .field("GateOfCursesPaintingsRandomInt", &GameManager::GateOfCursesPaintingsRandomInt)
        .field("GateOfCursesPaintingsRandom", &GameManager::GateOfCursesPaintingsRandom)
        .field("BlueSafeBoxController", &GameManager::BlueSafeBoxController)
        .field("BlueSafeBoxPassword", &GameManager::BlueSafeBoxPassword)
        .field("BlueSafeBoxPasswordText", &GameManager::BlueSafeBoxPasswordText)
        .field("GreenSafeBoxController", &GameManager::GreenSafeBoxController)
        .field("GreenSafeBoxPassword", &GameManager::GreenSafeBoxPassword)
        .field("GreenSafeBoxPasswordText", &GameManager::GreenSafeBoxPasswordText)
        .field("BlackSafeBoxController", &GameManager::BlackSafeBoxController)
        .field("BlackSafeBoxPassword", &GameManager::BlackSafeBoxPassword)
        .field("BlackSafeBoxPasswordText", &GameManager::BlackSafeBoxPasswordText)
        .field("RedSafeBoxController", &GameManager::RedSafeBoxController)
        .field("RedSafeBoxPassword", &GameManager::RedSafeBoxPassword)
        .field("RedSafeBoxPasswordText", &GameManager::RedSafeBoxPasswordText)
        .field("HealObjects", &GameManager::HealObjects)
        .field("ObjectSpawnTarget", &GameManager::ObjectSpawnTarget)
        .field("ObjectSpawnTarget_Visible", &GameManager::ObjectSpawnTarget_Visible)
        .field("ObjectSpawnTarget_Safe", &GameManager::ObjectSpawnTarget_Safe)
        .field("ObjectSpawnTarget_HealthPoison", &GameManager::ObjectSpawnTarget_HealthPoison)
        .field("ObjectSpawnTarget_BlueSafeBoxPassword", &GameManager::ObjectSpawnTarget_BlueSafeBoxPassword)
        .field("ObjectSpawnTarget_GreenSafeBoxPassword", &GameManager::ObjectSpawnTarget_GreenSafeBoxPassword)
        .field("ObjectSpawnTarget_BlackSafeBoxPassword", &GameManager::ObjectSpawnTarget_BlackSafeBoxPassword)
        .field("ObjectSpawnTarget_RedSafeBoxPassword", &GameManager::ObjectSpawnTarget_RedSafeBoxPassword)
        .field("PlayerTools", &GameManager::PlayerTools)
        .field("BookOfCursesRender", &GameManager::BookOfCursesRender)
        .field("BookOfCursesNotification", &GameManager::BookOfCursesNotification)
        .field("BookOfCursesTextNotification", &GameManager::BookOfCursesTextNotification)
        .field("BookOfCursesNumberNotification", &GameManager::BookOfCursesNumberNotification)
        .field("ActivatePage", &GameManager::ActivatePage)
        .field("UsedPage", &GameManager::UsedPage)
        .field("PortalEyesSpellUsed", &GameManager::PortalEyesSpellUsed)
        .field("PortalEyesSpell_Materials", &GameManager::PortalEyesSpell_Materials)
        .field("GhostPoisonUsed", &GameManager::GhostPoisonUsed)
        .field("GhostPoison_Materials", &GameManager::GhostPoison_Materials)
        .field("CrossShieldSpellUsed", &GameManager::CrossShieldSpellUsed)
        .field("CrossShieldSpell_Materials", &GameManager::CrossShieldSpell_Materials)
        .field("WatchSpellUsed", &GameManager::WatchSpellUsed)
        .field("WatchSpell_Materials", &GameManager::WatchSpell_Materials)
        .field("HealthPoisonUsed", &GameManager::HealthPoisonUsed)
        .field("HealthPoison_Materials", &GameManager::HealthPoison_Materials)
        .field("VoodooWhisperCurseUsed", &GameManager::VoodooWhisperCurseUsed)
        .field("VoodooWhisperCurse_Material_VoodooDoll", &GameManager::VoodooWhisperCurse_Material_VoodooDoll)
        .field("VoodooWhisperCurse_Material_Jar", &GameManager::VoodooWhisperCurse_Material_Jar)
        .field("VoodooWhisperCurse_Material_Needle", &GameManager::VoodooWhisperCurse_Material_Needle)
        .field("VoodooWhisperCurse_Material_BlackCandle", &GameManager::VoodooWhisperCurse_Material_BlackCandle)
        .field("VoodooWhisperCurse_Material_Fire", &GameManager::VoodooWhisperCurse_Material_Fire)
        .field("VoodooCurseBreakerUsed", &GameManager::VoodooCurseBreakerUsed)
        .field("VoodooCurseBreaker_Material_VoodooDoll", &GameManager::VoodooCurseBreaker_Material_VoodooDoll)
        .field("VoodooCurseBreaker_Material_Box", &GameManager::VoodooCurseBreaker_Material_Box)
        .field("VoodooCurseBreaker_Material_Mirror", &GameManager::VoodooCurseBreaker_Material_Mirror)
        .field("VoodooCurseBreaker_Material_MiniWhiteCandle", &GameManager::VoodooCurseBreaker_Material_MiniWhiteCandle)
        .field("VoodooCurseBreaker_Material_Fire", &GameManager::VoodooCurseBreaker_Material_Fire)
        .field("TheGateofCursesUsed", &GameManager::TheGateofCursesUsed)
        .field("TheGateofCurses_Material_GateofCursesPainting", &GameManager::TheGateofCurses_Material_GateofCursesPainting)
        .field("TheGateofCurses_Material_BlackCandle", &GameManager::TheGateofCurses_Material_BlackCandle)
        .field("TheGateofCurses_Material_WhiteCandle", &GameManager::TheGateofCurses_Material_WhiteCandle)
        .field("TheGateofCurses_Material_Fire", &GameManager::TheGateofCurses_Material_Fire)
        .field("RedDoor", &GameManager::RedDoor)
        .field("RedDoorArea", &GameManager::RedDoorArea)
        .field("RedDoorEvilsArea1", &GameManager::RedDoorEvilsArea1)
        .field("RedDoorEvilsArea2", &GameManager::RedDoorEvilsArea2)
        .field("RedDoorEvilsArea3", &GameManager::RedDoorEvilsArea3)
        .field("RedDoorEvilsArea4", &GameManager::RedDoorEvilsArea4)
        .field("ResumeButton", &GameManager::ResumeButton)
        .field("PauseButton", &GameManager::PauseButton)
        .field("BookOfCursesBackButton", &GameManager::BookOfCursesBackButton)
        .op("GameSetup", &GameManager::GameSetup)
        .op("BookOfCursesRefresh", &GameManager::BookOfCursesRefresh)
        .op("BookOfCursesActivatePage", &GameManager::BookOfCursesActivatePage)
        .op("ActivatablePageCount", &GameManager::ActivatablePageCount);
}

// Counts the pages that could be activated from the item state alone, whatever page is shown, and
// changes nothing, so it can serve as a recount at any time. Pages 1 to 5 need just their own
// item; pages 6 to 8 need a set of materials.
std::int32_t GameManager::ActivatablePageCount() const {
    std::int32_t count = 0;
    for (auto [held, used] :
         {std::pair{PortalEyesSpell_Received, PortalEyesSpellUsed},
          std::pair{GhostPoison_Received, GhostPoisonUsed},
          std::pair{CrossShieldSpell_Received, CrossShieldSpellUsed},
          std::pair{WatchSpell_Received, WatchSpellUsed}, std::pair{HealthPoison_Received, HealthPoisonUsed}})
        if (held && !used) ++count;
    // The two voodoo curses both need a doll; each counts on its own other materials.
    if (VoodooDoll_Received >= 1) {
        // Pages are counted independently although they share items: one doll with both sets of
        // other materials complete adds 2. Once page 6 has taken that doll, the next count drops
        // page 7 as well.
        if (Jar_Received && Needle_Received && BlackCandle_Received >= 1 && Matches_Received &&
            !VoodooWhisperCurseUsed)
            ++count;
        if (Box_Received && Mirror_Received && MiniWhiteCandle_Received >= 3 && Matches_Received &&
            !VoodooCurseBreakerUsed)
            ++count;
    }
    // The door and area conditions of GateConditionsHold are left out, so the gate page counts as
    // soon as its materials are complete, even while it would still refuse to activate.
    if (TheGateOfCursesPaintings_Received >= 8 && BlackCandle_Received >= 1 && BigWhiteCandle_Received >= 1 &&
        Matches_Received && !TheGateofCursesUsed)
        ++count;
    return count;
}

namespace {

std::string L(const char* key) { return LocalizationManager::LocalizationManagerRemote(key); }

// A label that is unset or destroyed is passed over, so the rest of the page is still written.
void write(GameManager::LabelRef& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->setText(text);
}

} // namespace

// Used wins over held: a used spell reads 0/0 whatever held says, otherwise the line ends in 1/1
// or 0/1. The item is inserted as given, so callers translate it first.
std::string GameManager::SingleMaterialLine(const std::string& item, bool held, bool used) {
    return L("Materials needed:") + "\n\n- " + item + (used ? ". 0/0" : held ? ". 1/1" : ". 0/1");
}

std::string GameManager::HeldLine(const std::string& item, bool held) { return item + (held ? " 1/1" : " 0/1"); }

// The count is not capped at the need: five candles for a need of three read 5/3.
std::string GameManager::CountLine(const std::string& item, std::int32_t count, std::int32_t needed) {
    return item + " " + std::to_string(count) + "/" + std::to_string(needed);
}

// Bundles pointers to the members behind one of the pages 1 to 5, so callers read and change the
// manager's own state through them. Any other number falls into the default and yields page 5's
// members, which is why callers check the range first. The last entry is a localization key, not
// finished text.
GameManager::SinglePage GameManager::singlePage(int page) {
    switch (page) {
    case 1: return {&PortalEyesSpell_Received, &PortalEyesSpellUsed, &PortalEyesSpell_Materials, "Portal Eyes Spell object"};
    case 2: return {&GhostPoison_Received, &GhostPoisonUsed, &GhostPoison_Materials, "Ghost Poison Bottle"};
    case 3: return {&CrossShieldSpell_Received, &CrossShieldSpellUsed, &CrossShieldSpell_Materials, "Cross Shield Spell object"};
    case 4: return {&WatchSpell_Received, &WatchSpellUsed, &WatchSpell_Materials, "Watch Spell object"};
    default: return {&HealthPoison_Received, &HealthPoisonUsed, &HealthPoison_Materials, "Health Poison object"};
    }
}

// Button and hint follow the same flag: while the book is not held the button is hidden and the
// hint says to find it, and once it is held the hint becomes empty.
void GameManager::BookButtonAndHint() {
    engine::setActiveIfAlive(BookOfCursesButton, BookOfCurses_Received);
    HintManager::HintValue = BookOfCurses_Received ? std::string() : L(kFindBookHint);
}

// Callers pass at most one true, so the activate button and the used mark do not show together.
void GameManager::ShowActivate(bool activate, bool used) {
    engine::setActiveIfAlive(ActivatePage, activate);
    engine::setActiveIfAlive(UsedPage, used);
}

void GameManager::WriteSinglePage(int page) {
    SinglePage s = singlePage(page);
    write(*s.label, SingleMaterialLine(L(s.item), *s.held, *s.used));
}

// With activated set, the lines describe the page after its materials were spent: the need drops
// to 0 and the counts are printed as they stand, so the caller must subtract first. With two dolls
// at the start, the doll line goes from 2/1 to 1/0.
void GameManager::WriteVoodooWhisperLines(bool activated) {
    const std::int32_t need = activated ? 0 : 1;
    write(VoodooWhisperCurse_Material_VoodooDoll, CountLine(L("Voodoo Doll"), VoodooDoll_Received, need));
    write(VoodooWhisperCurse_Material_BlackCandle, CountLine(L("Black Candle"), BlackCandle_Received, need));
    write(VoodooWhisperCurse_Material_Jar, activated ? L("Jar") + " 0/0" : HeldLine(L("Jar"), Jar_Received));
    write(VoodooWhisperCurse_Material_Needle, activated ? L("Needle") + " 0/0" : HeldLine(L("Needle"), Needle_Received));
    // The matches are not used up.
    write(VoodooWhisperCurse_Material_Fire, activated ? L("Fire") + " 1/0" : HeldLine(L("Fire"), Matches_Received));
}

// The candle need is three here: four mini candles read 4/3 before activation and, once three are
// spent, 1/0 after it.
void GameManager::WriteCurseBreakerLines(bool activated) {
    write(VoodooCurseBreaker_Material_VoodooDoll, CountLine(L("Voodoo Doll"), VoodooDoll_Received, activated ? 0 : 1));
    write(VoodooCurseBreaker_Material_MiniWhiteCandle,
          CountLine(L("Mini White Candle"), MiniWhiteCandle_Received, activated ? 0 : 3));
    write(VoodooCurseBreaker_Material_Box, activated ? L("Box") + " 0/0" : HeldLine(L("Box"), Box_Received));
    write(VoodooCurseBreaker_Material_Mirror, activated ? L("Mirror") + " 0/0" : HeldLine(L("Mirror"), Mirror_Received));
    write(VoodooCurseBreaker_Material_Fire, activated ? L("Fire") + " 1/0" : HeldLine(L("Fire"), Matches_Received));
}

// The white candle line counts BigWhiteCandle_Received; the mini candles of page 7 do not help
// here.
void GameManager::WriteGateLines(bool activated) {
    write(TheGateofCurses_Material_GateofCursesPainting,
          CountLine(L("The Gate of Curses Painting"), TheGateOfCursesPaintings_Received, activated ? 0 : 8));
    write(TheGateofCurses_Material_BlackCandle, CountLine(L("Black Candle"), BlackCandle_Received, activated ? 0 : 1));
    write(TheGateofCurses_Material_WhiteCandle, CountLine(L("White Candle"), BigWhiteCandle_Received, activated ? 0 : 1));
    write(TheGateofCurses_Material_Fire, activated ? L("Fire") + " 1/0" : HeldLine(L("Fire"), Matches_Received));
}

// Redraws the current page and the badge from the item state and spends nothing, so it can be
// repeated after any change. Pages 1 to 5 hang on one item and pages 6 to 8 on several; any other
// number, 0 included, hides both the activate button and the used mark.
void GameManager::BookOfCursesRefresh() {
    BookOfCursesNumberNotification = 0;
    // Taken from the viewer, so that the page BookOfCursesActivatePage later acts on is the one
    // being shown.
    BookOfCurses_CurrentPage = BookOfCursesSystem::currentPage;
    BookButtonAndHint();

    const int p = BookOfCurses_CurrentPage;
    if (p >= 1 && p <= 5) {
        SinglePage s = singlePage(p);
        if (*s.used) {
            // A used page keeps the text its labels last received; only the button and the mark
            // are set.
            ShowActivate(false, true);
        } else {
            WriteSinglePage(p);
            ShowActivate(*s.held, false);
        }
    } else if (p >= 6 && p <= 8) {
        const bool used = p == 6 ? VoodooWhisperCurseUsed : p == 7 ? VoodooCurseBreakerUsed : TheGateofCursesUsed;
        if (used) {
            ShowActivate(false, true);
        } else {
            bool ready = false;
            if (p == 6) {
                WriteVoodooWhisperLines(false);
                // The readiness tests of pages 6 to 8 repeat the thresholds in
                // ActivatablePageCount. Change both together, or the badge would announce a page
                // whose button stays hidden, or miss one that is ready.
                ready = VoodooDoll_Received >= 1 && Jar_Received && Needle_Received && BlackCandle_Received >= 1 &&
                        Matches_Received;
            } else if (p == 7) {
                WriteCurseBreakerLines(false);
                ready = VoodooDoll_Received >= 1 && Box_Received && Mirror_Received && MiniWhiteCandle_Received >= 3 &&
                        Matches_Received;
            } else {
                WriteGateLines(false);
                ready = TheGateOfCursesPaintings_Received >= 8 && BlackCandle_Received >= 1 &&
                        BigWhiteCandle_Received >= 1 && Matches_Received;
            }
            ShowActivate(ready, false);
        }
    } else {
        ShowActivate(false, false);
    }

    // Covers the whole book and not just the page on screen, so the badge also tells of pages
    // waiting elsewhere.
    BookOfCursesNumberNotification = ActivatablePageCount();
    if (engine::GameObject* badge = BookOfCursesNotification.get())
        badge->setActive(BookOfCursesNumberNotification > 0);
    if (engine::Label* text = BookOfCursesTextNotification.get())
        text->setText(std::to_string(BookOfCursesNumberNotification));
}

// The page number is also the index into PlayerTools, kToolStart and warnedTool_, so slot 3
// belongs to page 3. A list too short for the page is treated like an unset slot. warnedTool_
// limits the log to one warning per page.
void GameManager::StartTool(int page) {
    engine::GameObject* tool =
        static_cast<std::size_t>(page) < PlayerTools.size() ? PlayerTools[static_cast<std::size_t>(page)].get() : nullptr;
    if (!tool) {
        if (!warnedTool_[page])
            engine::Log::warning("GameManager: PlayerTools[" + std::to_string(page) + "] is not set; page " +
                                 std::to_string(page) + " starts no tool");
        warnedTool_[page] = true;
        return;
    }
    bool called = false;
    // Looks for the operation by name in each component's type and calls it on the first that has
    // it. The search ends there even if the call returns false, in which case the warning below
    // follows.
    for (const auto& c : tool->components())
        if (c->type().findOp(kToolStart[page])) {
            called = c->callOperation(kToolStart[page]);
            break;
        }
    if (!called && !warnedTool_[page]) {
        engine::Log::warning("GameManager: no behaviour on '" + tool->path() + "' has the operation " +
                             kToolStart[page] + "; the tool is only shown");
        warnedTool_[page] = true;
    }
    // The start operation runs before the object is switched on, so what it sets is in place by
    // then. A failed or missing operation does not keep the tool from being shown.
    tool->setActive(true);
}

// Page 8 needs the red door not open, RedDoorArea on alert and none of the four evil areas on
// alert. Unset objects count differently: a missing door or evil area does not block, while a
// missing RedDoorArea does.
bool GameManager::GateConditionsHold() const {
    const Door_Interaction* door = RedDoor.get();
    if (door && door->open) return false;
    const AreaCollisionAlertSystem* area = RedDoorArea.get();
    if (!area || !area->Alert) return false;
    for (const auto* evil : {&RedDoorEvilsArea1, &RedDoorEvilsArea2, &RedDoorEvilsArea3, &RedDoorEvilsArea4})
        if (const AreaCollisionAlertSystem* a = evil->get(); a && a->Alert) return false;
    return true;
}

// Spends the current page's materials, starts its tool and marks the page used. For pages 1 to 7
// nothing tests the materials again, so a call must follow a refresh that found the page ready and
// showed the activate button.
void GameManager::BookOfCursesActivatePage() {
    // While a tool is active the press is ignored before anything is spent.
    if (PlayerToolsActive) return;
    const int p = BookOfCurses_CurrentPage;
    if (p >= 1 && p <= 5) {
        SinglePage s = singlePage(p);
        *s.held = false;
        StartTool(p);
        // Written with used set, so the label ends on 0/0. This is the last chance to do so,
        // because BookOfCursesRefresh no longer rewrites the text of a used page.
        write(*s.label, SingleMaterialLine(L(s.item), false, true));
        ShowActivate(false, true);
        *s.used = true;
        --BookOfCursesNumberNotification;
    } else if (p == 6) {
        Jar_Received = false;
        --VoodooDoll_Received;
        --BlackCandle_Received;
        WriteVoodooWhisperLines(true);
        StartTool(6);
        ShowActivate(false, true);
        VoodooWhisperCurseUsed = true;
        --BookOfCursesNumberNotification;
    } else if (p == 7) {
        Box_Received = false;
        Mirror_Received = false;
        --VoodooDoll_Received;
        MiniWhiteCandle_Received -= 3;
        WriteCurseBreakerLines(true);
        StartTool(7);
        ShowActivate(false, true);
        VoodooCurseBreakerUsed = true;
        --BookOfCursesNumberNotification;
    } else if (p == 8 && GateConditionsHold()) {
        // GateConditionsHold is asked before this point, so a refused gate page keeps its
        // paintings and candles and is not marked used.
        TheGateOfCursesPaintings_Received -= 8;
        --BlackCandle_Received;
        --BigWhiteCandle_Received;
        WriteGateLines(true);
        StartTool(8);
        if (Door_Interaction* door = RedDoor.get()) {
            door->open = false;
            door->locked = false;
        }
        ShowActivate(false, true);
        TheGateofCursesUsed = true;
        // Stays hidden until the next refresh or status step shows it again.
        engine::setActiveIfAlive(BookOfCursesButton, false);
        --BookOfCursesNumberNotification;
    }
    --BookOfCursesNumberNotification;
    if (engine::GameObject* badge = BookOfCursesNotification.get())
        badge->setActive(BookOfCursesNumberNotification > 0);
    if (engine::Label* text = BookOfCursesTextNotification.get())
        text->setText(std::to_string(BookOfCursesNumberNotification));
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GameManager::awake() {
    // Time scale and volume are engine-wide and start sets both to 0 for a first run, so a round
    // begins by putting them back to 1.
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
    PlayMode = GameDataManager::GetString("Play Mode");
    ClearLastGamesFlags();
}

// Class-level flags live as long as the application: a game left (restart, menu) while a spell
// ran would otherwise refuse every page of the next book or keep the player immune all session.
// The book's page survives on purpose.
void GameManager::ClearLastGamesFlags() {
    PlayerToolsActive = false;
    // Cleared so that a resume requested in the last round does not press the resume button in
    // this round's first update.
    ResumeRemote = false;
    PortalEyesSpellSystem::PortalEyesSpellActive = false;
    GhostPoisonSystem::GhostPoisonActive = false;
    GhostPoisonSystem::GhostPoisonFinish = false;
    CrossShieldSpellSystem::CrossShieldSpellActive = false;
    WatchSpellSystem::WatchSpellActive = false;
    HealthPoisonSystem::HealthPoisonActive = false;
    JohnWakeUpSystem::JohnWakeUpActive = false;
    MouseLook::MaidAttacking = false;
    // A game left while the maid attacked would keep every hiding place shut through the next
    // game's starter time (she clears it only once she is active again).
    MaidSystem::MaidAttacking = false;
}

// Gives the upper end of the random starter time; start uses 5 as the lower end, so Easy draws
// from 5 to 100 and Deadly from 5 to 20. Names must match exactly, and an empty or unknown mode
// gets the same 60 as Normal.
float GameManager::StarterTimeMax(const std::string& playMode) {
    if (playMode == "Easy") return 100.0f;
    if (playMode == "Normal") return 60.0f;
    if (playMode == "Hard") return 40.0f;
    if (playMode == "Deadly") return 20.0f;
    return 60.0f;
}

void GameManager::start() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
    PlayMode = GameDataManager::GetString("Play Mode");

    StarterFinish = false;
    StarterTimer = 0.0f;
    StarterTimerRandom = engine::Random::range(5.0f, StarterTimeMax(PlayMode));

    // Must come before BookOfCursesRefresh, which would otherwise draw the page and the badge from
    // whatever values the fields held when the scene was loaded.
    ResetCollectedState();

    engine::Scene* level = engine::SceneManager::activeScene();
    MyLevelName = level ? level->name() : std::string();
    // In a scene of any other name only the reset above takes place: no tutorial, placement or
    // refresh. update makes the same test before it calls StarterPhase.
    if (MyLevelName != "Game") return;

    FirstRun = GameDataManager::GetString("Game First Run");
    // Any stored value other than Done counts as a first run.
    if (FirstRun != "Done") {
        if (engine::GameObject* tutorial = Tutorial.get()) tutorial->setActive(true);
        else engine::Log::warning("GameManager: no Tutorial set; the first-run tutorial is not shown");
        engine::Time::setTimeScale(0.0f);
        engine::AudioSystem::setMasterVolume(0.0f);
        // Stored as soon as the tutorial opens and not when it ends, so leaving halfway still
        // counts as having seen it.
        GameDataManager::SetString("Game First Run", "Done");
    }

    // Runs on a first run too, while the time scale is 0, so the objects are already in place when
    // play begins.
    GameSetup();
    BookOfCursesRefresh();
}

// Clears what was collected and leaves the Used fields alone. Plain items go back to false and
// counted ones, such as candles, dolls and paintings, to 0.
void GameManager::ResetCollectedState() {
    BookOfCurses_Received = true; // the player holds the book from the start
    TheGateOfCurses_Received = VoodooWhisperCurse_Received = VoodooCurseBreaker_Received = false;
    PortalEyesSpell_Received = GhostPoison_Received = CrossShieldSpell_Received = WatchSpell_Received = false;
    HealthPoison_Received = Matches_Received = false;
    BlackCandle_Received = BigWhiteCandle_Received = MiniWhiteCandle_Received = 0;
    Box_Received = Jar_Received = Mirror_Received = Needle_Received = false;
    VoodooDoll_Received = 0;
    TheGateOfCursesPaintings_Received = 0;
    // Makes the first update run BookStatusStep, which sets the book button and the hint.
    BookOfCursesStatusRefresh = true;
    BookOfCursesNumberNotification = 0;
    engine::setActiveIfAlive(BookOfCursesNotification, false);
    if (engine::Label* text = BookOfCursesTextNotification.get()) text->setText("0");
}

void GameManager::update() {
    if (!StarterFinish && MyLevelName == "Game") StarterPhase();
    BookStatusStep();
    // A one-time request: whoever sets the flag gets one click on the resume button in the next
    // update. The time scale returns to 1 even if no resume button is set.
    if (ResumeRemote) {
        if (engine::Button* resume = ResumeButton.get()) resume->invokeClick();
        ResumeRemote = false;
        engine::Time::setTimeScale(1.0f);
    }
}

// Shows either the starter door with the enemies hidden or the normal door with the enemies
// active, and writes the whole set on every call. The call that makes the switch also sets
// StarterFinish, after which update no longer comes here.
void GameManager::StarterPhase() {
    const auto show = [](const ObjectRef& o, bool active) { engine::setActiveIfAlive(o, active); };
    // Tested before the frame's time is added, so the switch comes one frame after the limit is
    // passed. With a limit of 30, the frame that takes the timer from 29.99 to 30.01 still holds,
    // and the next one switches.
    const bool holding = !(StarterTimer > StarterTimerRandom);
    if (holding) StarterTimer += engine::Time::deltaTime();
    show(NormalDoor, !holding);
    show(StarterDoor, holding);
    for (ObjectRef* enemy : {&MyMiad, &MyLoli, &MyKotil, &MergedBodies}) show(*enemy, !holding);
    if (!holding) StarterFinish = true;
}

// The lighter refresh, done once per request: it updates the book button and the hint but neither
// the page's text nor the badge, which need BookOfCursesRefresh.
void GameManager::BookStatusStep() {
    if (!BookOfCursesStatusRefresh) return;
    BookButtonAndHint();
    BookOfCursesStatusRefresh = false;
}

// Clicks back before pause. Loss of focus and an application pause both lead here, so it may run
// twice for one interruption if both are reported.
void GameManager::PressBackAndPause() {
    if (TheGateofCursesUsed) return; // the gate's sequence plays on regardless
    if (engine::Button* back = BookOfCursesBackButton.get()) back->invokeClick();
    if (engine::Button* pause = PauseButton.get()) pause->invokeClick();
}

void GameManager::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) PressBackAndPause();
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) PressBackAndPause();
}

// ---------------------------------------------------------------------------------------------
// Placement

std::string GameManager::SafeCodeText(int a, int b, int c) {
    // For example 5, 0 and 12 become 5-0-12.
    return std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c);
}

// Takes a target out of every spawn list, because the same object may stand in more than one.
// Removing it only from the list it was drawn from would let a second item land on the same spot.
void GameManager::ObjectSpawnTargetRemover(engine::GameObject* MySpawnTarget) {
    for (ObjectList* list : {&ObjectSpawnTarget, &ObjectSpawnTarget_Visible, &ObjectSpawnTarget_Safe,
                             &ObjectSpawnTarget_HealthPoison, &ObjectSpawnTarget_BlueSafeBoxPassword,
                             &ObjectSpawnTarget_GreenSafeBoxPassword, &ObjectSpawnTarget_BlackSafeBoxPassword,
                             &ObjectSpawnTarget_RedSafeBoxPassword})
        std::erase_if(*list, [MySpawnTarget](const ObjectRef& t) { return t.get() == MySpawnTarget; });
}

// Draws a target without removing it; PlaceAt does that, so two draws with no placement between
// them can return the same one. An empty list gives a warning and null, which PlaceAt accepts.
// listName serves only the warning.
engine::GameObject* GameManager::RandomTarget(ObjectList& list, const char* listName) {
    // A target destroyed since the scene was built is no place to put anything.
    std::erase_if(list, [](const ObjectRef& t) { return t.get() == nullptr; });
    if (list.empty()) {
        engine::Log::warning(std::string("GameManager: ") + listName + " has no free spawn target left");
        return nullptr;
    }
    // The upper bound is exclusive: with 5 entries the index runs from 0 to 4. A target listed
    // twice is twice as likely to be drawn.
    return list[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(list.size())))].get();
}

// The draw is 0 or 1 and picks which list is tried first. If that list has nothing left the other
// is tried, so null comes back only when both are empty.
engine::GameObject* GameManager::CoinFlipTarget() {
    const bool visible = engine::Random::rangeInt(0, 2) == 1;
    ObjectList& first = visible ? ObjectSpawnTarget_Visible : ObjectSpawnTarget;
    ObjectList& other = visible ? ObjectSpawnTarget : ObjectSpawnTarget_Visible;
    if (engine::GameObject* t = RandomTarget(first, visible ? "ObjectSpawnTarget_Visible" : "ObjectSpawnTarget"))
        return t;
    engine::Log::warning("GameManager: the coin flip's list ran out; taking a target of the other list");
    return RandomTarget(other, visible ? "ObjectSpawnTarget" : "ObjectSpawnTarget_Visible");
}

// Moves the collectable to the target, gives it a random turn, attaches it and takes the target
// out of the lists. If the collectable is missing, the target stays free for the next item; if the
// target is missing, the collectable is not moved. The text in what is used only for the warning.
void GameManager::PlaceAt(engine::GameObject* collectable, engine::GameObject* target, const char* what) {
    if (!collectable) {
        engine::Log::warning(std::string("GameManager: ") + what + " is not set; nothing placed");
        return;
    }
    if (!target) {
        engine::Log::warning("GameManager: no spawn target for '" + collectable->name() + "'; it stays where it is");
        return;
    }
    engine::Transform& t = collectable->transform();
    t.setPosition(target->transform().position());
    // The angle about the y axis is k, from 0 to 3, times r: 2 and 45 give 90. When k is 0 the
    // angle is 0 whatever r is, so about one item in four is not turned.
    const int k = engine::Random::rangeInt(0, 4);
    const float r = engine::Random::range(20.0f, 100.0f);
    t.setRotation(engine::mathf::euler(0.0f, static_cast<float>(k) * r, 0.0f));
    t.setParent(&target->transform(), true);
    // A target inside furniture joins the first thing its trigger volume meets; what lies on it
    // must not be that thing, or it would settle instead of riding with its drawer.
    for (engine::Collider* own : target->getComponents<engine::Collider>())
        for (engine::Collider* item : collectable->getComponentsInChildren<engine::Collider>(true))
            engine::Physics::ignoreCollision(*own, *item);
    ObjectSpawnTargetRemover(target);
}

// Places one painting, using ObjectSpawnTarget and not the visible list. index must be below the
// size of GateOfCursesPaintings, which the loop in GameSetup ensures. Every successful path ends
// in PlaceAt, so each painting leaves one target fewer for the next.
void GameManager::PlacePainting(std::size_t index) {
    engine::GameObject* painting = GateOfCursesPaintings[index].get();
    if (!painting) {
        engine::Log::warning("GameManager: painting " + std::to_string(index) + " is not set; nothing placed");
        return;
    }
    // Measures to every live painting at its present position, including the one being placed and
    // those whose turn has not come. A target too close to where this painting lies now is
    // therefore turned down as well. A distance equal to kPaintingSpacing counts as too close.
    const auto farFromAll = [this](const engine::GameObject* target) {
        const engine::Vec3 p = target->transform().position();
        for (const ObjectRef& other : GateOfCursesPaintings)
            if (const engine::GameObject* o = other.get();
                o && !(glm::distance(p, o->transform().position()) > kPaintingSpacing))
                return false;
        return true;
    };
    // Dead handles go first, because the code below uses the entries' pointers without testing
    // them for null.
    std::erase_if(ObjectSpawnTarget, [](const ObjectRef& t) { return t.get() == nullptr; });
    if (ObjectSpawnTarget.empty()) {
        engine::Log::warning("GameManager: ObjectSpawnTarget has no free spawn target left for '" +
                             painting->name() + "'; it stays where it is");
        return;
    }
    // The rule would draw forever when no free target is far enough: after a bounded number of
    // draws choose among the targets that keep the distance or, when none does, take the one
    // farthest from its nearest painting.
    for (int draw = 0; draw < kMaxPaintingDraws; ++draw) {
        // Every way of choosing records its pick in these two fields. The index is the position
        // before PlaceAt shortens the list, so afterwards it no longer points at the chosen
        // target; the handle still does.
        GateOfCursesPaintingsRandomInt = engine::Random::rangeInt(0, static_cast<int>(ObjectSpawnTarget.size()));
        GateOfCursesPaintingsRandom = ObjectSpawnTarget[static_cast<std::size_t>(GateOfCursesPaintingsRandomInt)];
        if (farFromAll(GateOfCursesPaintingsRandom.get())) {
            PlaceAt(painting, GateOfCursesPaintingsRandom.get(), "painting");
            return;
        }
    }
    // Unlucky draws while some target still keeps the distance: choose among those.
    std::vector<std::size_t> keeping;
    for (std::size_t i = 0; i < ObjectSpawnTarget.size(); ++i)
        if (farFromAll(ObjectSpawnTarget[i].get())) keeping.push_back(i);
    if (!keeping.empty()) {
        const std::size_t pick = keeping[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(keeping.size())))];
        GateOfCursesPaintingsRandomInt = static_cast<std::int32_t>(pick);
        GateOfCursesPaintingsRandom = ObjectSpawnTarget[pick];
        engine::Log::info("GameManager: '" + painting->name() + "' took " + std::to_string(kMaxPaintingDraws) +
                          " draws; chose among the " + std::to_string(keeping.size()) + " targets that keep the distance");
        PlaceAt(painting, GateOfCursesPaintingsRandom.get(), "painting");
        return;
    }
    // Starts below zero so that even a target lying right on a painting, with a gap of 0, beats
    // it. The list is not empty here, so best ends on a real entry.
    float bestGap = -1.0f;
    std::size_t best = 0;
    for (std::size_t i = 0; i < ObjectSpawnTarget.size(); ++i) {
        const engine::Vec3 p = ObjectSpawnTarget[i].get()->transform().position();
        // gap becomes the distance from this target to its nearest painting, and the target with
        // the widest such gap wins. Gaps of 0.4, 0.9 and 0.7 select the second target; on a tie
        // the earlier one stays.
        float gap = std::numeric_limits<float>::max();
        for (const ObjectRef& other : GateOfCursesPaintings)
            if (const engine::GameObject* o = other.get())
                gap = std::min(gap, glm::distance(p, o->transform().position()));
        if (gap > bestGap) bestGap = gap, best = i;
    }
    GateOfCursesPaintingsRandomInt = static_cast<std::int32_t>(best);
    GateOfCursesPaintingsRandom = ObjectSpawnTarget[best];
    char gap[32];
    std::snprintf(gap, sizeof gap, "%.2f", static_cast<double>(bestGap));
    engine::Log::warning("GameManager: no spawn target farther than 1.0 from every painting after " +
                         std::to_string(kMaxPaintingDraws) + " draws; '" + painting->name() + "' goes to '" +
                         GateOfCursesPaintingsRandom.get()->name() + "', " + gap + " from the nearest");
    PlaceAt(painting, GateOfCursesPaintingsRandom.get(), "painting");
}

// Draws one code and gives it both to the safe and to the note's text, so the two agree, then
// places the note on a target from the list for that colour. If the safe is not set, the note
// still gets its code and its place.
void GameManager::PlaceSafeNote(const char* colour, ObjectRef& controller, ObjectRef& note,
                                engine::Handle<engine::WorldLabel>& text, ObjectList& targets, const char* listName) {
    // The upper bound is exclusive, so each of the three numbers lies between 0 and 15.
    const int a = engine::Random::rangeInt(0, 16);
    const int b = engine::Random::rangeInt(0, 16);
    const int c = engine::Random::rangeInt(0, 16);
    // The safe's behaviour is reached by its registered name, so the setup runs without it.
    if (engine::GameObject* safe = controller.get()) {
        if (engine::Component* safeController = InteractableFields::find(safe, "SafeController")) {
            InteractableFields::write(safeController, "safeSolutionNum1", a);
            InteractableFields::write(safeController, "safeSolutionNum2", b);
            InteractableFields::write(safeController, "safeSolutionNum3", c);
        }
    } else {
        engine::Log::warning(std::string("GameManager: the ") + colour + " safe is not set; its code is not stored");
    }
    if (engine::WorldLabel* label = text.get()) label->setText(SafeCodeText(a, b, c));
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // from c_str stays valid throughout PlaceAt.
    PlaceAt(note.get(), RandomTarget(targets, listName), (std::string(colour) + " safe's note").c_str());
}

// Places everything for the round. Items are served in order and each takes its target out of all
// lists, so when general targets run short the heal items, which come last, are the first to go
// without. Targets are not put back, so a second call in the same scene works with what is left.
void GameManager::GameSetup() {
    // Has to run before the first placement, since placing shortens the lists it measures. Its
    // result is not used here: shortages are logged and the setup goes on.
    CheckSceneLists();
    engine::setActiveIfAlive(TheGateOfCurses_Object, false);
    engine::setActiveIfAlive(BookOfCursesRender, false);

    // Four spell objects, matching the four targets CheckSceneLists asks of
    // ObjectSpawnTarget_Safe.
    for (ObjectRef* spell : {&PortalEyesSpell, &GhostPoison, &CrossShieldSpell, &WatchSpell})
        PlaceAt(spell->get(), RandomTarget(ObjectSpawnTarget_Safe, "ObjectSpawnTarget_Safe"), "a spell object");
    PlaceAt(HealthPoison.get(), RandomTarget(ObjectSpawnTarget_HealthPoison, "ObjectSpawnTarget_HealthPoison"),
            "HealthPoison");
    PlaceAt(Matches.get(), CoinFlipTarget(), "Matches");
    for (ObjectList* candles : {&BlackCandle, &BigWhiteCandle, &MiniWhiteCandle})
        for (ObjectRef& candle : *candles) PlaceAt(candle.get(), CoinFlipTarget(), "a candle");
    PlaceAt(Box.get(), CoinFlipTarget(), "Box");
    PlaceAt(Jar.get(), CoinFlipTarget(), "Jar");
    for (ObjectRef& doll : VoodooDoll) PlaceAt(doll.get(), CoinFlipTarget(), "a voodoo doll");
    PlaceAt(Mirror.get(), CoinFlipTarget(), "Mirror");
    PlaceAt(Needle.get(), CoinFlipTarget(), "Needle");
    // The paintings come after the coin-flip items above and choose from the ObjectSpawnTarget
    // entries those have left over.
    for (std::size_t i = 0; i < GateOfCursesPaintings.size(); ++i) PlacePainting(i);

    PlaceSafeNote("blue", BlueSafeBoxController, BlueSafeBoxPassword, BlueSafeBoxPasswordText,
                  ObjectSpawnTarget_BlueSafeBoxPassword, "ObjectSpawnTarget_BlueSafeBoxPassword");
    PlaceSafeNote("green", GreenSafeBoxController, GreenSafeBoxPassword, GreenSafeBoxPasswordText,
                  ObjectSpawnTarget_GreenSafeBoxPassword, "ObjectSpawnTarget_GreenSafeBoxPassword");
    PlaceSafeNote("black", BlackSafeBoxController, BlackSafeBoxPassword, BlackSafeBoxPasswordText,
                  ObjectSpawnTarget_BlackSafeBoxPassword, "ObjectSpawnTarget_BlackSafeBoxPassword");
    PlaceSafeNote("red", RedSafeBoxController, RedSafeBoxPassword, RedSafeBoxPasswordText,
                  ObjectSpawnTarget_RedSafeBoxPassword, "ObjectSpawnTarget_RedSafeBoxPassword");

    for (ObjectRef& heal : HealObjects) PlaceAt(heal.get(), CoinFlipTarget(), "a heal item");
}

// Compares the lists with what GameSetup is about to place and logs each shortfall, changing
// nothing. Returns the number of checks that failed, so 0 means that none did.
int GameManager::CheckSceneLists() const {
    // Collects each live object once. A target listed twice can hold just one item, because
    // ObjectSpawnTargetRemover takes out both entries, so counting it twice would hide a shortage.
    const auto live = [](const ObjectList& list) {
        std::vector<const engine::GameObject*> out;
        for (const ObjectRef& r : list)
            if (const engine::GameObject* o = r.get(); o && std::find(out.begin(), out.end(), o) == out.end())
                out.push_back(o);
        return out;
    };
    int shortages = 0;
    const auto need = [&](const char* what, std::size_t have, std::size_t wanted) {
        if (have >= wanted) return;
        ++shortages;
        engine::Log::warning(std::string("GameManager: ") + what + " holds " + std::to_string(have) +
                             ", the setup needs " + std::to_string(wanted));
    };
    need("ObjectSpawnTarget_Safe", live(ObjectSpawnTarget_Safe).size(), 4);
    need("ObjectSpawnTarget_HealthPoison", live(ObjectSpawnTarget_HealthPoison).size(), 1);
    need("ObjectSpawnTarget_BlueSafeBoxPassword", live(ObjectSpawnTarget_BlueSafeBoxPassword).size(), 1);
    need("ObjectSpawnTarget_GreenSafeBoxPassword", live(ObjectSpawnTarget_GreenSafeBoxPassword).size(), 1);
    need("ObjectSpawnTarget_BlackSafeBoxPassword", live(ObjectSpawnTarget_BlackSafeBoxPassword).size(), 1);
    need("ObjectSpawnTarget_RedSafeBoxPassword", live(ObjectSpawnTarget_RedSafeBoxPassword).size(), 1);
    // Eight is the number of paintings BookOfCursesRefresh requires for page 8.
    need("GateOfCursesPaintings", GateOfCursesPaintings.size(), 8);
    // Everything that goes to a coin-flip target, plus the paintings, which take general targets only.
    const std::size_t coinFlips = 1 + BlackCandle.size() + BigWhiteCandle.size() + MiniWhiteCandle.size() + 2 +
                                  VoodooDoll.size() + 2 + HealObjects.size();
    // Joins the two lists with each object counted once, as a target that stands in both can still
    // take only one item.
    auto general = live(ObjectSpawnTarget);
    for (const engine::GameObject* v : live(ObjectSpawnTarget_Visible))
        if (std::find(general.begin(), general.end(), v) == general.end()) general.push_back(v);
    need("ObjectSpawnTarget with ObjectSpawnTarget_Visible", general.size(), coinFlips + GateOfCursesPaintings.size());
    // Checked apart from the total because paintings cannot use the visible list: 30 visible and 5
    // general targets cover 20 items in sum, yet 8 paintings would find at most 5 places. Passing
    // is no guarantee, since coin-flip items draw on the same list before the paintings do.
    need("ObjectSpawnTarget", live(ObjectSpawnTarget).size(), GateOfCursesPaintings.size());
    return shortages;
}

} // namespace game
