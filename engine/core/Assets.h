#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Asset services that span facilities. Each library that caches loaded assets (sound clips,
// materials) registers how to drop the entries nobody holds any more; unloadUnused() asks all
// of them. There is no garbage collector to run: shared ownership frees the rest at once.
class Assets {
public:
    // `unload` returns how many cached assets it dropped. A second registration under the same
    // name replaces the first.
    static void registerUnloader(std::string name, std::function<std::size_t()> unload);
    static std::size_t unloadUnused();
};

} // namespace engine
