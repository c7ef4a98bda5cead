/*
 * Collects reset callbacks in a static list and runs them in the order they were added.
 */
#include "engine/core/ClassState.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string owner;
    std::function<void()> reset;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}

} // namespace

void ClassState::add(std::string owner, std::function<void()> reset) {
    entries().push_back({std::move(owner), std::move(reset)});
}

void ClassState::resetAll() {
    // A reset must not call add(): growing the vector would invalidate this loop's iterators.
    for (auto& e : entries()) e.reset();
}

std::size_t ClassState::count() { return entries().size(); }

} // namespace engine
