#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Every scene object and component has a slot in this table. A handle stores the slot and the
// generation it saw; once the object is destroyed the slot's generation moves on and every
// stored handle reads as missing.
class ObjectTable {
public:
    // Every handle's every use looks here: inline, and no guard of a function's local static.
    static Object* lookup(uint32_t slot, uint32_t generation) {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static void add(Object* object, uint32_t& slot, uint32_t& generation);
    static void remove(uint32_t slot);
    static std::size_t liveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1; // 0 is reserved for handles never assigned
    };
    // Constant-initialised, so they outlive every object with static storage.
    static inline constinit std::vector<Slot> slots_;
    static inline constinit std::vector<uint32_t> freeSlots_;
    static inline constinit std::size_t live_ = 0;
};

// Base of GameObject and Component: identity in the object table.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A stable id for the lifetime of the object (slot and generation packed).
    uint64_t instanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak, generation-checked reference to an Object of type T (a GameObject or a component).
// Reads as null once the target is destroyed or its scene unloaded.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            slot_ = static_cast<const Object*>(object)->slot();
            generation_ = static_cast<const Object*>(object)->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectTable::lookup(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
