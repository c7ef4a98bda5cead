/*
 * Steps through two page lists, the main pages and the controls pages, with one index for each and
 * PlayerControlsActive deciding which list the buttons move. Enabling resets both lists and stops
 * the game; every update stops it again if something set time running. AutoPause remembers whether
 * the pause belongs to the tutorial, and Resume acts only on that. Next reaches the end through
 * the controls pages, where the panel is hidden and the first-run entry is stored.
 */
#include "game/frontend/TutorialSystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(TutorialSystem)
void TutorialSystem::reflect(engine::TypeBuilder<TutorialSystem>& t) {
    t.field("FirstRun", &TutorialSystem::FirstRun)
        .field("MyLevelName", &TutorialSystem::MyLevelName)
        .field("Tutorial", &TutorialSystem::Tutorial)
        .field("AutoPause", &TutorialSystem::AutoPause)
        .field("Tutorial_Current", &TutorialSystem::Tutorial_Current)
        .field("Tutorial_Parts", &TutorialSystem::Tutorial_Parts)
        .field("PlayerControlsActive", &TutorialSystem::PlayerControlsActive)
        .field("PlayerControls", &TutorialSystem::PlayerControls)
        .field("Tutorial_PlayerControls_Current", &TutorialSystem::Tutorial_PlayerControls_Current)
        .field("Tutorial_PlayerControls_Parts", &TutorialSystem::Tutorial_PlayerControls_Parts)
        .op("Next", &TutorialSystem::Next)
        .op("Previous", &TutorialSystem::Previous)
        .op("Resume", &TutorialSystem::Resume);
}

namespace {

using Pages = std::vector<engine::Handle<engine::GameObject>>;

// Hides every page, then shows the current one.
void showOnly(const Pages& pages, int32_t current) {
    for (const auto& p : pages) engine::setActiveIfAlive(p, false);
    // The index is checked at both ends, so an empty list or an index of -1 shows no page at all.
    if (current >= 0 && static_cast<std::size_t>(current) < pages.size()) engine::setActiveIfAlive(pages[current], true);
}

// The size is cast before 1 is subtracted, so an empty list gives -1 and not a huge unsigned
// number.
int32_t lastIndex(const Pages& pages) { return static_cast<int32_t>(pages.size()) - 1; }

void pauseGame() {
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
}

} // namespace

void TutorialSystem::TutorialStart() {
    MyLevelName = engine::SceneManager::activeSceneName();
    // In other scenes the stored entry isn't read and FirstRun keeps the value it already had.
    if (MyLevelName == "Game") FirstRun = GameDataManager::GetString("Tutorial First Run");
    Tutorial_Current = 0;
    PlayerControlsActive = false;
    Tutorial_PlayerControls_Current = 0;
    showOnly(Tutorial_Parts, 0);
    showOnly(Tutorial_PlayerControls_Parts, 0);
    engine::AudioSystem::setMasterVolume(0.0f);
}

void TutorialSystem::onEnable() {
    TutorialStart();
    // Cleared first, so a pause from an earlier showing doesn't count. If time already stands at
    // 0, the flag stays false and Resume leaves time and sound to whoever stopped them.
    AutoPause = false;
    if (engine::Time::timeScale() > 0.0f) {
        AutoPause = true;
        pauseGame();
    }
}

// Resets the pages but leaves AutoPause alone, so a pause that onEnable has recorded still gets
// undone at the end.
void TutorialSystem::start() { TutorialStart(); }

void TutorialSystem::update() {
    // Something resumed the game under the tutorial: pause it again, and resume it at the end.
    if (engine::Time::timeScale() > 0.0f) {
        AutoPause = true;
        pauseGame();
    }
}

void TutorialSystem::Resume() {
    if (!AutoPause) return;
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
}

void TutorialSystem::End() {
    Resume();
    engine::setActiveIfAlive(Tutorial, false);
}

void TutorialSystem::Next() {
    // The range test must come before the indexing. An unset PlayerControls is ruled out too, so
    // that it can't match an unset page.
    const bool onControlsPage = Tutorial_Current >= 0 && Tutorial_Current <= lastIndex(Tutorial_Parts) &&
                                PlayerControls && Tutorial_Parts[Tutorial_Current] == PlayerControls;
    if (onControlsPage) {
        PlayerControlsActive = true;
    } else if (!PlayerControlsActive) {
        if (Tutorial_Current < lastIndex(Tutorial_Parts)) ++Tutorial_Current;
        showOnly(Tutorial_Parts, Tutorial_Current);
        return;
    }
    // The first press on the controls page falls through to here and already moves on: with three
    // controls pages the index goes 0, 1, 2, and the next press ends the tutorial. With one page
    // or none, that first press ends it.
    if (Tutorial_PlayerControls_Current < lastIndex(Tutorial_PlayerControls_Parts)) {
        ++Tutorial_PlayerControls_Current;
    } else {
        End();
        if (FirstRun != "Done") GameDataManager::SetString("Tutorial First Run", "Done");
    }
    showOnly(Tutorial_PlayerControls_Parts, Tutorial_PlayerControls_Current);
}

void TutorialSystem::Previous() {
    if (PlayerControlsActive) {
        if (Tutorial_PlayerControls_Current > 0) --Tutorial_PlayerControls_Current;
        showOnly(Tutorial_PlayerControls_Parts, Tutorial_PlayerControls_Current);
    } else {
        // On the first main page there is nothing to go back to, so Previous closes the tutorial,
        // but only for a player whose entry already reads "Done".
        if (Tutorial_Current > 0) --Tutorial_Current;
        else if (FirstRun == "Done") End();
        showOnly(Tutorial_Parts, Tutorial_Current);
    }
    // Stepping from controls page 1 back to 0 hands the buttons back to the main list, so the next
    // Previous turns a main page. Next on the same page enters the controls list again.
    if (Tutorial_PlayerControls_Current == 0) PlayerControlsActive = false;
}

} // namespace game
