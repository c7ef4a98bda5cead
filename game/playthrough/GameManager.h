#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The playthrough controller of the "Game" scene: reads the difficulty, clears what was
// collected, places every collectable at its own random spawn target, writes the safe codes on
// their notes, holds the enemies back for the starter time and keeps the Book of Curses button
// and its badge true to what is held. (The book's pages and their activation are not written yet.)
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
    ObjectRef BookOfCursesRender;

    // --- the book's badge and its pages' used marks
    engine::Handle<engine::GameObject> BookOfCursesNotification;
    engine::Handle<engine::Label> BookOfCursesTextNotification;
    std::int32_t BookOfCursesNumberNotification = 0; // pages that can be activated now
    bool PortalEyesSpellUsed = false;
    bool GhostPoisonUsed = false;
    bool CrossShieldSpellUsed = false;
    bool WatchSpellUsed = false;
    bool HealthPoisonUsed = false;
    bool VoodooWhisperCurseUsed = false;
    bool VoodooCurseBreakerUsed = false;
    bool TheGateofCursesUsed = false;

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

    // Shows the book button while the book is held, recounts the pages whose materials are
    // complete and shows that count on the badge. (The shown page's lines and activate button,
    // and the hint, come with the page viewer.)
    void BookOfCursesRefresh();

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
    void StarterPhase();
    void BookStatusStep();
    void PressBackAndPause();
};

} // namespace game
