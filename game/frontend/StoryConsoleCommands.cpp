/*
 * Adds the "story" console command, which reports on the running story or skips it. Without
 * arguments it answers with a JSON object built by storyState(). With "skip" it clicks the scene's
 * own button and holds back its reply until the target scene is active. Outside the Story scene it
 * fails before looking at the arguments.
 */
#include "game/frontend/StoryConsoleCommands.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/console/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/frontend/ClickToChangeLevelSystem.h"

namespace game {
namespace {

using Reply = engine::Console::Reply;

// Without a timeline player the time, duration and state keys are left out, but subtitle is
// present in any case, as an empty string when no label is bound.
engine::Json storyState(const engine::Scene& scene) {
    engine::Json out = engine::Json::object();
    const auto* player = scene.findObjectOfType<engine::TimelinePlayer>(true);
    if (player) {
        out["time"] = player->time();
        out["duration"] = player->duration();
        out["state"] = std::string(engine::EnumNames<engine::TimelineState>::names[static_cast<int>(player->state())]);
    }
    // The subtitle is the label the timeline's subtitle track is bound to.
    const engine::GameObject* bound = player ? player->binding("Subtitles") : nullptr;
    const engine::Label* label = bound ? bound->getComponent<engine::Label>() : nullptr;
    out["subtitle"] = label ? label->text() : std::string();
    return out;
}

} // namespace

void registerStoryCommands(engine::Console& console) {
    console.add("story", "story [skip]",
                "the story's time, duration, state and subtitle; `story skip` presses its skip button",
                [](const std::vector<std::string>& args) {
                    engine::Scene* scene = engine::SceneManager::activeScene();
                    if (!scene || engine::SceneManager::activeSceneName() != "Story")
                        return Reply::failure("the Story scene is not running");
                    if (args.empty()) return Reply::success(storyState(*scene));
                    if (args.size() != 1 || engine::Console::parseText(args[0]) != "skip")
                        return Reply::failure("usage: story [skip]");
                    // The skip path is the scene's own: the button that changes the level on a click.
                    for (ClickToChangeLevelSystem* change : scene->findObjectsOfType<ClickToChangeLevelSystem>()) {
                        // Candidates without a button, or whose button cannot be pressed, are
                        // passed over; the first usable one is clicked and ends the loop.
                        engine::Button* button = change->gameObject().getComponent<engine::Button>();
                        if (!button || !button->isInteractable()) continue;
                        // Copied before the click, because the conditions below run in later
                        // frames, when the scene change may have destroyed the component.
                        const std::string target = change->LevelName;
                        button->invokeClick();
                        Reply r;
                        // The scene change takes time, so success is reported once the active
                        // scene bears the target's name; the wait is limited to 2000 frames.
                        r.waitFrames = 1;
                        r.untilLimitFrames = 2000;
                        r.until = [target] { return engine::SceneManager::activeSceneName() == target; };
                        r.then = [target] { return Reply::success(target); };
                        return r;
                    }
                    // Reached when the loop found nothing to press, for example while the button
                    // is not interactable.
                    return Reply::failure("the story has no skip button shown");
                });
}

} // namespace game
