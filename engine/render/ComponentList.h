#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The enabled components of one kind (cameras, lights, renderers), so the renderer never walks
// the whole scene. A component adds itself in onEnable and removes itself in onDisable and in
// its destructor; `slot` is the index the component keeps for a constant-time removal.
template <class T> class ComponentList {
public:
    void add(T* item, std::size_t& slot) {
        if (slot != kNone) return;
        slot = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void remove(std::size_t& slot) {
        if (slot == kNone || slot >= items_.size()) return;
        const std::size_t last = items_.size() - 1;
        if (slot != last) {
            items_[slot] = items_[last];
            slots_[slot] = slots_[last];
            *slots_[slot] = slot;
        }
        items_.pop_back();
        slots_.pop_back();
        slot = kNone;
    }
    const std::vector<T*>& items() const { return items_; }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    std::vector<T*> items_;
    std::vector<std::size_t*> slots_;
};

} // namespace engine
