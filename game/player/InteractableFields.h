#pragma once

#include "engine/core/Json.h"

#include <optional>
#include <string_view>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

// Reaches the interactables' behaviours (doors, switches, hiding places, curtains, the
// telephone, the safe screen) by their registered class name and their fields by name, so the
// action panel needs no compile-time link to them. A class or field that is not registered is
// logged once per name and the access does nothing.
class InteractableFields {
public:
    // The named behaviour on `object` or, failing that, on its nearest parent that has one.
    static engine::Component* find(engine::GameObject* object, std::string_view typeName);

    static std::optional<engine::Json> read(engine::Component* behaviour, std::string_view field);
    static std::optional<bool> readBool(engine::Component* behaviour, std::string_view field);
    // False when the field is missing or refuses the value.
    static bool write(engine::Component* behaviour, std::string_view field, const engine::Json& value);

    // Find and write in one step (a request flag on the selected object).
    static bool set(engine::GameObject* object, std::string_view typeName, std::string_view field,
                    const engine::Json& value);
};

} // namespace game
