#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named layers 0..31 (collision and ray masks, camera culling). Scene files may name a layer
// or give its number.
class Layers {
public:
    static constexpr int kCount = 32;
    static std::optional<int> index(std::string_view name);
    static std::string name(int layer);
    static void define(int layer, std::string name);
    static unsigned mask(std::initializer_list<std::string_view> names);
};

} // namespace engine
