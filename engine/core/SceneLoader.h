#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Scene.h"

namespace engine {

// Reads scene and prefab files (JSON, in content/) into scenes. A file is read whole (regular
// files only: a pipe or a device named like a scene never stalls the load), every
// object built, then every reference resolved; any error (bad JSON, unknown type or field, wrong
// value type, dangling reference) fails the whole load with a message naming the file, the object
// path and the field, and nothing half-built is left behind. Objects nest at most
// kMaxObjectDepth levels (with prefab instances counted in).
//
// Scene file:   {"name": "Menu", "objects": [ OBJECT, ... ]}
// OBJECT:       {"name": "Door", "id": "door1", "tag": "Door", "layer": 0, "active": true,
//                "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or s,
//                "components": [{"type": "Door_Interaction", "enabled": true, "Field": value, ...}],
//                "children": [ OBJECT, ... ]}
// prefab use:   {"prefab": "Door", "name": ..., "position": ..., "overrides": {"Child/Path": {"active": false,
//                "components": {"Type": {"Field": value}}}}, "components": [...], "children": [...]}
//               ("" in overrides is the instance root). A prefab file is one OBJECT, in content/prefabs/.
// References:   an object path from the scene root ("Canvas/Panel/Button"), "#id", or null. Inside a prefab
//               file paths are relative to the prefab's root ("." is the root itself) and ids are its own.
class SceneLoader {
public:
    static constexpr int kMaxObjectDepth = 128;

    struct Result {
        std::unique_ptr<Scene> scene;
        std::string error; // empty on success
    };

    // Step-wise building, so a load can be spread over frames.
    class Build;

    static Result loadFile(const std::filesystem::path& file);
    static Result loadText(std::string_view text, const std::string& fileLabel);
    // The file of a scene name: content/scenes/<name>.json.
    static std::filesystem::path sceneFile(std::string_view sceneName);
    // Scene names come from the console and from designers' settings: only a plain file name
    // (no folder separators, not "." or "..") picks a file, and only inside content/scenes.
    static bool validSceneName(std::string_view sceneName, std::string* reason = nullptr);
    static std::filesystem::path prefabFile(std::string_view prefabName);

    // Builds a prefab instance into a scene (live or not) under `parent`. Null and `error` set on failure;
    // nothing is left in the scene then.
    static GameObject* instantiate(Scene& scene, std::string_view prefabName, Transform* parent, std::string& error);
};

class SceneLoader::Build {
public:
    Build(std::filesystem::path file);
    Build(std::string text, std::string fileLabel);
    ~Build();

    // Does up to `objectBudget` top-level objects of work; true when finished (check error()).
    bool step(int objectBudget);
    bool done() const { return done_; }
    float progress() const;
    const std::string& error() const { return error_; }
    // The finished scene (null on error); ownership passes to the caller.
    std::unique_ptr<Scene> takeScene();

private:
    friend class SceneLoader;
    struct State;
    std::unique_ptr<State> state_;
    bool done_ = false;
    std::string error_;
};

} // namespace engine
