#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"

namespace engine {

class GameObject;

// One animated value: a property of the object at `path` below the animated root ("" is the
// root itself), driven by a curve over the clip's time.
struct ClipCurve {
    std::string path;
    std::string property; // "localPosition.x", "localEulerAngles.y", "localScale.z", "active", "color.a", ...
    Curve curve;
};

// Keyframed curves on an object's children (clip files: content/animations/<name>.json):
//   {"name": "Logo", "length": 4.0, "loop": false,
//    "curves": [{"path": "Logo/Title", "property": "color.a", "keys": [[0, 0], [1, 1], [3, 1], [4, 0]]}]}
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;

    // Loads a clip by name from the content folder; null with `error` set when the file is missing
    // or malformed. Loaded clips are cached for the run.
    static std::shared_ptr<const AnimationClip> load(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<const AnimationClip> parse(std::string_view text, const std::string& label,
                                                      std::string* error = nullptr);
    static void clearCache();

    // Writes the clip's values at `time` onto the objects below `root`.
    void sample(GameObject& root, float time) const;
};

} // namespace engine
