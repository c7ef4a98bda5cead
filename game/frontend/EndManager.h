#pragma once

#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflect.h"

namespace game {

// Runs the ending scene: plays the ending, then shows the credits, whose menu button marks the
// difficulty just played as finished ("<Play Mode> State" = "Done") and returns to the menu.
class EndManager : public engine::Behaviour {
    MM_COMPONENT(EndManager, engine::Behaviour)

public:
    std::vector<engine::Handle<engine::GameObject>> AllGameObjects; // the ending's set
    engine::Handle<engine::ClipPlayer> EndAnimation;
    engine::Handle<engine::GameObject> CreditsList;
    engine::Handle<engine::GameObject> Loading;

    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

    void Menu();
};

} // namespace game
