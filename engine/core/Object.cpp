#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Object* ObjectTable::lookup(uint32_t slot, uint32_t generation) {
    Table& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void ObjectTable::add(Object* object, uint32_t& slot, uint32_t& generation) {
    Table& t = table();
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[slot].object = object;
    generation = t.slots[slot].generation;
    ++t.live;
}

void ObjectTable::remove(uint32_t slot) {
    Table& t = table();
    if (slot >= t.slots.size() || !t.slots[slot].object) return;
    t.slots[slot].object = nullptr;
    // Generation 0 is reserved for "never assigned" handles.
    if (++t.slots[slot].generation == 0) t.slots[slot].generation = 1;
    t.freeSlots.push_back(slot);
    --t.live;
}

std::size_t ObjectTable::liveCount() { return table().live; }

Object::Object() { ObjectTable::add(this, slot_, generation_); }

Object::~Object() { ObjectTable::remove(slot_); }

} // namespace engine
