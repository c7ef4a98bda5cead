#include "app/GameSetup.h"

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiModule.h"

namespace {

// Opens and closes the back-buffer pass around everything the modules draw in phase 7.
class BackBufferPass final : public engine::EngineModule {
public:
    BackBufferPass(engine::Renderer2D& renderer, std::function<engine::Vec2()> size, bool opens)
        : renderer_(renderer), size_(std::move(size)), opens_(opens) {}
    void endFrame(engine::Scene*) override {
        if (opens_) {
            const engine::Vec2 s = size_();
            renderer_.begin({}, static_cast<int>(s.x), static_cast<int>(s.y));
            renderer_.clear(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        } else if (renderer_.inPass()) {
            renderer_.end();
        }
    }

private:
    engine::Renderer2D& renderer_;
    std::function<engine::Vec2()> size_;
    bool opens_;
};

} // namespace

GameSetup GameSetup::install(engine::Engine& engine, engine::Console& console, engine::Renderer2D& renderer,
                             const engine::InputState* input, std::function<engine::Vec2()> screenSize) {
    GameSetup setup;
    engine::registerCoreCommands(console, engine);
    // Module order is frame order within each phase.
    engine.addModule(std::make_unique<engine::AnimationModule>());
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screenSize, true));
    auto ui = std::make_unique<engine::UiModule>(renderer, input, screenSize);
    setup.ui = ui.get();
    engine.addModule(std::move(ui));
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screenSize, false));
    engine.addModule(std::make_unique<engine::AudioModule>());
    engine::registerUiCommands(console, *setup.ui);
    return setup;
}
