/*
 * Puts the engine together: its modules in frame order, then the console commands that work on
 * them. Drawing at the end of a frame depends on that order: canvases in textures, the 3D scene,
 * the opening of the back-buffer pass, the interface, the closing of the pass. The scene, the pass
 * and the interface all get their size from the same screen provider. The engine owns the modules,
 * and what is kept here are plain pointers into it.
 */
#include "app/GameSetup.h"

#include "app/DebugLineOverlay.h"

#include "engine/animation/AnimationModule.h"
#include "engine/animation/TimelineCommands.h"
#include "engine/audio/AudioModule.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationCommands.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiModule.h"
#include "game/bot/BotConsoleCommands.h"
#include "game/bot/BotPlayer.h"
#include "game/curses/CursesConsoleCommands.h"
#include "game/enemies/EnemyConsoleCommands.h"
#include "game/horror/HorrorConsoleCommands.h"
#include "game/frontend/NewsConsoleCommands.h"
#include "game/frontend/StoryConsoleCommands.h"
#include "game/player/ActionConsoleCommands.h"
#include "game/player/PlayerConsoleCommands.h"
#include "game/playthrough/PlaythroughConsoleCommands.h"
#include "game/playthrough/BookConsoleCommands.h"
#include "game/world/WorldConsoleCommands.h"

namespace {

// Opens and closes the back-buffer pass around everything the modules draw in phase 7: the 3D
// scene's image (rendered at the render scale) stretched over the window, then the interface.
class BackBufferPass final : public engine::EngineModule {
public:
    // Two instances make one pass: one with opens set, one without. They share nothing but the
    // renderer, and only the opening one has a use for the scene.
    BackBufferPass(engine::Renderer2D& renderer, engine::UiModule::ScreenProvider screen, bool opens,
                   engine::RenderModule* scene = nullptr)
        : renderer_(renderer), screen_(std::move(screen)), opens_(opens), scene_(scene) {}
    void endFrame(engine::Scene*) override {
        if (opens_) {
            const auto s = screen_();
            // Screen units to pixels: 1280 x 720 at a pixelScale of 2 opens a pass of 2560 x 1440.
            const float w = s.width * s.pixelScale, h = s.height * s.pixelScale;
            renderer_.begin({}, static_cast<int>(w), static_cast<int>(h));
            // Without a scene image this black is what the interface lies on; the pass is opened
            // either way.
            renderer_.clear(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
            if (scene_ && scene_->hasSceneImage()) {
                renderer_.drawRenderTarget(scene_->sceneTarget(), engine::RectF{0.0f, 0.0f, w, h});
                // After the scene's image, so the lines lie over it, and before the interface
                // module runs, so the interface covers them. They get the same pixel size as the
                // pass.
                drawDebugLineOverlays(renderer_, w, h);
            }
        } else if (renderer_.inPass()) {
            // Reached by the closing instance, and only while a pass is open, so begin and end
            // stay paired.
            renderer_.end();
        }
    }

private:
    engine::Renderer2D& renderer_;
    engine::UiModule::ScreenProvider screen_;
    bool opens_;
    engine::RenderModule* scene_;
};

// Canvases drawn into textures go first, so the 3D scene shows this frame's text on them.
class TextureCanvasPass final : public engine::EngineModule {
public:
    explicit TextureCanvasPass(engine::UiModule& ui) : ui_(ui) {}
    void endFrame(engine::Scene*) override {
        // Skipped when the interface is told not to draw every frame, as the headless and replay
        // runners do.
        if (ui_.drawsEveryFrame()) ui_.drawTargetCanvases();
    }

private:
    engine::UiModule& ui_;
};

} // namespace

// The renderer is kept by reference in the modules, so it has to outlive the engine. input may be
// null when no device drives the game. The returned ui pointer is valid only as long as the engine
// keeps its module.
GameSetup GameSetup::install(engine::Engine& engine, engine::Console& console, engine::Renderer2D& renderer,
                             engine::InputState* input, engine::UiModule::ScreenProvider screen) {
    GameSetup setup;
    engine::registerCoreCommands(console, engine);
    // Module order is frame order within each phase. The bot comes first: it plays where a
    // device's input arrives, at the start of the frame.
    engine.addModule(std::make_unique<game::BotPlayer>(console));
    engine.addModule(std::make_unique<engine::PhysicsModule>());
    engine.addModule(std::make_unique<engine::NavigationModule>());
    engine.addModule(std::make_unique<engine::AnimationModule>());
    auto ui = std::make_unique<engine::UiModule>(renderer, input, screen);
    // The pointer is taken before ownership moves on: the texture pass needs the interface here,
    // but the interface module itself may only be added between the two back-buffer passes.
    setup.ui = ui.get();
    engine.addModule(std::make_unique<TextureCanvasPass>(*setup.ui));
    // The provider is copied into the lambda and asked at each call, so a changed window size
    // reaches the scene without a new setup.
    auto scene3d = std::make_unique<engine::RenderModule>(renderer, [screen] {
        const auto s = screen();
        return engine::Vec2(s.width * s.pixelScale, s.height * s.pixelScale);
    });
    // Kept for the opening pass and the render commands, since scene3d is empty after the move.
    engine::RenderModule* scene = scene3d.get();
    engine.addModule(std::move(scene3d));
    // The next three belong together in this order: anything that draws into the window has to be
    // added between the opening and the closing pass.
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screen, true, scene));
    engine.addModule(std::move(ui));
    engine.addModule(std::make_unique<BackBufferPass>(renderer, screen, false));
    engine.addModule(std::make_unique<engine::AudioModule>());
    // Registered after the modules, because some commands take a reference to one of them.
    engine::registerUiCommands(console, *setup.ui);
    engine::registerPhysicsCommands(console);
    engine::registerNavigationCommands(console);
    engine::registerTimelineCommands(console);
    engine::registerRenderCommands(console, *scene);
    game::registerPlayerCommands(console);
    game::registerActionCommands(console);
    game::registerPlaythroughCommands(console);
    game::registerBookCommands(console);
    game::registerCursesCommands(console);
    game::registerEnemyCommands(console);
    game::registerHorrorCommands(console);
    game::registerWorldCommands(console);
    game::registerNewsCommands(console);
    game::registerStoryCommands(console);
    game::registerBotCommands(console);
    return setup;
}
