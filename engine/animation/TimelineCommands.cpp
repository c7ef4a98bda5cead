/*
 * Registers the console command that lists, inspects and drives timeline players. The handler
 * finds the player by its object's path, applies the verb if there is one, and answers with JSON
 * built by details, which extends summary with the tracks. Replies are built after the verb has
 * run, so they show its effect. Bad input ends in a failure reply without touching a player.
 */
#include "engine/animation/TimelineCommands.h"

#include <cmath>

#include "engine/animation/TimelinePlayer.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

using Reply = Console::Reply;

constexpr const char* kUsage =
    "usage: timeline [PATH [play|pause|resume|stop|evaluate | time SECONDS]]";

Json summary(const TimelinePlayer& p) {
    return Json{{"path", p.gameObject().path()},
                {"timeline", p.asset() ? p.asset()->name : p.Timeline},
                {"state", std::string(EnumNames<TimelineState>::names[static_cast<int>(p.state())])},
                {"time", p.time()},
                {"duration", p.duration()},
                {"wrap", std::string(EnumNames<TimelineWrapMode>::names[static_cast<int>(p.WrapMode)])}};
}

Json details(const TimelinePlayer& p) {
    Json out = summary(p);
    if (!p.loadError().empty()) out["error"] = p.loadError();
    Json tracks = Json::array();
    if (const TimelineAsset* asset = p.asset())
        for (const auto& track : asset->tracks) {
            Json t{{"name", track->name}, {"type", track->type}, {"clips", track->clips.size()}};
            GameObject* bound = p.binding(track->name);
            t["binding"] = bound ? Json(bound->path()) : Json(nullptr);
            if (track->muted) t["muted"] = true;
            Json playing = Json::array();
            // The prepared tracks are matched by pointer, not by index, since muted tracks and
            // tracks without a mixer are left out of that list. Such tracks, and a player with
            // nothing prepared, show an empty "playing" list.
            for (const auto& g : p.preparedTracks()) {
                if (g.track != track.get()) continue;
                for (std::size_t i = 0; i < g.mixer->inputCount(); ++i) {
                    const TimelineInput& in = g.mixer->input(i);
                    // A clip standing exactly at the start of its blend in has weight 0 and is not
                    // listed yet.
                    if (!(in.weight > 0.0f)) continue;
                    // Inputs follow the order of the track's clips, so i is also the clip's
                    // position in the file's list.
                    Json c{{"clip", i}, {"weight", in.weight}};
                    if (!in.clip->name.empty()) c["name"] = in.clip->name;
                    playing.push_back(std::move(c));
                }
            }
            t["playing"] = std::move(playing);
            tracks.push_back(std::move(t));
        }
    out["tracks"] = std::move(tracks);
    return out;
}

} // namespace

void registerTimelineCommands(Console& console) {
    console.add("timeline", "timeline [PATH [play|pause|resume|stop|evaluate | time SECONDS]]",
                "the timeline players of the scene with state, time and duration; one player's tracks, or drive it",
                [](const std::vector<std::string>& args) {
                    // Looked up on each call rather than captured at registration, as the active
                    // scene can change in between.
                    Scene* scene = SceneManager::activeScene();
                    if (!scene) return Reply::failure("no active scene");
                    if (args.empty()) {
                        Json list = Json::array();
                        for (TimelinePlayer* p : scene->findObjectsOfType<TimelinePlayer>(true)) list.push_back(summary(*p));
                        return Reply::success(std::move(list));
                    }
                    const std::string path = Console::parseText(args[0]);
                    GameObject* object = scene->findByPath(path);
                    if (!object) return Reply::failure("no object '" + path + "'");
                    TimelinePlayer* p = object->getComponent<TimelinePlayer>();
                    if (!p) return Reply::failure("'" + path + "' has no TimelinePlayer");
                    if (args.size() == 1) return Reply::success(details(*p));
                    const std::string verb = Console::parseText(args[1]);
                    // The branches go by argument count, so "time" without a value gets the usage
                    // text from the chain below, and surplus arguments reach the one at the end.
                    if (args.size() == 2) {
                        if (verb == "play") p->Play();
                        else if (verb == "pause") p->Pause();
                        else if (verb == "resume") p->Resume();
                        else if (verb == "stop") p->Stop();
                        else if (verb == "evaluate") p->Evaluate();
                        else return Reply::failure(kUsage);
                        return Reply::success(details(*p));
                    }
                    if (args.size() == 3 && verb == "time") {
                        const Json v = Console::parseValue(args[2]);
                        // setTime ignores a non-finite value silently, so the caller is told here.
                        // The type test has to come before the conversion.
                        if (!v.is_number() || !std::isfinite(v.get<double>()))
                            return Reply::failure("timeline: SECONDS must be a number");
                        // The time in the reply may differ from the one asked for: 12 on a looping
                        // timeline of 10 seconds becomes 2.
                        p->setTime(v.get<double>());
                        return Reply::success(details(*p));
                    }
                    return Reply::failure(kUsage);
                });
}

} // namespace engine
