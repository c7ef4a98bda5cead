#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The playthrough controller of the "Game" scene. For now it holds what the player collects
// and keeps the Book of Curses button and its badge true to it; the game setup (placement,
// starter phase, resume and focus handling) and the book pages are not written yet.
class GameManager : public engine::Behaviour {
    MM_COMPONENT(GameManager, engine::Behaviour)

public:
    // --- class-level: one value for the whole game, kept across scene loads
    static inline std::string PlayMode;                   // "Easy", "Normal", "Hard", "Deadly"
    static inline bool PlayerToolsActive = false;         // a spell or potion tool is in use
    static inline bool BookOfCursesStatusRefresh = false; // redraw the book button next frame
    static inline std::int32_t BookOfCurses_CurrentPage = 0;
    static inline bool ResumeRemote = false;

    // --- what has been collected (pick-ups write these; the book reads them)
    engine::Handle<engine::GameObject> BookOfCursesButton;
    bool BookOfCurses_Received = false;
    bool PortalEyesSpell_Received = false;
    bool GhostPoison_Received = false;
    bool CrossShieldSpell_Received = false;
    bool WatchSpell_Received = false;
    bool HealthPoison_Received = false;
    bool Matches_Received = false;
    std::int32_t BlackCandle_Received = 0;
    std::int32_t BigWhiteCandle_Received = 0;
    std::int32_t MiniWhiteCandle_Received = 0;
    bool Box_Received = false;
    bool Jar_Received = false;
    std::int32_t VoodooDoll_Received = 0;
    bool Mirror_Received = false;
    bool Needle_Received = false;
    std::int32_t TheGateOfCursesPaintings_Received = 0;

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

    // Shows the book button while the book is held, recounts the pages whose materials are
    // complete and shows that count on the badge. (The shown page's lines and activate button,
    // and the hint, come with the page viewer.)
    void BookOfCursesRefresh();

    // How many pages could be activated with what is held now.
    std::int32_t ActivatablePageCount() const;
};

} // namespace game
