#pragma once

#include <functional>

#include "engine/ui/UiModule.h"

namespace engine {
class Console;
class Engine;
class InputState;
class Renderer2D;
} // namespace engine

// What both runners share: the engine modules in frame order and the console's commands.
struct GameSetup {
    engine::UiModule* ui = nullptr;

    static GameSetup install(engine::Engine& engine, engine::Console& console, engine::Renderer2D& renderer,
                             engine::InputState* input, engine::UiModule::ScreenProvider screen);
};
