/*
 * Finds materials by name, reading a JSON file on the first request and remembering failures as
 * well as successes until the cache is cleared. get() wraps load() and replaces a null result with
 * one shared grey material; load() checks the name, reads the file and hands the JSON to
 * fromJson(), which parse() also uses for text in memory. Bad settings travel as FieldError,
 * gaining the setting's name on the way, and become an error string in fromJson(). Pointers handed
 * out for a name are shared, so changing a material changes it for its other users.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/ClassState.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/ProceduralTextures.h"

#include <cctype>
#include <map>

namespace engine {
namespace {

// A name sits in at most one of the two maps: load() fills one only after missing in both, and
// add() erases the failure. An empty folder stands for the default one.
struct LibraryState {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> failed; // name -> reason
    std::filesystem::path folder;
};

// The initialiser of the second static runs once, so the reset is registered a single time however
// often state() is called. That reset also drops a folder chosen with setFolder(), which clear()
// leaves alone.
LibraryState& state() {
    static LibraryState s;
    static const bool registered = [] {
        ClassState::add("MaterialLibrary", [] {
            state().loaded.clear();
            state().failed.clear();
            state().folder.clear();
        });
        return true;
    }();
    (void)registered;
    return s;
}

// The codec's error does not carry the key, so it is rethrown with the key in front, as
// readNumber() does too.
Color readColor(const Json& j, const char* key) {
    Color c;
    try {
        Codec<Color>::write(c, j, FieldContext::immediate());
    } catch (const FieldError& e) {
        throw FieldError(std::string(key) + ": " + e.what());
    }
    return c;
}

float readNumber(const Json& j, const std::string& key) {
    if (!j.is_number()) throw FieldError(key + ": expected a number, got " + j.dump());
    try {
        return detail::finiteNumber<float>(j, "float");
    } catch (const FieldError& e) {
        throw FieldError(key + ": " + e.what());
    }
}

// Strict on purpose of type: 1 or "true" in quotes is an error, not a true.
bool readBool(const Json& j, const char* key) {
    if (!j.is_boolean()) throw FieldError(std::string(key) + ": expected true or false, got " + j.dump());
    return j.get<bool>();
}

} // namespace

bool MaterialLibrary::validName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/') return false;
    char previous = 0;
    for (char c : name) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127, hence the cast.
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/';
        if (!ok || (c == '/' && previous == '/')) return false;
        previous = c;
    }
    return true;
}

// Backslash and colon are refused by hand because outside Windows std::filesystem takes them for
// ordinary characters. The path is then checked part by part: "signs/../exit.png" has a ".." part
// and fails, while "exit..old.png" is a single part and passes.
bool MaterialLibrary::validTexturePath(std::string_view path) {
    if (path.empty() || path.size() > 256) return false;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    const std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

bool MaterialLibrary::isPictureTexture(std::string_view texture) {
    return texture.size() > 4 && (texture.ends_with(".png") || texture.ends_with(".PNG") ||
                                  texture.ends_with(".jpg") || texture.ends_with(".jpeg"));
}

std::filesystem::path MaterialLibrary::folder() {
    const auto& f = state().folder;
    return f.empty() ? Application::contentPath() / "materials" : f;
}

// Cached entries came from the old folder, so they are dropped. Materials registered with add() go
// too; register them after this call.
void MaterialLibrary::setFolder(std::filesystem::path folder) {
    state().folder = std::move(folder);
    clear();
}

std::filesystem::path MaterialLibrary::textureFolder() {
    return Application::contentPath() / "textures";
}

// Made on first use and kept outside the cache, so clear() does not replace it. The same object
// goes to each caller, and editing it would recolour everything that fell back.
std::shared_ptr<Material> MaterialLibrary::fallback() {
    static const std::shared_ptr<Material> m = [] {
        auto f = std::make_shared<Material>("Fallback");
        f->setColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
        f->setSmoothness(0.0f);
        return f;
    }();
    return m;
}

// All or nothing: the first bad setting discards the material and returns null. Settings left out
// keep the defaults of Material, and an unknown key is an error so that a misspelling is noticed.
// Where "Smoothness" and a "_Smoothness" under "Floats" both appear, the one visited later wins.
std::shared_ptr<Material> MaterialLibrary::fromJson(const Json& json, const std::string& name,
                                                    const std::string& label, std::string* error) {
    auto m = std::make_shared<Material>(name);
    try {
        if (!json.is_object()) throw FieldError("expected an object of material settings");
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "Color") m->setColor(readColor(v, "Color"));
            else if (key == "EmissionColor") m->setEmissionColor(readColor(v, "EmissionColor"));
            else if (key == "Smoothness") m->setSmoothness(readNumber(v, key));
            else if (key == "Unlit") m->setUnlit(readBool(v, "Unlit"));
            else if (key == "Transparent") m->setTransparent(readBool(v, "Transparent"));
            else if (key == "DoubleSided") m->setDoubleSided(readBool(v, "DoubleSided"));
            else if (key == "CastShadows") m->setCastsShadows(readBool(v, "CastShadows"));
            else if (key == "Additive") m->setAdditive(readBool(v, "Additive"));
            else if (key == "EmissionStrength") m->setEmissionStrength(readNumber(v, key));
            else if (key == "Shader") {
                // A value that is not text becomes a name matching no shader, so it ends in the
                // same error as an unknown one.
                const std::string name = v.is_string() ? v.get<std::string>() : std::string();
                if (name == "Standard") m->setShader(SurfaceShader::Standard);
                else if (name == "Pool") m->setShader(SurfaceShader::Pool);
                else if (name == "Drip") m->setShader(SurfaceShader::Drip);
                else throw FieldError("Shader: expected \"Standard\", \"Pool\" or \"Drip\", got " + v.dump());
            }
            else if (key == "TextureSeed") {
                // The integer test must come first, since asking text for a number throws an
                // exception the catch below does not handle. The range is tested in 64 bits before
                // narrowing: 4294967295 passes, 4294967296 is refused.
                if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll)
                    throw FieldError("TextureSeed: expected a whole number 0 or above, got " + v.dump());
                m->setTextureSeed(v.get<std::uint32_t>());
            } else if (key == "Tiling") {
                Vec2 t;
                try {
                    Codec<Vec2>::write(t, v, FieldContext::immediate());
                } catch (const FieldError& e) {
                    throw FieldError(std::string("Tiling: ") + e.what());
                }
                m->setTiling(t);
            } else if (key == "Texture") {
                if (!v.is_string()) throw FieldError("Texture: expected a texture name, got " + v.dump());
                const std::string texture = v.get<std::string>();
                // The ending decides which check applies. A picture path is checked for form only
                // and no file is opened, so a missing picture does not fail the material here; a
                // procedural name must be known.
                if (isPictureTexture(texture)) {
                    if (!validTexturePath(texture))
                        throw FieldError("Texture: '" + texture +
                                         "' must be a relative path inside content/textures (no '..')");
                } else if (!ProceduralTextures::known(texture) && !EffectTextures::known(texture)) {
                    throw FieldError("Texture: '" + texture + "' is neither a procedural texture nor a .png file");
                }
                m->setTextureName(texture);
            } else if (key == "Floats" || key == "Colors") {
                if (!v.is_object()) throw FieldError(key + ": expected an object of named values");
                for (auto p = v.begin(); p != v.end(); ++p) {
                    // Going through the named setters means built-in names work here too and are
                    // clamped as usual. Errors carry the full path, such as "Floats._Fade".
                    if (key == "Floats") m->setFloat(p.key(), readNumber(p.value(), key + "." + p.key()));
                    else m->setColor(p.key(), readColor(p.value(), (key + "." + p.key()).c_str()));
                }
            } else {
                throw FieldError("unknown setting '" + key + "'");
            }
        }
    } catch (const FieldError& e) {
        if (error) *error = label + ": " + e.what();
        return nullptr;
    }
    return m;
}

// The result is not cached; pass it to add() if get() should find it.
std::shared_ptr<Material> MaterialLibrary::parse(std::string_view text, const std::string& name, std::string* error) {
    Json json;
    try {
        json = parseJson(text);
    } catch (const JsonError& e) {
        if (error) *error = "material " + name + ": not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    return fromJson(json, name, "material " + name, error);
}

// A remembered failure is answered with its stored reason and no second read, so a corrected file
// is picked up only after clear().
std::shared_ptr<Material> MaterialLibrary::load(std::string_view name, std::string* error) {
    LibraryState& s = state();
    if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
    if (auto it = s.failed.find(name); it != s.failed.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<Material> material;
    if (!validName(name)) {
        reason = "material name '" + std::string(name) + "' is not a plain name (letters, digits, - _ /)";
    } else {
        // Built only after the name has passed the check. Slashes make subfolders: "props/lamp"
        // reads props/lamp.json below the folder.
        const std::filesystem::path file = folder() / (std::string(name) + ".json");
        std::string readError;
        auto text = FileUtil::readWholeFile(file, &readError);
        if (!text) reason = "material file " + file.string() + " cannot be read: " + readError;
        else {
            std::string parseError;
            if (const std::optional<Json> json = tryParseJson(*text, &parseError))
                material = fromJson(*json, std::string(name), file.string(), &reason);
            else
                reason = file.string() + ": not valid JSON (" + parseError + ")";
        }
    }
    if (!material) {
        s.failed.emplace(std::string(name), reason);
        if (error) *error = reason;
        return nullptr;
    }
    s.loaded.emplace(std::string(name), material);
    return material;
}

std::shared_ptr<Material> MaterialLibrary::get(std::string_view name) {
    if (name.empty()) return fallback();
    // Must be read before load(), which records the failure itself; asked afterwards, a first
    // failure would look known and go unreported. A failure already met through a direct load() is
    // therefore not logged here.
    const bool knownFailure = state().failed.count(std::string(name)) != 0;
    std::string error;
    if (auto m = load(name, &error)) return m;
    if (!knownFailure) Log::warning("Material '" + std::string(name) + "' falls back to grey: " + error);
    return fallback();
}

// The name is not checked, and load() looks in the cache before checking it, so even a name unfit
// for a file can be used. The erase has to precede the move of the name. Null is ignored, and
// holders of a replaced material keep the old one.
void MaterialLibrary::add(std::string name, std::shared_ptr<Material> material) {
    if (!material) return;
    state().failed.erase(name);
    state().loaded[std::move(name)] = std::move(material);
}

// Materials already handed out live on with their holders; the next request for the name makes a
// new object with a new id.
void MaterialLibrary::clear() {
    state().loaded.clear();
    state().failed.clear();
}

} // namespace engine
