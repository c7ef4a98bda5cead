/*
 * Turns the JSON text of a state machine into an AnimatorController whose names have been resolved
 * to indices, so its users can follow ints instead of strings. load() looks in a cache shared by
 * the whole process, then reads the file and hands the text to parse(), which runs build() on the
 * parsed JSON. The helpers under build() report a bad field by throwing, and parse() turns that
 * into an error string and a null result, so a half-built controller never gets out. Within
 * build() the order matters: parameters and states must exist before transitions can refer to
 * them.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"

namespace engine {
namespace {

// The transparent comparator std::less<> lets load() search with a string_view without first
// building a std::string. The map is a local static, so it is created on first use.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> c;
    return c;
}

// A field error: where (e.g. "states[1].speed") and what.
struct BadField {
    // Empty when the fault lies with the whole document; parse() then leaves the field out of its
    // message.
    std::string where;
    std::string message;
};

// BadField does not derive from std::exception, so code calling this must run under parse()'s
// handler for that type. Because it never returns, callers can go on as if the value they checked
// is good.
[[noreturn]] void fail(const std::string& where, const std::string& message) { throw BadField{where, message}; }

// Rejects a key that is not listed, so a misspelt optional field is an error and does not silently
// fall back to its default. At top level `where` is empty and the key stands alone; inside a
// state, "sped" is reported as "states[1].sped".
void checkKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (auto a : allowed) ok = ok || it.key() == a;
        if (!ok) fail(where.empty() ? it.key() : where + "." + it.key(), "unknown key");
    }
}

float number(const Json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expected a number, got " + j.dump());
    const double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "expected a finite number");
    return static_cast<float>(v);
}

bool boolean(const Json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, "expected true or false, got " + j.dump());
    return j.get<bool>();
}

std::string text(const Json& j, const std::string& where) {
    // The type test comes first because get<std::string>() throws the library's own exception on a
    // non-string, which would lose the field's path.
    if (!j.is_string() || j.get<std::string>().empty()) fail(where, "expected a non-empty name, got " + j.dump());
    return j.get<std::string>();
}

// Reads one transition. The state and parameter names are looked up in `c` at once and stored as
// indices, so `c` must already hold all its states and parameters, and neither list may be
// reordered afterwards.
AnimatorController::Transition transition(const AnimatorController& c, const Json& j, const std::string& where,
                                          bool fromAnyState) {
    if (!j.is_object()) fail(where, "a transition is an object");
    if (fromAnyState) checkKeys(j, where, {"to", "conditions", "duration", "hasExitTime", "exitTime", "canTransitionToSelf"});
    else checkKeys(j, where, {"to", "conditions", "duration", "hasExitTime", "exitTime"});
    AnimatorController::Transition t;
    if (!j.contains("to")) fail(where + ".to", "missing");
    const std::string to = text(j["to"], where + ".to");
    t.target = c.findState(to);
    if (t.target < 0) fail(where + ".to", "no state named '" + to + "'");
    if (j.contains("conditions")) {
        const Json& conditions = j["conditions"];
        if (!conditions.is_object()) fail(where + ".conditions", "expected {\"Parameter\": true/false, ...}");
        for (auto it = conditions.begin(); it != conditions.end(); ++it) {
            const std::string at = where + ".conditions." + it.key();
            AnimatorController::Condition condition;
            condition.parameter = c.findParameter(it.key());
            if (condition.parameter < 0) fail(at, "no bool parameter named '" + it.key() + "'");
            condition.value = boolean(*it, at);
            t.conditions.push_back(condition);
        }
    }
    if (j.contains("duration")) {
        t.duration = number(j["duration"], where + ".duration");
        if (t.duration < 0.0f) fail(where + ".duration", "must not be negative");
    }
    // An exit time given alone implies hasExitTime.
    t.hasExitTime = j.contains("exitTime");
    // An explicit value overrides the implied one. With "exitTime": 0.9 and "hasExitTime": false
    // the 0.9 is stored but the transition counts as having no exit time, so it needs conditions.
    // With "hasExitTime": true alone, exitTime keeps its default of 1.0, the end of the state.
    if (j.contains("hasExitTime")) t.hasExitTime = boolean(j["hasExitTime"], where + ".hasExitTime");
    if (j.contains("exitTime")) {
        t.exitTime = number(j["exitTime"], where + ".exitTime");
        if (t.exitTime < 0.0f) fail(where + ".exitTime", "must not be negative");
    }
    // Reached only for any-state transitions, since checkKeys() has already refused this key on a
    // state's own.
    if (j.contains("canTransitionToSelf"))
        t.canTransitionToSelf = boolean(j["canTransitionToSelf"], where + ".canTransitionToSelf");
    // Neither would fire on every frame, which is never what a designer means.
    if (t.conditions.empty() && !t.hasExitTime) fail(where, "needs conditions or an exit time");
    return t;
}

// Only curves with an empty path, the root's own, can qualify. The root's "localPosition.y" is not
// in the list, so it stays an ordinary channel.
bool isRootMotionCurve(const ClipCurve& c) {
    return c.path.empty() && (c.property == "localPosition.x" || c.property == "localPosition.z" ||
                              c.property == "rootMotion.x" || c.property == "rootMotion.z" ||
                              c.property == "rootMotion.yaw");
}

// Gives each distinct (path, property) pair one channel and each bone path one slot, numbered by
// first appearance across the states. If the first state drives A and B they become 0 and 1; a
// later state driving B and C gets curveChannels {1, 2}. States thus share indices, which lets
// their values be blended slot by slot. It appends to the lists, so it must run once per
// controller, after all clips are set.
void layOutChannels(AnimatorController& c) {
    std::map<std::pair<std::string, std::string>, int> channels;
    std::map<std::string, int, std::less<>> bones;
    for (auto& state : c.states) {
        if (!state.clip) continue;
        for (std::size_t i = 0; i < state.clip->curves.size(); ++i) {
            const ClipCurve& curve = state.clip->curves[i];
            // The size before the push is the index a new channel will have. For a pair already
            // known, emplace changes nothing and returns the existing entry, so pushing only when
            // `added` keeps map and vector in step.
            auto [it, added] = channels.emplace(std::make_pair(curve.path, curve.property), int(c.channels.size()));
            if (added) c.channels.push_back({curve.path, curve.property, isRootMotionCurve(curve)});
            state.curveChannels.push_back(it->second);
            if (isRootMotionCurve(curve)) {
                // The last letter is enough to tell the accepted names apart: "localPosition.x"
                // and "rootMotion.x" give 0, "rootMotion.yaw" ends in 'w' and gives 1, and the
                // ".z" names give 2. A new name in isRootMotionCurve() has to fit this scheme.
                const char axis = curve.property.back();
                state.rootMotion.emplace_back(int(i), axis == 'x' ? 0 : axis == 'w' ? 1 : 2);
            }
        }
        for (const BoneTrack& track : state.clip->bones) {
            auto [it, added] = bones.emplace(track.path, int(c.bonePaths.size()));
            if (added) c.bonePaths.push_back(track.path);
            state.boneChannels.push_back(it->second);
        }
    }
}

std::shared_ptr<AnimatorController> build(const Json& j) {
    if (!j.is_object()) fail("", "a controller file holds one JSON object");
    checkKeys(j, "", {"name", "parameters", "defaultState", "states", "anyStateTransitions"});
    auto c = std::make_shared<AnimatorController>();
    if (j.contains("name")) c->name = text(j["name"], "name");

    if (j.contains("parameters")) {
        const Json& params = j["parameters"];
        if (!params.is_object()) fail("parameters", "expected {\"Name\": default bool, ...}");
        for (auto it = params.begin(); it != params.end(); ++it)
            c->parameters.push_back({it.key(), boolean(*it, "parameters." + it.key())});
    }

    if (!j.contains("states")) fail("states", "missing");
    const Json& states = j["states"];
    if (!states.is_array() || states.empty()) fail("states", "expected a non-empty list");
    // Names first, so transitions may point at states listed after them.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) fail(where, "a state is an object");
        checkKeys(s, where, {"name", "clip", "speed", "loop", "transitions"});
        if (!s.contains("name")) fail(where + ".name", "missing");
        AnimatorController::State state;
        state.name = text(s["name"], where + ".name");
        // findState() returns the first match, so a second state of the same name could never be
        // reached by name.
        if (c->findState(state.name) >= 0) fail(where + ".name", "a second state named '" + state.name + "'");
        if (s.contains("clip")) {
            const std::string clipName = text(s["clip"], where + ".clip");
            // Clip names pick a file: keep them inside the animations folder.
            if (clipName.find_first_of("/\\") != std::string::npos || clipName == "..")
                fail(where + ".clip", "'" + clipName + "' is not a plain clip name");
            std::string error;
            state.clip = AnimationClip::load(clipName, &error);
            if (!state.clip) fail(where + ".clip", error);
            // Taken before the "loop" key is read below, so that an explicit value in the state
            // wins over the clip's.
            state.loop = state.clip->loop;
        }
        if (s.contains("speed")) state.speed = number(s["speed"], where + ".speed");
        if (s.contains("loop")) state.loop = boolean(s["loop"], where + ".loop");
        c->states.push_back(std::move(state));
    }
    // Second pass over the same list. The first pass pushed exactly one state per entry or threw,
    // so index i means the same state in the JSON and in c->states.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "].transitions";
        if (!states[i].contains("transitions")) continue;
        const Json& list = states[i]["transitions"];
        if (!list.is_array()) fail(where, "expected a list");
        for (std::size_t k = 0; k < list.size(); ++k)
            c->states[i].transitions.push_back(transition(*c, list[k], where + "[" + std::to_string(k) + "]", false));
    }
    if (j.contains("anyStateTransitions")) {
        const Json& list = j["anyStateTransitions"];
        if (!list.is_array()) fail("anyStateTransitions", "expected a list");
        for (std::size_t k = 0; k < list.size(); ++k)
            c->anyStateTransitions.push_back(
                transition(*c, list[k], "anyStateTransitions[" + std::to_string(k) + "]", true));
    }
    layOutChannels(*c);
    // Without this key defaultState stays 0, the first state listed, which exists because an empty
    // list was refused above.
    if (j.contains("defaultState")) {
        const std::string name = text(j["defaultState"], "defaultState");
        c->defaultState = c->findState(name);
        if (c->defaultState < 0) fail("defaultState", "no state named '" + name + "'");
    }
    return c;
}

} // namespace

// Exact, case-sensitive linear search; -1 means not found, and callers test for a negative result.
int AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Fails in two stages, syntax first and then content, and returns null for both. `label` only
// prefixes the message, as in "Door.json: states[1].speed: expected a number, got true". `error`
// may be null and is left untouched on success. The result is not cached here, but the clips it
// names are loaded.
std::shared_ptr<const AnimatorController> AnimatorController::parse(std::string_view text, const std::string& label,
                                                                    std::string* error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        if (error) *error = label + ": bad JSON: " + e.what();
        return nullptr;
    }
    try {
        return build(j);
    } catch (const BadField& e) {
        if (error) *error = label + (e.where.empty() ? "" : ": " + e.where) + ": " + e.message;
    } catch (const Json::exception& e) {
        if (error) *error = label + ": " + e.what();
    }
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name, std::string* error) {
    // Looking here before checking the name is fine, because only names that passed the check and
    // loaded are stored. The key is the requested name, not the "name" inside the file. Failures
    // are not stored, so a later call reads the file again.
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    // Names come from scene files: keep them to one plain file name inside the controllers folder.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") {
        if (error) *error = "controller name '" + std::string(name) + "' is not a plain file name";
        return nullptr;
    }
    const auto file = Application::contentPath() / "controllers" / (std::string(name) + ".json");
    std::string readError;
    auto contents = FileUtil::readWholeFile(file, &readError);
    if (!contents) {
        if (error) *error = file.string() + ": cannot read the controller (" + readError + ")";
        return nullptr;
    }
    auto controller = parse(*contents, file.string(), error);
    if (controller) {
        // Casting const away is legal because build() created the object as non-const. It happens
        // before the controller enters the cache, so other callers never see the name change.
        if (controller->name.empty()) std::const_pointer_cast<AnimatorController>(controller)->name = std::string(name);
        cache().emplace(std::string(name), controller);
    }
    return controller;
}

// Drops only the cache's own references: controllers still held elsewhere live on unchanged, and
// the next load() of a name reads its file again.
void AnimatorController::clearCache() { cache().clear(); }

} // namespace engine
