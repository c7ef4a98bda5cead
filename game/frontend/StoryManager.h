#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

namespace game {

// Runs the story scene: full time and sound when it starts; losing focus or being paused presses
// the story's pause button, coming back its resume button; its exit leads to the menu and marks
// the story as seen.
class StoryManager : public engine::Behaviour {
    MM_COMPONENT(StoryManager, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::Button> ResumeButton; // of the story's pause panel
    engine::Handle<engine::Button> PauseButton;

    void start() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

    // The pause button: time scale 0, master volume 0.
    void Setting();
    // The resume button: time scale 1, master volume 1.
    void Resume();
    // Loading panel, "Story First Run" := "Done", 30 frames per second, then "Menu".
    void ExitSetting();
};

} // namespace game
