/*
 * Maps property names to functions that write one float onto a game object. Exact names are tried
 * first, then the first registered prefix that matches, whose setter gets the rest of the text.
 * apply, known and bind repeat this same search order, so a change to one must be made in all
 * three. They share one registry, which adds the transform and active setters on its first use.
 */
#include "engine/animation/AnimatedProperty.h"

#include <deque>
#include <map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct Registry {
    // Adding to a std::map does not move its entries, so a Binding can point at a setter here.
    std::map<std::string, AnimatedProperty::Setter, std::less<>> exact;
    // A deque: bindings point into it, and facilities may still add prefixes later.
    std::deque<std::pair<std::string, AnimatedProperty::PrefixSetter>> prefixes;
    bool builtIns = false;
};

void vectorComponent(Registry& r, const std::string& base, Vec3 (Transform::*get)() const,
                     void (Transform::*set)(const Vec3&)) {
    const char* axes[] = {"x", "y", "z"};
    // Each setter reads the whole vector, changes one component and writes it back, so driving
    // "localPosition.y" keeps x and z.
    for (int i = 0; i < 3; ++i)
        r.exact[base + "." + axes[i]] = [get, set, i](GameObject& o, float v) {
            Vec3 value = (o.transform().*get)();
            value[i] = v;
            (o.transform().*set)(value);
        };
}

Registry& registry() {
    // Created on the first call because properties may be defined during static initialisation, as
    // the animator's root-motion names are.
    static Registry r;
    if (!r.builtIns) {
        r.builtIns = true;
        vectorComponent(r, "localPosition", &Transform::localPosition, &Transform::setLocalPosition);
        vectorComponent(r, "localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
        vectorComponent(r, "localScale", &Transform::localScale, &Transform::setLocalScale);
        r.exact["active"] = [](GameObject& o, float v) { o.setActive(v > 0.5f); };
    }
    return r;
}

} // namespace

// Defining a name again replaces the setter in place, so existing bindings call the new one.
void AnimatedProperty::define(std::string name, Setter setter) { registry().exact[std::move(name)] = std::move(setter); }

void AnimatedProperty::definePrefix(std::string prefix, PrefixSetter setter) {
    registry().prefixes.emplace_back(std::move(prefix), std::move(setter));
}

bool AnimatedProperty::apply(GameObject& target, std::string_view property, float value) {
    Registry& r = registry();
    if (auto it = r.exact.find(property); it != r.exact.end()) {
        it->second(target, value);
        return true;
    }
    for (auto& [prefix, setter] : r.prefixes)
        if (property.starts_with(prefix)) {
            setter(target, property.substr(prefix.size()), value);
            return true;
        }
    return false;
}

bool AnimatedProperty::known(std::string_view property) {
    Registry& r = registry();
    if (r.exact.find(property) != r.exact.end()) return true;
    for (auto& [prefix, setter] : r.prefixes)
        if (property.starts_with(prefix)) return true;
    return false;
}

AnimatedProperty::Binding AnimatedProperty::bind(std::string_view property) {
    Registry& r = registry();
    Binding b;
    if (auto it = r.exact.find(property); it != r.exact.end()) {
        b.exact_ = &it->second;
        return b;
    }
    for (auto& [prefix, setter] : r.prefixes)
        if (property.starts_with(prefix)) {
            b.prefix_ = &setter;
            // Copied, as the caller's text may be gone when the binding is used.
            b.rest_ = std::string(property.substr(prefix.size()));
            return b;
        }
    return b;
}

} // namespace engine
