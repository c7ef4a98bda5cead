/*
 * Registers the built-in commands as lambdas that take the words after the command name and return
 * a Reply. Commands that address an object or member go through requireObject or parseTarget,
 * which throw FieldError when a lookup fails; Console::run turns that into an error line, so the
 * lambdas use the result without a null check. load, step and run can return a reply that waits,
 * whose then callback reads its result after the frames have passed. The others answer at once.
 */
#include "engine/console/CoreCommands.h"

#include <cmath>
#include <limits>

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

using Reply = Console::Reply;

// "Type.Member" (class level) or "object/path:Component.Member" (an instance).
struct Target {
    const TypeInfo* type = nullptr;
    Component* component = nullptr; // null for class-level targets
    std::string member;
};

Scene& requireScene() {
    Scene* s = SceneManager::activeScene();
    if (!s) throw FieldError("no scene is loaded");
    return *s;
}

GameObject& requireObject(const std::string& path) {
    GameObject* o = requireScene().findByPath(path);
    if (!o) throw FieldError("no object '" + path + "'");
    return *o;
}

// Accepts Type.Member, path:Component.Member, and the latter with the path as a JSON string.
// Throws FieldError on a missing dot, an unknown type, a missing object or a component the object
// lacks. The member is not checked here; each command looks it up itself.
Target parseTarget(const std::string& word) {
    std::string text = word;
    // A quoted object path followed by :Component.Member.
    if (!text.empty() && text.front() == '"') {
        // With "My Object":Light.range, close is 10: the first 11 characters unquote to My Object
        // and :Light.range is put back, giving My Object:Light.range.
        const auto close = text.find("\":");
        if (close != std::string::npos) text = Console::parseText(text.substr(0, close + 1)) + text.substr(close + 1);
        else text = Console::parseText(text);
    }
    Target t;
    // The last colon splits, so an object path may itself contain colons.
    const auto colon = text.rfind(':');
    std::string typeAndMember = colon == std::string::npos ? text : text.substr(colon + 1);
    // The first dot splits, so later dots stay in the member: Light.a.b gives Light and a.b.
    const auto dot = typeAndMember.find('.');
    if (dot == std::string::npos) throw FieldError("expected Type.Member or path:Component.Member, got '" + word + "'");
    const std::string typeName = typeAndMember.substr(0, dot);
    t.member = typeAndMember.substr(dot + 1);
    t.type = TypeRegistry::find(typeName);
    if (!t.type) throw FieldError("unknown type '" + typeName + "'");
    // A class-level target skips this block and leaves component null, which is how get, set and
    // call tell the two kinds apart.
    if (colon != std::string::npos) {
        GameObject& object = requireObject(text.substr(0, colon));
        t.component = object.getComponent(*t.type);
        if (!t.component) throw FieldError("'" + object.path() + "' has no component " + typeName);
    }
    return t;
}

std::vector<Json> parseArgs(const std::vector<std::string>& args, std::size_t from) {
    std::vector<Json> out;
    for (std::size_t i = from; i < args.size(); ++i) out.push_back(Console::parseValue(args[i]));
    return out;
}

Json paths(const std::vector<GameObject*>& objects) {
    Json a = Json::array();
    for (GameObject* o : objects) a.push_back(o->path());
    return a;
}

// Leaves out objects already queued for destruction, so find does not list paths that are about to
// vanish.
std::vector<GameObject*> allObjects(const Scene& scene) {
    std::vector<GameObject*> out;
    scene.forEachObject([&](GameObject& o) {
        if (!o.destroyQueued()) out.push_back(&o);
    });
    return out;
}

} // namespace

// The outcome is not known on return; the reply's callbacks settle it later, so they hold copies
// of what they need. waitFrames stays 0, so ConsoleRunner tests the condition as soon as it gets
// the reply and then after each frame, up to the default limit.
Console::Reply loadSceneReply(const std::string& name, std::function<Console::Reply()> loaded) {
    // Must be read before loadScene, since a changed count is what tells a load that happened from
    // one that failed.
    const uint64_t before = SceneManager::loadCount();
    SceneManager::loadScene(name);
    Reply r;
    // If the count was 4 and is still 4 with nothing pending, the load failed and the wait ends;
    // if it is now 5, the wait goes on until the new scene has started.
    r.until = [before] {
        return !SceneManager::loadPending() &&
               (SceneManager::loadCount() == before || SceneManager::activeSceneStarted());
    };
    r.then = [name, before, loaded = std::move(loaded)] {
        // A changed count is not enough: a different scene may have become active in the meantime.
        if (SceneManager::loadCount() == before || SceneManager::activeSceneName() != name) {
            const std::string why = SceneManager::lastError().empty() ? "scene '" + name + "' did not load"
                                                                      : SceneManager::lastError();
            return Reply::failure(why + "; " + SceneManager::describeActive());
        }
        return loaded();
    };
    return r;
}

// help and quit capture console by reference and run captures engine, so both must outlive the
// registered commands. Calling this again replaces the entries, because Console::add stores by
// name.
void registerCoreCommands(Console& console, Engine& engine) {
    console.add("help", "help [COMMAND]", "lists the commands, or shows one", [&console](const auto& args) {
        if (!args.empty()) {
            auto it = console.commands().find(Console::parseText(args[0]));
            if (it == console.commands().end()) return Reply::failure("unknown command '" + args[0] + "'");
            return Reply::success(it->second.usage + " - " + it->second.help);
        }
        Json list = Json::array();
        for (const auto& [name, c] : console.commands()) list.push_back(c.usage + " - " + c.help);
        return Reply::success(list);
    });

    console.add("quit", "quit", "ends the run", [&console](const auto&) {
        console.requestQuit();
        Application::quit();
        return Reply::success();
    });

    console.add("scene", "scene", "the active scene's name",
                [](const auto&) { return Reply::success(SceneManager::activeSceneName()); });

    console.add("load", "load SCENE", "loads a scene of the content folder and answers once its first frame has run",
                [](const auto& args) {
        if (args.size() != 1) return Reply::failure("usage: load SCENE");
        const std::string name = Console::parseText(args[0]);
        return loadSceneReply(name, [name] { return Reply::success(name); });
    });

    console.add("step", "step [N]", "runs N frames (default 1)", [](const auto& args) {
        int n = 1;
        if (!args.empty()) {
            Json v = Console::parseValue(args[0]);
            // The type test comes first because get throws on text. The range is tested as long
            // long, before the narrowing to int below, so an oversized number cannot wrap into a
            // valid frame count.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 10000000)
                return Reply::failure("step: N must be a whole number >= 0");
            n = v.get<int>();
        }
        Reply r;
        r.waitFrames = n;
        // Runs once the frames have passed, so the answer is the count at the end, not the one at
        // entry.
        r.then = [] { return Reply::success(static_cast<long long>(Time::frameCount())); };
        if (n == 0) return Reply::success(static_cast<long long>(Time::frameCount()));
        return r;
    });

    console.add("run", "run SECONDS", "runs frames for that much unscaled time", [&engine](const auto& args) {
        if (args.empty()) return Reply::failure("usage: run SECONDS");
        Json v = Console::parseValue(args[0]);
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1e6)
            return Reply::failure("run: SECONDS must be a number >= 0");
        const double seconds = v.get<double>();
        Reply r;
        // The answer is Time::time(), not the unscaled clock that SECONDS is measured on, so the
        // two can advance by different amounts.
        r.then = [] { return Reply::success(Time::time()); };
        const double dt = engine.config().fixedFrameTime;
        if (dt <= 0) {
            // Frames of real length (the window without --fixed-dt): run until that much time passed.
            if (seconds == 0) return Reply::success(Time::time());
            // The end is fixed on entry: at 12.5 s of unscaled time, run 3 waits for 15.5. The
            // last frame may overshoot it.
            const double until = Time::unscaledTime() + seconds;
            r.until = [until] { return Time::unscaledTime() >= until; };
            // The default limit of 100000 frames would time out after about 28 minutes at 60
            // frames per second.
            r.untilLimitFrames = std::numeric_limits<int>::max();
            return r;
        }
        // Rounded, not truncated: in doubles 0.3 / 0.1 comes out just under 3, and a plain cast
        // would run 2 frames instead of 3.
        const int frames = static_cast<int>(std::llround(seconds / dt));
        r.waitFrames = frames;
        // A span under half a frame rounds to 0: with frames of 0.02 s, run 0.005 gives 0.25 and
        // answers at once.
        if (frames == 0) return Reply::success(Time::time());
        return r;
    });

    console.add("time", "time [SCALE]", "the clock; with SCALE sets the time scale", [](const auto& args) {
        if (!args.empty()) {
            Json v = Console::parseValue(args[0]);
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // as well.
            if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= Time::kMaximumTimeScale))
                return Reply::failure("time: SCALE must be a number from 0 to " +
                                      std::to_string(static_cast<int>(Time::kMaximumTimeScale)));
            Time::setTimeScale(v.get<float>());
        }
        return Reply::success(Json{{"time", Time::time()},
                                   {"unscaledTime", Time::unscaledTime()},
                                   {"timeScale", Time::timeScale()},
                                   {"deltaTime", Time::deltaTime()},
                                   {"frame", Time::frameCount()},
                                   {"timeSinceLevelLoad", Time::timeSinceLevelLoad()}});
    });

    console.add("get", "get Type.Field | get PATH:Component.Field", "reads a class-level or instance field",
                [](const auto& args) {
                    if (args.size() != 1) return Reply::failure("usage: get Type.Field | get PATH:Component.Field");
                    // Instance and class-level fields are found by separate lookups, with no
                    // fallback from one to the other.
                    Target t = parseTarget(args[0]);
                    if (t.component) {
                        const FieldInfo* f = t.type->findField(t.member);
                        if (!f) return Reply::failure(t.type->name + " has no field '" + t.member + "'");
                        return Reply::success(f->read(static_cast<const void*>(t.component)));
                    }
                    const StaticFieldInfo* f = t.type->findStaticField(t.member);
                    if (!f) return Reply::failure(t.type->name + " has no class-level field '" + t.member + "'");
                    return Reply::success(f->read());
                });

    console.add("set", "set Type.Field VALUE | set PATH:Component.Field VALUE",
                "writes a field (VALUE as JSON; references as object paths)", [](const auto& args) {
                    if (args.size() != 2) return Reply::failure("usage: set TARGET VALUE");
                    Target t = parseTarget(args[0]);
                    // A bare word becomes JSON text here, which is how an object path reaches the
                    // field's write without quotes.
                    const Json value = Console::parseValue(args[1]);
                    // A refused value names the field it was meant for.
                    auto write = [&t](auto&& assign) {
                        try {
                            assign();
                        } catch (const FieldError& e) {
                            throw FieldError(t.type->name + "." + t.member + ": " + e.what());
                        }
                    };
                    if (t.component) {
                        const FieldInfo* f = t.type->findField(t.member);
                        if (!f) return Reply::failure(t.type->name + " has no field '" + t.member + "'");
                        write([&] { f->write(static_cast<void*>(t.component), value, FieldContext::immediate()); });
                        // Reads the field back instead of echoing the input, so a value that the
                        // write altered shows as stored.
                        return Reply::success(f->read(static_cast<const void*>(t.component)));
                    }
                    const StaticFieldInfo* f = t.type->findStaticField(t.member);
                    if (!f) return Reply::failure(t.type->name + " has no class-level field '" + t.member + "'");
                    write([&] { f->write(value, FieldContext::immediate()); });
                    return Reply::success(f->read());
                });

    console.add("call", "call Type.Operation ARGS... | call PATH:Component.Operation ARGS...",
                "calls an operation (arguments as JSON values)", [](const auto& args) {
                    if (args.empty()) return Reply::failure("usage: call TARGET ARGS...");
                    Target t = parseTarget(args[0]);
                    // Word 0 is the target, so the arguments start at 1: "2 on" after it gives the
                    // number 2 and the text on. Their count is not checked here.
                    const auto values = parseArgs(args, 1);
                    if (t.component) {
                        const OpInfo* op = t.type->findOp(t.member);
                        if (!op) return Reply::failure(t.type->name + " has no operation '" + t.member + "'");
                        return Reply::success(op->call(t.component, values));
                    }
                    const StaticOpInfo* op = t.type->findStaticOp(t.member);
                    if (!op) return Reply::failure(t.type->name + " has no class-level operation '" + t.member + "'");
                    return Reply::success(op->call(values));
                });

    // No match is not an error: the answer is ok []. A missing scene is one, and it is reported
    // before the kind is checked.
    console.add("find", "find tag TAG | find name NAME | find type TYPE",
                "paths of the matching objects, inactive ones included", [](const auto& args) {
                    if (args.size() != 2) return Reply::failure("usage: find tag|name|type VALUE");
                    const std::string kind = args[0];
                    const std::string value = Console::parseText(args[1]);
                    Scene& scene = requireScene();
                    std::vector<GameObject*> found;
                    if (kind == "tag") {
                        for (GameObject* o : allObjects(scene))
                            if (o->tag() == value) found.push_back(o);
                    } else if (kind == "name") {
                        for (GameObject* o : allObjects(scene))
                            if (o->name() == value) found.push_back(o);
                    } else if (kind == "type") {
                        // Resolved before the loop, so a misspelt type gives an error instead of
                        // an empty list.
                        const TypeInfo* type = TypeRegistry::find(value);
                        if (!type) return Reply::failure("unknown type '" + value + "'");
                        for (GameObject* o : allObjects(scene))
                            if (o->getComponent(*type)) found.push_back(o);
                    } else {
                        return Reply::failure("find: expected tag, name or type, got '" + kind + "'");
                    }
                    return Reply::success(paths(found));
                });

    console.add("active", "active PATH [true|false]",
                "whether an object is active in the hierarchy; with a value sets its own flag",
                [](const auto& args) {
                    if (args.empty() || args.size() > 2) return Reply::failure("usage: active PATH [true|false]");
                    GameObject& o = requireObject(Console::parseText(args[0]));
                    if (args.size() == 2) {
                        Json v = Console::parseValue(args[1]);
                        // Only the bare words true and false pass; 1 or a quoted "true" is refused
                        // before the object is changed.
                        if (!v.is_boolean()) return Reply::failure("active: expected true or false");
                        o.setActive(v.get<bool>());
                    }
                    // Reports the state in the hierarchy, not the flag just set, so "active PATH
                    // true" can still answer false under an inactive parent.
                    return Reply::success(o.activeInHierarchy());
                });

    console.add("children", "children PATH", "the names of an object's children", [](const auto& args) {
        if (args.size() != 1) return Reply::failure("usage: children PATH");
        GameObject& o = requireObject(Console::parseText(args[0]));
        Json a = Json::array();
        // Bare names, unlike find and roots, which answer with paths.
        for (Transform* c : o.transform().children()) a.push_back(c->gameObject().name());
        return Reply::success(a);
    });

    console.add("components", "components PATH", "the component types on an object", [](const auto& args) {
        if (args.size() != 1) return Reply::failure("usage: components PATH");
        GameObject& o = requireObject(Console::parseText(args[0]));
        Json a = Json::array();
        for (const auto& c : o.components()) a.push_back(c->type().name);
        return Reply::success(a);
    });

    console.add("roots", "roots", "the paths of the scene's root objects", [](const auto&) {
        // A scene without objects gives ok [], while no scene at all gives an error.
        return Reply::success(paths(requireScene().roots()));
    });

    console.add("types", "types", "every registered type", [](const auto&) {
        Json a = Json::array();
        for (const TypeInfo* t : TypeRegistry::all()) a.push_back(t->name);
        return Reply::success(a);
    });
}

} // namespace engine
