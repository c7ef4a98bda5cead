#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// The properties clips can drive. Transform and active flags are built in; other facilities add
// theirs (the interface its colours, the renderer light intensity and material floats) so the
// animation facility needs no knowledge of them.
class AnimatedProperty {
public:
    using Setter = std::function<void(GameObject& target, float value)>;
    // `name` is the whole property text, or a prefix ending in ':' that receives the rest
    // (e.g. "float:" gets "float:Glow" as property name "Glow").
    static void define(std::string name, Setter setter);
    using PrefixSetter = std::function<void(GameObject& target, std::string_view rest, float value)>;
    static void definePrefix(std::string prefix, PrefixSetter setter);
    // False when no facility knows the property.
    static bool apply(GameObject& target, std::string_view property, float value);
    static bool known(std::string_view property);

    // A property looked up once, for code that writes it every frame (an animator's channels).
    // Empty (false) when no facility knows the property. Stays valid for the run.
    class Binding {
    public:
        explicit operator bool() const { return exact_ || prefix_; }
        void operator()(GameObject& target, float value) const {
            if (exact_) (*exact_)(target, value);
            else if (prefix_) (*prefix_)(target, rest_, value);
        }

    private:
        friend class AnimatedProperty;
        const Setter* exact_ = nullptr;
        const PrefixSetter* prefix_ = nullptr;
        std::string rest_;
    };
    static Binding bind(std::string_view property);
};

} // namespace engine
