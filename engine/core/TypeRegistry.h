#pragma once

#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

// Every registered behaviour, engine component and class-state class, by class name.
class TypeRegistry {
public:
    static void add(const TypeInfo& type);
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();
};

} // namespace engine
