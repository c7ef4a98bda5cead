#pragma once

#include <functional>
#include <string>

namespace engine {

// Class-level state (`static inline` members) survives scene loads by design. This registry
// restores every registered piece to its initial value for a fresh application run and for tests.
// Static fields registered with the type registry are added automatically; anything else (an
// instance pointer, a record) is added by its class with ClassState::add.
class ClassState {
public:
    static void add(std::string owner, std::function<void()> reset);
    static void resetAll();
    static std::size_t count();
};

} // namespace engine
