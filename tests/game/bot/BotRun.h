#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderAnimation.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiModule.h"
#include "game/bot/BotPlayer.h"
#include "game/core/GameDataManager.h"
#include "game/player/ActionConsoleCommands.h"
#include "game/player/PlayerConsoleCommands.h"

// One headless run of the real game with the bot, built as the game builds itself: the bot's
// module first (it plays where a device's input arrives), physics, navigation, animation, the
// interface and sound, and the console commands the bot's hands type. A fresh engine is a fresh
// run (clock, generator, class-level fields), so two runs in one test start alike.
class BotRun {
public:
    explicit BotRun(std::uint32_t seed) {
        std::random_device rd;
        dataDir_ = std::filesystem::temp_directory_path() / ("marrowmere-bot-test-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir_);
        engine::Application::setPersistentDataPath(dataDir_);
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        config.seed = seed;
        engine_ = std::make_unique<engine::Engine>(config);
        renderer_ = std::make_unique<engine::NullRenderer2D>();
        engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
        engine::registerRenderAnimatedProperties();
        engine::Console& console = engine::Console::instance();
        bot_ = static_cast<game::BotPlayer*>(&engine_->addModule(std::make_unique<game::BotPlayer>(console)));
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::NavigationModule>());
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        auto ui = std::make_unique<engine::UiModule>(*renderer_, nullptr,
                                                     [] { return engine::UiModule::Screen{1280, 720, 1.0f}; });
        engine::UiModule& uiRef = *ui;
        engine_->addModule(std::move(ui));
        engine_->addModule(std::make_unique<engine::AudioModule>());
        engine::registerCoreCommands(console, *engine_);
        engine::registerUiCommands(console, uiRef);
        game::registerPlayerCommands(console);
        game::registerActionCommands(console);
    }
    ~BotRun() {
        engine_.reset();
        engine::AudioSystem::shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The Game scene on `difficulty`, as the menu would start it.
    void loadGame(const std::string& difficulty) {
        game::GameDataManager::SetString("Play Mode", difficulty);
        std::string error;
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Game", &error)) << error;
    }
    void startBot(std::uint32_t seed, const std::string& difficulty) {
        bot_->start(seed, difficulty, (dataDir_ / "bot.log").string());
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->frame();
    }
    // Frames until `done` holds, at most `limit`; true when it held.
    template <class F> bool stepUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->frame();
        }
        return done();
    }
    game::BotPlayer& bot() { return *bot_; }
    std::string diary() const {
        std::ifstream in(dataDir_ / "bot.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::NullRenderer2D> renderer_;
    game::BotPlayer* bot_ = nullptr;
};
