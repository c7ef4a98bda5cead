#include "app/GameSetup.h"

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiModule.h"
#include "game/player/PlayerConsoleCommands.h"

namespace {

// Opens and closes the back-buffer pass around everything the modules draw in phase 7.
class BackBufferPass final : public engine::EngineModule {
public:
    BackBufferPass(engine::Renderer2D& renderer, engine::UiModule::ScreenProvider screen, bool opens)
        : renderer_(renderer), screen_(std::move(screen)), opens_(opens) {}
    void endFrame(engine::Scene*) override {
        if (opens_) {
            const auto s = screen_();
            renderer_.begin({}, static_cast<int>(s.width * s.pixelScale), static_cast<int>(s.height * s.pixelScale));
            renderer_.clear(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        } else if (renderer_.inPass()) {
            renderer_.end();
        }
    }

private:
    engine::Renderer2D& renderer_;
    engine::UiModule::ScreenProvider screen_;
    bool opens_;
};

} // namespace

GameSetup GameSetup::install(engine::Engine& engine, engine::Console& console, engine::Renderer2D& renderer,
                             engine::InputState* input, engine::UiModule::ScreenProvider screen) {
    GameSetup setup;
    engine::registerCoreCommands(console, engine);
    // Module order is frame order within each phase.
    engine.addModule(std::make_unique<engine::PhysicsModule>());
    engine.addModule(std::make_unique<engine::AnimationModule>());
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screen, true));
    auto ui = std::make_unique<engine::UiModule>(renderer, input, screen);
    setup.ui = ui.get();
    engine.addModule(std::move(ui));
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screen, false));
    engine.addModule(std::make_unique<engine::AudioModule>());
    engine::registerUiCommands(console, *setup.ui);
    engine::registerPhysicsCommands(console);
    game::registerPlayerCommands(console);
    return setup;
}
