#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"
#include "game/interactables/Door_Interaction.h"
#include "game/world/AreaCollisionAlertSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The playthrough controller of the "Game" scene: reads the difficulty, clears what was
// collected, places every collectable at its own random spawn target, writes the safe codes on
// their notes, holds the enemies back for the starter time and keeps the Book of Curses button
// and its badge true to what is held, and keeps the Book of Curses: each page's checklist, its
// activate button and used mark, and the activation that consumes the materials and starts the
// page's tool.
class GameManager : public engine::Behaviour {
    MM_COMPONENT(GameManager, engine::Behaviour)

public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    // --- class-level: one value for the whole game, kept across scene loads
    static inline std::string PlayMode;                   // "Easy", "Normal", "Hard", "Deadly"
    static inline bool PlayerToolsActive = false;         // a spell or potion tool is in use
    static inline bool BookOfCursesStatusRefresh = false; // redraw the book button next frame
    static inline std::int32_t BookOfCurses_CurrentPage = 0;
    static inline bool ResumeRemote = false;

    // --- the scene and the starter phase
    std::string FirstRun;      // "Game First Run" at start (working)
    ObjectRef Tutorial;
    std::string MyLevelName;   // the active scene's name at start (working)
    bool StarterFinish = false;
    float StarterTimer = 0.0f;
    float StarterTimerRandom = 0.0f;
    ObjectRef StarterDoor, NormalDoor;
    ObjectRef MyMiad, MyLoli, MyKotil, MergedBodies;

    // --- what has been collected (pick-ups write these; the book reads them), and the collectables
    ObjectRef BookOfCursesButton;
    bool BookOfCurses_Received = false;
    bool TheGateOfCurses_Received = false;
    ObjectRef TheGateOfCurses;
    bool VoodooWhisperCurse_Received = false;
    ObjectRef VoodooWhisperCurse;
    bool VoodooCurseBreaker_Received = false;
    ObjectRef VoodooCurseBreaker;
    bool PortalEyesSpell_Received = false;
    ObjectRef PortalEyesSpell;
    bool GhostPoison_Received = false;
    ObjectRef GhostPoison;
    bool CrossShieldSpell_Received = false;
    ObjectRef CrossShieldSpell;
    bool WatchSpell_Received = false;
    ObjectRef WatchSpell;
    bool HealthPoison_Received = false;
    ObjectRef HealthPoison;
    bool Matches_Received = false;
    ObjectRef Matches;
    std::int32_t BlackCandle_Received = 0;
    ObjectList BlackCandle;
    std::int32_t BigWhiteCandle_Received = 0;
    ObjectList BigWhiteCandle;
    std::int32_t MiniWhiteCandle_Received = 0;
    ObjectList MiniWhiteCandle;
    bool Box_Received = false;
    ObjectRef Box;
    bool Jar_Received = false;
    ObjectRef Jar;
    std::int32_t VoodooDoll_Received = 0;
    ObjectList VoodooDoll;
    bool Mirror_Received = false;
    ObjectRef Mirror;
    bool Needle_Received = false;
    ObjectRef Needle;
    std::int32_t TheGateOfCursesPaintings_Received = 0;
    ObjectList GateOfCursesPaintings; // exactly 8
    ObjectRef TheGateOfCurses_Object;
    std::int32_t GateOfCursesPaintingsRandomInt = 0; // the last painting candidate drawn (working)
    ObjectRef GateOfCursesPaintingsRandom;

    // --- the four safes: the object carrying the safe's controller, its code note and the note's text
    ObjectRef BlueSafeBoxController, BlueSafeBoxPassword;
    engine::Handle<engine::WorldLabel> BlueSafeBoxPasswordText;
    ObjectRef GreenSafeBoxController, GreenSafeBoxPassword;
    engine::Handle<engine::WorldLabel> GreenSafeBoxPasswordText;
    ObjectRef BlackSafeBoxController, BlackSafeBoxPassword;
    engine::Handle<engine::WorldLabel> BlackSafeBoxPasswordText;
    ObjectRef RedSafeBoxController, RedSafeBoxPassword;
    engine::Handle<engine::WorldLabel> RedSafeBoxPasswordText;

    ObjectList HealObjects;

    // --- spawn targets; one target may stand in several lists
    ObjectList ObjectSpawnTarget;
    ObjectList ObjectSpawnTarget_Visible;
    ObjectList ObjectSpawnTarget_Safe;
    ObjectList ObjectSpawnTarget_HealthPoison;
    ObjectList ObjectSpawnTarget_BlueSafeBoxPassword;
    ObjectList ObjectSpawnTarget_GreenSafeBoxPassword;
    ObjectList ObjectSpawnTarget_BlackSafeBoxPassword;
    ObjectList ObjectSpawnTarget_RedSafeBoxPassword;

    ObjectList PlayerTools; // the spell and curse tools, indexes 1 to 8

    // --- the Book of Curses: its 3D render, the badge, the shown page's buttons and checklists
    using LabelRef = engine::Handle<engine::Label>;
    ObjectRef BookOfCursesRender;
    engine::Handle<engine::GameObject> BookOfCursesNotification;
    LabelRef BookOfCursesTextNotification;
    std::int32_t BookOfCursesNumberNotification = 0; // pages that can be activated now
    ObjectRef ActivatePage; // the activate button of the shown page
    ObjectRef UsedPage;     // the used mark of the shown page
    bool PortalEyesSpellUsed = false;
    LabelRef PortalEyesSpell_Materials;
    bool GhostPoisonUsed = false;
    LabelRef GhostPoison_Materials;
    bool CrossShieldSpellUsed = false;
    LabelRef CrossShieldSpell_Materials;
    bool WatchSpellUsed = false;
    LabelRef WatchSpell_Materials;
    bool HealthPoisonUsed = false;
    LabelRef HealthPoison_Materials;
    bool VoodooWhisperCurseUsed = false;
    LabelRef VoodooWhisperCurse_Material_VoodooDoll, VoodooWhisperCurse_Material_Jar,
        VoodooWhisperCurse_Material_Needle, VoodooWhisperCurse_Material_BlackCandle, VoodooWhisperCurse_Material_Fire;
    bool VoodooCurseBreakerUsed = false;
    LabelRef VoodooCurseBreaker_Material_VoodooDoll, VoodooCurseBreaker_Material_Box, VoodooCurseBreaker_Material_Mirror,
        VoodooCurseBreaker_Material_MiniWhiteCandle, VoodooCurseBreaker_Material_Fire;
    bool TheGateofCursesUsed = false;
    LabelRef TheGateofCurses_Material_GateofCursesPainting, TheGateofCurses_Material_BlackCandle,
        TheGateofCurses_Material_WhiteCandle, TheGateofCurses_Material_Fire;
    engine::Handle<Door_Interaction> RedDoor; // the red door at the Gate of Curses
    engine::Handle<AreaCollisionAlertSystem> RedDoorArea; // the player must stand here for page 8
    engine::Handle<AreaCollisionAlertSystem> RedDoorEvilsArea1, RedDoorEvilsArea2, RedDoorEvilsArea3,
        RedDoorEvilsArea4; // must all be empty for page 8

    engine::Handle<engine::Button> ResumeButton, PauseButton, BookOfCursesBackButton;

    // Draws before a placement gives up on a rule and takes the fallback (logged).
    static constexpr int kMaxPaintingDraws = 64;
    static constexpr float kPaintingSpacing = 1.0f;

    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

    // Places everything: hides the gate and the book's render, then the spell objects, potion,
    // matches, candles, box, jar, dolls, mirror, needle, paintings, safe notes and heal items,
    // each at its own target, which leaves every list it stood in.
    void GameSetup();
    // Removes every occurrence of the target from all eight spawn-target lists.
    void ObjectSpawnTargetRemover(engine::GameObject* MySpawnTarget);
    // Logs, once per load, each list that is too short for what the setup will draw from it.
    // Returns the number of shortages found.
    int CheckSceneLists() const;
    // The starter time's upper end for a difficulty ("Easy" 100 ... "Deadly" 20, else 60).
    static float StarterTimeMax(const std::string& playMode);
    // The text of a safe's note: "7-0-15".
    static std::string SafeCodeText(int a, int b, int c);

    // Takes the viewer's page, shows the book button (or the hint to find the book), writes the
    // shown page's material lines with the counts held, shows its activate button or used mark,
    // and recounts the badge.
    void BookOfCursesRefresh();
    // The ActivatePage button: consumes the shown page's materials and starts its tool. Does
    // nothing while a tool is in use; page 8 also needs the red door shut, the player in the
    // red-door area and the four watched areas empty.
    void BookOfCursesActivatePage();

    // The line formats of the checklists (translated item first, counts appended).
    static std::string SingleMaterialLine(const std::string& item, bool held, bool used);
    static std::string HeldLine(const std::string& item, bool held);
    static std::string CountLine(const std::string& item, std::int32_t count, std::int32_t needed);
    // The hint shown while the book is not held.
    static constexpr const char* kFindBookHint = "Find the Book of Curses in the library/office";
    // The start operation of each page's tool, index = page (0 has none).
    static constexpr const char* kToolStart[9] = {
        "", "PortalEyesSpellStart", "GhostPoisonStart", "CrossShieldSpellStart", "WatchSpellStart",
        "HealthPoisonStart", "VoodooWhisperCurseStart", "VoodooCurseBreakerStart", "TheGateOfCursesStart"};

    // How many pages could be activated with what is held now.
    std::int32_t ActivatablePageCount() const;

    void awake() override;

private:
    // A random live target of the list, or null when the list holds none (logged).
    engine::GameObject* RandomTarget(ObjectList& list, const char* listName);
    // On a coin flip of 1 a target of ObjectSpawnTarget_Visible, on 0 one of ObjectSpawnTarget;
    // an empty side falls back to the other.
    engine::GameObject* CoinFlipTarget();
    // Moves, turns, parents the collectable at the target and takes the target off every list.
    void PlaceAt(engine::GameObject* collectable, engine::GameObject* target, const char* what);
    void PlacePainting(std::size_t index);
    void PlaceSafeNote(const char* colour, ObjectRef& controller, ObjectRef& note,
                       engine::Handle<engine::WorldLabel>& text, ObjectList& targets, const char* listName);
    void ResetCollectedState();
    void ClearLastGamesFlags();
    void StarterPhase();
    void BookStatusStep();
    // Book button and hint, as the status step and the refresh both do them.
    void BookButtonAndHint();
    void ShowActivate(bool activate, bool used);
    // Page p's checklist as it reads now; the three multi-material pages also after activation.
    void WriteSinglePage(int page);
    void WriteVoodooWhisperLines(bool activated);
    void WriteCurseBreakerLines(bool activated);
    void WriteGateLines(bool activated);
    // Calls the page's start operation on a behaviour of PlayerTools[page], then shows the tool.
    void StartTool(int page);
    bool GateConditionsHold() const;
    // The held flag, used flag, materials label and item key of pages 1..5.
    struct SinglePage {
        bool* held;
        bool* used;
        LabelRef* label;
        const char* item;
    };
    SinglePage singlePage(int page);
    bool warnedTool_[9] = {};
    void PressBackAndPause();
};

} // namespace game
