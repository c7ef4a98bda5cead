#pragma once

#include "engine/core/Json.h"
#include "engine/render/Material.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The shared materials, read once per run from content/materials/<name>.json:
//
//   {"Color": "#C8B89A" | [r, g, b, a], "Texture": "wood-planks" | "signs/exit.png",
//    "TextureSeed": 3, "Tiling": [0.5, 0.5], "EmissionColor": [r, g, b], "Smoothness": 0.2,
//    "Unlit": false, "Transparent": false, "DoubleSided": false,
//    "Floats": {"_Fade": 0}, "Colors": {"_RimColor": "#FFFFFF"}}
//
// Every key is optional. "Texture" is a procedural texture name (ProceduralTextures) or a PNG
// path below content/textures/. Names and paths come from designer data, so they are confined:
// a material name is letters, digits, '-', '_' and '/' between names; a texture path is relative,
// without "..", and must stay inside content/textures/.
class MaterialLibrary {
public:
    MaterialLibrary() = delete;

    // The shared material. A missing or broken file gives the fallback material (dull grey) and
    // one log line naming the file and the problem; never null. "" is the fallback too.
    static std::shared_ptr<Material> get(std::string_view name);
    // nullptr and the reason when the material cannot be loaded (cached either way).
    static std::shared_ptr<Material> load(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<Material> fallback();

    // Reads material settings; `label` names the source in the error.
    static std::shared_ptr<Material> fromJson(const Json& json, const std::string& name, const std::string& label,
                                              std::string* error);
    static std::shared_ptr<Material> parse(std::string_view text, const std::string& name, std::string* error);

    // Makes a material made in code available under a name (replacing any loaded one).
    static void add(std::string name, std::shared_ptr<Material> material);
    // Forgets every loaded material (a fresh run does this through ClassState).
    static void clear();

    // Where materials are read from; empty resets to <content>/materials.
    static void setFolder(std::filesystem::path folder);
    static std::filesystem::path folder();
    // content/textures, where picture textures are read from.
    static std::filesystem::path textureFolder();

    static bool validName(std::string_view name);
    static bool validTexturePath(std::string_view path);
    static bool isPictureTexture(std::string_view texture);
};

} // namespace engine
