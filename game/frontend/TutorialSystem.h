#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace game {

// The paged tutorial. Main pages are turned with Next and Previous; one main page holds the
// controls pages, which Next walks through after it and whose last one ends the tutorial. While
// shown it keeps the game paused (and resumes it at the end if it paused it itself). On the first
// game ("Tutorial First Run" not yet "Done") it cannot be left backwards from its first page.
class TutorialSystem : public engine::Behaviour {
    MM_COMPONENT(TutorialSystem, engine::Behaviour)

public:
    std::string FirstRun;    // "Tutorial First Run" when started in "Game" (working)
    std::string MyLevelName; // the active scene's name (working)
    engine::Handle<engine::GameObject> Tutorial; // the whole panel, hidden when the tutorial ends
    bool AutoPause = false;  // the tutorial paused the game itself (working)
    int32_t Tutorial_Current = 0;
    std::vector<engine::Handle<engine::GameObject>> Tutorial_Parts; // the main pages
    bool PlayerControlsActive = false; // Next and Previous walk the controls pages (working)
    engine::Handle<engine::GameObject> PlayerControls; // the main page holding the controls pages
    int32_t Tutorial_PlayerControls_Current = 0;
    std::vector<engine::Handle<engine::GameObject>> Tutorial_PlayerControls_Parts;

    void onEnable() override;
    void start() override;
    void update() override;

    void Next();
    void Previous();
    // When the tutorial paused the game: time scale 1, master volume 1.
    void Resume();

private:
    void TutorialStart();
    void End();
};

} // namespace game
