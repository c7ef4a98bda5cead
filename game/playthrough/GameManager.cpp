#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(GameManager)
void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
    t.staticField("PlayMode", &GameManager::PlayMode)
        .staticField("PlayerToolsActive", &GameManager::PlayerToolsActive)
        .staticField("BookOfCursesStatusRefresh", &GameManager::BookOfCursesStatusRefresh)
        .staticField("BookOfCurses_CurrentPage", &GameManager::BookOfCurses_CurrentPage)
        .staticField("ResumeRemote", &GameManager::ResumeRemote)
        .field("BookOfCursesButton", &GameManager::BookOfCursesButton)
        .field("BookOfCurses_Received", &GameManager::BookOfCurses_Received)
        .field("PortalEyesSpell_Received", &GameManager::PortalEyesSpell_Received)
        .field("GhostPoison_Received", &GameManager::GhostPoison_Received)
        .field("CrossShieldSpell_Received", &GameManager::CrossShieldSpell_Received)
        .field("WatchSpell_Received", &GameManager::WatchSpell_Received)
        .field("HealthPoison_Received", &GameManager::HealthPoison_Received)
        .field("Matches_Received", &GameManager::Matches_Received)
        .field("BlackCandle_Received", &GameManager::BlackCandle_Received)
        .field("BigWhiteCandle_Received", &GameManager::BigWhiteCandle_Received)
        .field("MiniWhiteCandle_Received", &GameManager::MiniWhiteCandle_Received)
        .field("Box_Received", &GameManager::Box_Received)
        .field("Jar_Received", &GameManager::Jar_Received)
        .field("VoodooDoll_Received", &GameManager::VoodooDoll_Received)
        .field("Mirror_Received", &GameManager::Mirror_Received)
        .field("Needle_Received", &GameManager::Needle_Received)
        .field("TheGateOfCursesPaintings_Received", &GameManager::TheGateOfCursesPaintings_Received)
        .field("BookOfCursesNotification", &GameManager::BookOfCursesNotification)
        .field("BookOfCursesTextNotification", &GameManager::BookOfCursesTextNotification)
        .field("BookOfCursesNumberNotification", &GameManager::BookOfCursesNumberNotification)
        .field("PortalEyesSpellUsed", &GameManager::PortalEyesSpellUsed)
        .field("GhostPoisonUsed", &GameManager::GhostPoisonUsed)
        .field("CrossShieldSpellUsed", &GameManager::CrossShieldSpellUsed)
        .field("WatchSpellUsed", &GameManager::WatchSpellUsed)
        .field("HealthPoisonUsed", &GameManager::HealthPoisonUsed)
        .field("VoodooWhisperCurseUsed", &GameManager::VoodooWhisperCurseUsed)
        .field("VoodooCurseBreakerUsed", &GameManager::VoodooCurseBreakerUsed)
        .field("TheGateofCursesUsed", &GameManager::TheGateofCursesUsed)
        .op("BookOfCursesRefresh", &GameManager::BookOfCursesRefresh)
        .op("ActivatablePageCount", &GameManager::ActivatablePageCount);
}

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
        if (Jar_Received && Needle_Received && BlackCandle_Received >= 1 && Matches_Received &&
            !VoodooWhisperCurseUsed)
            ++count;
        if (Box_Received && Mirror_Received && MiniWhiteCandle_Received >= 3 && Matches_Received &&
            !VoodooCurseBreakerUsed)
            ++count;
    }
    if (TheGateOfCursesPaintings_Received >= 8 && BlackCandle_Received >= 1 && BigWhiteCandle_Received >= 1 &&
        Matches_Received && !TheGateofCursesUsed)
        ++count;
    return count;
}

void GameManager::BookOfCursesRefresh() {
    if (engine::GameObject* button = BookOfCursesButton.get()) button->setActive(BookOfCurses_Received);
    BookOfCursesNumberNotification = ActivatablePageCount();
    if (engine::GameObject* badge = BookOfCursesNotification.get())
        badge->setActive(BookOfCursesNumberNotification > 0);
    if (engine::Label* text = BookOfCursesTextNotification.get())
        text->setText(std::to_string(BookOfCursesNumberNotification));
}

} // namespace game
