/*
 * Keeps a table of named unload callbacks and, on request, runs them and adds up the counts they
 * return.
 */
#include "engine/core/Assets.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::function<std::size_t()>>& unloaders() {
    static std::map<std::string, std::function<std::size_t()>> all;
    return all;
}
} // namespace

void Assets::registerUnloader(std::string name, std::function<std::size_t()> unload) {
    unloaders()[std::move(name)] = std::move(unload);
}

std::size_t Assets::unloadUnused() {
    std::size_t dropped = 0;
    // Runs in name order; an empty function is skipped because calling one throws.
    for (auto& [name, unload] : unloaders())
        if (unload) dropped += unload();
    return dropped;
}

} // namespace engine
