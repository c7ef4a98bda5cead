#pragma once

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflect.h"

namespace game {

// The first scene: plays the logo once, then loads "Menu".
class LogoManager : public engine::Behaviour {
    MM_COMPONENT(LogoManager, engine::Behaviour)

public:
    engine::Handle<engine::ClipPlayer> MyLogoAnimation;
    engine::Handle<engine::GameObject> Loading;
    std::string FirstRun;

    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

private:
    bool leaving_ = false;
};

} // namespace game
