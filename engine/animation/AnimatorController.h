#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A state machine's data: bool parameters, states playing clips, transitions between them
// (controller files: content/controllers/<name>.json):
//   {"name": "Door",
//    "parameters": {"Open": false},
//    "defaultState": "Closed",
//    "states": [
//      {"name": "Closed", "clip": "DoorClosed"},
//      {"name": "Opening", "clip": "DoorOpen", "speed": 1.5, "loop": false,
//       "transitions": [{"to": "Closed", "conditions": {"Open": false}, "duration": 0.25,
//                        "hasExitTime": true, "exitTime": 0.9}]}],
//    "anyStateTransitions": [{"to": "Opening", "conditions": {"Open": true}, "duration": 0.1}]}
// A state without "clip" drives nothing and lasts one second. "loop" defaults to the clip's own.
// A transition fires when all its conditions hold and, with an exit time, once the state's
// normalised time reaches it (for a looping state: each time a loop passes it).
struct AnimatorController {
    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };
    struct Condition {
        int parameter = -1; // index into parameters
        bool value = true;
    };
    struct Transition {
        int target = -1; // index into states
        std::vector<Condition> conditions;
        float duration = 0.0f; // seconds of cross-fade, >= 0
        bool hasExitTime = false;
        float exitTime = 1.0f; // normalised time of the source state
        bool canTransitionToSelf = false; // any-state transitions only
    };
    // A value some state's clip drives: what the animator blends and writes, worked out once for
    // every clip of the machine so that a frame needs no lookups by name.
    struct Channel {
        std::string path;
        std::string property;
        bool rootMotion = false; // the root's travel (see Animator)
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // null: an empty state
        float speed = 1.0f;
        bool loop = false;
        std::vector<Transition> transitions;
        std::vector<int> curveChannels; // per clip curve: its index in channels
        std::vector<int> boneChannels;  // per clip bone track: its index in bonePaths
        std::vector<std::pair<int, int>> rootMotion; // (clip curve, 0 = x, 1 = yaw, 2 = z)
        // Seconds one normalised unit lasts (the clip's length; 1 for an empty state).
        float length() const { return clip && clip->length > 0.0f ? clip->length : 1.0f; }
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    int defaultState = 0;
    std::vector<Channel> channels;
    std::vector<std::string> bonePaths;

    int findState(std::string_view stateName) const;
    int findParameter(std::string_view parameterName) const;

    // Loads a controller by name from the content folder (its clips from content/animations); null
    // with `error` naming the file and the field when anything is missing or malformed. Cached for the run.
    static std::shared_ptr<const AnimatorController> load(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> parse(std::string_view text, const std::string& label,
                                                           std::string* error = nullptr);
    static void clearCache();
};

} // namespace engine
