/*
 * Connects named animation properties to setters that write into a target's Light or into its
 * MeshRenderer's material. Light names are fixed and share one wrapper, while names starting with
 * "material." go to one function that tells floats from colour channels at the time of the call. A
 * target without the needed component is left alone.
 */
#include "engine/render/RenderAnimation.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace engine {
namespace {

// The setter looks the Light up on every call and holds only its own copy of apply, so it keeps no
// pointer to a component.
template <class F> AnimatedProperty::Setter onLight(F apply) {
    return [apply](GameObject& target, float value) {
        if (Light* l = target.getComponent<Light>()) apply(*l, value);
    };
}

void setMaterialProperty(GameObject& target, std::string_view name, float value) {
    MeshRenderer* r = target.getComponent<MeshRenderer>();
    if (!r || name.empty()) return;
    auto material = r->material();
    // "_EmissionColor.r" has 16 characters with the dot at index 14, giving colour
    // "_EmissionColor" and channel 'r'. A name of two characters has no room for a colour and is a
    // float.
    if (name.size() > 2 && name[name.size() - 2] == '.') {
        const char channel = name.back();
        const std::string_view colorName = name.substr(0, name.size() - 2);
        // Read the whole colour first, so that writing one channel keeps the other three.
        Color c = material->getColor(colorName);
        if (channel == 'r') c.r = value;
        else if (channel == 'g') c.g = value;
        else if (channel == 'b') c.b = value;
        else if (channel == 'a') c.a = value;
        else {
            // Some other letter after the dot: the full name, dot included, is a float property.
            material->setFloat(name, value);
            return;
        }
        material->setColor(colorName, c);
        return;
    }
    material->setFloat(name, value);
}

} // namespace

void registerRenderAnimatedProperties() {
    static bool done = false;
    // The flag lasts for the whole process, so a second render module defines nothing again.
    if (done) return;
    done = true;
    AnimatedProperty::define("light.intensity", onLight([](Light& l, float v) { l.Intensity = v; }));
    AnimatedProperty::define("light.range", onLight([](Light& l, float v) { l.Range = v; }));
    AnimatedProperty::define("light.spotAngle", onLight([](Light& l, float v) { l.SpotAngle = v; }));
    AnimatedProperty::define("light.color.r", onLight([](Light& l, float v) { l.Color.r = v; }));
    AnimatedProperty::define("light.color.g", onLight([](Light& l, float v) { l.Color.g = v; }));
    AnimatedProperty::define("light.color.b", onLight([](Light& l, float v) { l.Color.b = v; }));
    AnimatedProperty::definePrefix("material.", setMaterialProperty);
}

} // namespace engine
