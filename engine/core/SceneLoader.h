#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Scene.h"

namespace engine {

// Reads scene and prefab files (JSON, in content/) into scenes. A file is read whole, every
// object built, then every reference resolved; any error (bad JSON, unknown type or field, wrong
// value type, dangling reference) fails the whole load with a message naming the file, the object
// path and the field, and nothing half-built is left behind.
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
    static std::filesystem::path prefabFile(std::string_view prefabName);

    // Builds a prefab instance into a scene (live or not) under `parent`. Null and `error` set on failure;
    // nothing is left in the scene then.
    static GameObject* instantiate(Scene& scene, std::string_view prefabName, Transform* parent, std::string& error);

    // Parsed prefab files by name: the one to instance and every prefab it uses, read and parsed
    // without touching any scene, so on any thread (see readPrefabs).
    using PrefabDocuments = std::map<std::string, Json, std::less<>>;
    // Reads and parses `prefabName` and, recursively, the prefabs it uses. False and `error` set
    // when a file is missing or is not JSON (the message names the file).
    static bool readPrefabs(std::string_view prefabName, PrefabDocuments& out, std::string& error);

    // A prefab instance built over several frames into a live scene (see below).
    class Instancing;
};

// Instances a prefab from parsed documents a few objects at a time. The root is made first and
// held inactive, so nothing of the instance wakes while it is half-built; the last step resolves
// the references and activates it (as the prefab says). A failure, or cancel(), takes back
// everything that was built. The scene must outlive the instancing or be told through cancel().
class SceneLoader::Instancing {
public:
    Instancing(Scene& scene, std::string prefabName, PrefabDocuments documents);
    ~Instancing();
    Instancing(const Instancing&) = delete;
    Instancing& operator=(const Instancing&) = delete;

    // Builds up to `objectBudget` of the prefab's top-level children (at least one step of work);
    // true when finished (check error()).
    bool step(int objectBudget);
    bool done() const { return done_; }
    const std::string& error() const { return error_; }
    // The instance once done without error; null before and on failure.
    GameObject* root() const;
    // 0..1: the share of the prefab's top-level children built.
    float progress() const;
    // Removes what was built (nothing woke yet) and ends the instancing.
    void cancel();

private:
    struct State;
    std::unique_ptr<State> state_;
    bool done_ = false;
    std::string error_;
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
    friend class SceneLoader::Instancing;
    struct State;
    std::unique_ptr<State> state_;
    bool done_ = false;
    std::string error_;
};

} // namespace engine
