/*
 * Registers each Object in a shared slot table for its lifetime, reusing the most recently freed
 * slot first. Removal advances the slot's generation, so a remembered slot and generation pair
 * stops matching once the slot is reused.
 */
#include "engine/core/Object.h"

namespace engine {

void ObjectTable::add(Object* object, uint32_t& slot, uint32_t& generation) {
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    generation = slots_[slot].generation;
    ++live_;
}

void ObjectTable::remove(uint32_t slot) {
    if (slot >= slots_.size() || !slots_[slot].object) return;
    slots_[slot].object = nullptr;
    // Skips 0 when the counter wraps.
    if (++slots_[slot].generation == 0) slots_[slot].generation = 1;
    freeSlots_.push_back(slot);
    --live_;
}

Object::Object() { ObjectTable::add(this, slot_, generation_); }

Object::~Object() { ObjectTable::remove(slot_); }

} // namespace engine
