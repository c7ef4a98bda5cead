/*
 * Maps class names to type descriptions and answers lookups on them. add() fills one shared map
 * with pointers to descriptions owned elsewhere, so each must outlive its use through the
 * registry. Member lookups on a TypeInfo walk from the type itself towards its bases.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first use, so a registration running during static initialization finds the map ready.
// std::less<> allows lookups by string_view without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& types() {
    static std::map<std::string, const TypeInfo*, std::less<>> t;
    return t;
}

// Returns a pointer into the list, which stays valid only while the list is not reallocated. An
// empty list gives null; the `list[0]` in the return type is never evaluated.
template <class List> auto findNamed(const List& list, std::string_view name) -> decltype(&list[0]) {
    for (const auto& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

} // namespace

// Adding the same object again is harmless; a different one under a taken name is logged and the
// first stays registered.
void TypeRegistry::add(const TypeInfo& type) {
    auto [it, inserted] = types().emplace(type.name, &type);
    if (!inserted && it->second != &type) Log::error("Type registered twice: " + type.name);
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : types()) out.push_back(type);
    return out;
}

// The most derived declaration wins when a base has a field of the same name.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const FieldInfo* f = findNamed(t->fields, fieldName)) return f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const OpInfo* o = findNamed(t->ops, opName)) return o;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::findStaticField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const StaticFieldInfo* f = findNamed(t->staticFields, fieldName)) return f;
    return nullptr;
}

const StaticOpInfo* TypeInfo::findStaticOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const StaticOpInfo* o = findNamed(t->staticOps, opName)) return o;
    return nullptr;
}

// Compares addresses, not names, and a type is also itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain was gathered derived first, so it is walked backwards. A name declared in both
    // base and derived class appears twice.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const FieldInfo* RecordInfo::findField(std::string_view fieldName) const { return findNamed(fields, fieldName); }

} // namespace engine
