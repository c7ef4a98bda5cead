/*
 * Maps layer numbers to names through one table shared by the whole program, which starts with a
 * few names and can be changed by define. Lookups and masks use the names current at the call.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

} // namespace

std::optional<int> Layers::index(std::string_view name) {
    // Unnamed layers never match, even for an empty name; of duplicates, the lowest number wins.
    for (int i = 0; i < kCount; ++i)
        if (!names()[i].empty() && names()[i] == name) return i;
    return std::nullopt;
}

std::string Layers::name(int layer) { return layer >= 0 && layer < kCount ? names()[layer] : std::string(); }

void Layers::define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[layer] = std::move(name);
}

// Unknown names add no bit; with the starting names, "Water" and "UI" give 16 + 32 = 48.
unsigned Layers::mask(std::initializer_list<std::string_view> list) {
    unsigned m = 0;
    for (auto n : list)
        if (auto i = index(n)) m |= 1u << *i;
    return m;
}

} // namespace engine
