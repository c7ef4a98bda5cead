/*
 * Registers the "bot" console command and turns its words into calls on the current BotPlayer. The
 * handler looks the bot up on each call, then branches on the first word, and a bare "bot" or a
 * successful "on" or "off" answers with the bot's status. "wait" differs: it returns a reply
 * holding a condition, a frame limit and a closing answer for the console to work through over
 * later frames.
 */
#include "game/bot/BotConsoleCommands.h"

#include <charconv>
#include <cmath>

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/bot/BotPlayer.h"

namespace game {
namespace {

using Reply = engine::Console::Reply;

bool isDifficulty(const std::string& s) { return s == "Easy" || s == "Normal" || s == "Hard" || s == "Deadly"; }

// args[0] is the word "on" itself. Seed and difficulty may come in either order, and a repeated
// one overrides the earlier. A bad word returns before start(), so the bot is left as it was.
Reply on(BotPlayer& bot, const std::vector<std::string>& args) {
    std::uint32_t seed = engine::Engine::current() ? engine::Engine::current()->config().seed : 1u;
    std::string difficulty;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string word = engine::Console::parseText(args[i]);
        std::uint32_t n = 0;
        // The number must fill the whole word: "42" is a seed, while "42x", "-1" and the
        // overflowing 4294967296 fall through to the difficulty test and fail.
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        if (ec == std::errc() && p == word.data() + word.size() && !word.empty()) seed = n;
        else if (isDifficulty(word)) difficulty = word;
        else return Reply::failure("bot on: '" + word + "' is neither a seed (0..4294967295) nor a difficulty "
                                   "(Easy, Normal, Hard, Deadly)");
    }
    bot.start(seed, difficulty, (engine::Application::persistentDataPath() / "bot.log").string());
    return Reply::success(bot.status());
}

Reply wait(BotPlayer& bot, const std::vector<std::string>& args) {
    double seconds = 3600.0;
    if (args.size() == 2) {
        const engine::Json v = engine::Console::parseValue(args[1]);
        // Written as !(x > 0) so that NaN is refused too.
        if (!v.is_number() || !(v.get<double>() > 0.0) || !std::isfinite(v.get<double>()))
            return Reply::failure("bot wait: SECONDS must be a positive number");
        seconds = v.get<double>();
    } else if (args.size() > 2) {
        return Reply::failure("usage: bot wait [SECONDS]");
    }
    // A finished bot passes, and the condition below then holds at once.
    if (!bot.on() && !bot.finished()) return Reply::failure("the bot is off (bot on first)");
    const double dt = engine::Engine::current() ? engine::Engine::current()->frameTime() : 0.02;
    Reply r;
    // Both lambdas keep a reference to the bot, so it must outlive the wait.
    r.until = [&bot] { return bot.finished() || !bot.on(); };
    // Seconds become frames: 3600 s at 0.02 s a frame is 180000. The floor on dt prevents a
    // division by zero, and the cap keeps the result within int.
    r.untilLimitFrames = static_cast<int>(std::min(2.0e9, std::ceil(seconds / std::max(dt, 1e-4))));
    r.then = [&bot] { return Reply::success(bot.status()); };
    return r;
}

} // namespace

void registerBotCommands(engine::Console& console) {
    console.add("bot", "bot [on [SEED] [DIFFICULTY] | off | wait [SECONDS]]",
                "the bot player: with no word what it does; on starts it (SEED: its choices, default the run's "
                "seed; DIFFICULTY: what it picks in the menu), off stops it and lets go of the controls, wait "
                "answers when its night is over (won or died) or after SECONDS of frames (default 3600)",
                [](const std::vector<std::string>& args) -> Reply {
                    BotPlayer* bot = BotPlayer::current();
                    if (!bot) return Reply::failure("no bot in this run");
                    if (args.empty()) return Reply::success(bot->status());
                    const std::string word = engine::Console::parseText(args[0]);
                    if (word == "on") return on(*bot, args);
                    if (word == "off") {
                        if (args.size() != 1) return Reply::failure("usage: bot off");
                        bot->stop();
                        return Reply::success(bot->status());
                    }
                    if (word == "wait") return wait(*bot, args);
                    return Reply::failure("usage: bot [on [SEED] [DIFFICULTY] | off | wait [SECONDS]]");
                });
}

} // namespace game
