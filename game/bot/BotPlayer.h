#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotRandom.h"
#include "game/bot/BotWatchdog.h"

namespace engine {
class Console;
}

namespace game {

class BotNight;

// A player that plays by itself: takes its turn at the start of each frame, where a device's
// input would arrive, and acts only through console lines (BotInput). In the menu it picks a
// difficulty, in the Game scene it plays the night (BotNight), at the end it presses the
// credits' menu button. Seeded: the same seed and the same night give the same play.
class BotPlayer final : public engine::EngineModule {
public:
    enum class Result { None, Playing, Won, Died, Stopped };

    explicit BotPlayer(engine::Console& console);
    ~BotPlayer() override;

    // The bot of this run (the module added by the game's setup), or null.
    static BotPlayer* current();

    void start(std::uint32_t seed, const std::string& difficulty, const std::string& logFile);
    void stop();
    bool on() const { return on_; }
    Result result() const { return result_; }
    // The night is over: won, died or stopped.
    bool finished() const { return result_ == Result::Won || result_ == Result::Died || result_ == Result::Stopped; }
    engine::Json status() const;
    static const char* name(Result r);

    void beginFrame() override;
    void endFrame(engine::Scene* scene) override;
    void sceneChanged(engine::Scene* scene) override;

private:
    void menu(float dt);
    void ending(float dt);

    BotInput input_;
    BotLog log_;
    BotRandom random_;
    BotWatchdog watchdog_;
    std::unique_ptr<BotNight> night_;
    bool on_ = false;
    Result result_ = Result::None;
    std::string cause_;
    std::string difficulty_;
    std::uint32_t seed_ = 0;
    std::string scene_;
    int framesInScene_ = 0;
    float timer_ = 0.0f;
    double nightStarted_ = 0.0;
    double nightSeconds_ = 0.0;
    std::string clockAtEnd_;
    engine::Json lastNight_;
};

} // namespace game
