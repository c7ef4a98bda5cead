#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Types.h"

namespace engine {

class GameObject;

// One animated value: a property of the object at `path` below the animated root ("" is the
// root itself), driven by a curve over the clip's time.
struct ClipCurve {
    std::string path;
    std::string property; // "localPosition.x", "localEulerAngles.y", "localScale.z", "active", "color.a", ...
    Curve curve;
};

// A bone's local pose over the clip, sampled evenly at the clip's sample rate from time 0 (the
// last sample sits at the clip's end, so a loop's last sample repeats its first). Either list
// may be empty (that part of the bone is not driven); one sample holds still. Dense samples
// blended linearly keep evaluation to two reads per bone, whatever the motion's shape.
struct BoneTrack {
    std::string path;
    std::vector<Quat> rotations; // unit quaternions
    std::vector<Vec3> positions;

    Quat rotationAt(float time, float sampleRate) const;
    Vec3 positionAt(float time, float sampleRate) const;
};

// Keyframed curves on an object's children (clip files: content/animations/<name>.json):
//   {"name": "Logo", "length": 4.0, "loop": false,
//    "curves": [{"path": "Logo/Title", "property": "color.a", "keys": [[0, 0], [1, 1], [3, 1], [4, 0]]}]}
// and, for skeletons, sampled bone tracks (flat lists; rotations as quaternions x, y, z, w, or as
// "euler" degrees x, y, z in the transforms' Z-X-Y order):
//   "sampleRate": 30,
//   "bones": [{"path": "Hips/Spine", "rotation": [x, y, z, w, ...], "position": [x, y, z, ...]}]
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float sampleRate = 30.0f; // bone samples per second
    std::vector<ClipCurve> curves;
    std::vector<BoneTrack> bones;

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
