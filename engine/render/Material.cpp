/*
 * Keeps one surface's settings and lets code reach them two ways, through typed setters or by
 * property name. The named accessors send built-in names to their own members and other names to
 * two maps, so a value has a single home whichever way it is set. Ids are given at construction
 * and survive assignment, so copying settings does not merge two materials into one.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint64_t Material::nextId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Material::Material() : name_("Default"), id_(nextId()) {}

Material::Material(std::string name) : name_(std::move(name)), id_(nextId()) {}

// The delegated constructor supplies the suffixed name and a fresh id, then the assignment brings
// the settings over. Copying a copy adds the suffix again: "Lamp (Instance) (Instance)".
Material::Material(const Material& other) : Material(other.name_ + " (Instance)") {
    const std::string name = name_;
    const std::uint64_t id = id_;
    *this = other;
    name_ = name;
    id_ = id;
}

// A setting added to the class must be added here as well, or copies keep its default.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    // Settings only: this object keeps its own name and identity.
    color_ = other.color_;
    emission_ = other.emission_;
    smoothness_ = other.smoothness_;
    emissionStrength_ = other.emissionStrength_;
    texture_ = other.texture_;
    textureSeed_ = other.textureSeed_;
    tiling_ = other.tiling_;
    textureOverride_ = other.textureOverride_;
    targetOverride_ = other.targetOverride_;
    shader_ = other.shader_;
    unlit_ = other.unlit_;
    transparent_ = other.transparent_;
    additive_ = other.additive_;
    doubleSided_ = other.doubleSided_;
    castsShadows_ = other.castsShadows_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    return *this;
}

// std::clamp would pass NaN through, hence the finite test: 3 becomes 1, but infinity and NaN
// become 0.
void Material::setSmoothness(float s) {
    smoothness_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
}

void Material::setEmissionStrength(float s) {
    emissionStrength_ = std::isfinite(s) ? std::clamp(s, 0.0f, 64.0f) : 1.0f;
}

void Material::setTexture(TextureHandle texture) {
    textureOverride_ = texture;
    targetOverride_ = {};
}

void Material::setRenderTarget(RenderTargetHandle target) {
    targetOverride_ = target;
    textureOverride_ = {};
}

float Material::getFloat(std::string_view name) const {
    if (name == "_Smoothness" || name == "_Glossiness") return smoothness_;
    if (name == "_EmissionStrength") return emissionStrength_;
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Built-in names go through the clamping setters, so "_Smoothness" set to 2 reads back as 1; other
// names keep the value as given.
void Material::setFloat(std::string_view name, float value) {
    if (name == "_Smoothness" || name == "_Glossiness") {
        setSmoothness(value);
        return;
    }
    if (name == "_EmissionStrength") {
        setEmissionStrength(value);
        return;
    }
    if (auto it = floats_.find(name); it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(name), value);
}

// Tells a stored 0 from a name that was not set, which getFloat() reads alike.
bool Material::hasFloat(std::string_view name) const {
    return name == "_Smoothness" || name == "_Glossiness" || name == "_EmissionStrength" ||
           floats_.find(name) != floats_.end();
}

Color Material::getColor(std::string_view name) const {
    if (name == "_Color") return color_;
    if (name == "_EmissionColor") return emission_;
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::black : it->second;
}

void Material::setColor(std::string_view name, const Color& value) {
    if (name == "_Color") color_ = value;
    else if (name == "_EmissionColor") emission_ = value;
    else if (auto it = colors_.find(name); it != colors_.end()) it->second = value;
    else colors_.emplace(std::string(name), value);
}

bool Material::hasColor(std::string_view name) const {
    return name == "_Color" || name == "_EmissionColor" || colors_.find(name) != colors_.end();
}

// setFloat() stores "_Fade" unclamped, so the range is enforced here: 0.25 gives 0.75, 3 gives 0,
// unset or NaN gives 1.
float Material::opacityScale() const {
    auto it = floats_.find("_Fade");
    if (it == floats_.end() || !std::isfinite(it->second)) return 1.0f;
    return 1.0f - std::clamp(it->second, 0.0f, 1.0f);
}

} // namespace engine
