/*
 * Looks up a component by type name and reads or writes its fields through reflection, using JSON
 * values. Callers normally pass the result of find() on to read(), readBool() or write(). These
 * accept a null component and report failure through an empty optional or false, so a failed
 * lookup needs no check in between.
 */
#include "game/player/InteractableFields.h"

#include "engine/core/Component.h"
#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <set>
#include <string>

namespace game {
namespace {

// Each missing name is reported once per run: the aim and the taps would otherwise repeat it.
void warnOnce(const std::string& message) {
    static std::set<std::string> said;
    // insert() reports whether the text was new; the whole message is the key, so the same problem
    // on another object or field still gets its own warning.
    if (said.insert(message).second) engine::Log::warning(message);
}

const engine::FieldInfo* fieldOf(const engine::Component& behaviour, std::string_view field) {
    for (const engine::FieldInfo* f : behaviour.type().allFields())
        if (f->name == field) return f;
    warnOnce("Interaction: " + behaviour.type().name + " has no field '" + std::string(field) + "'");
    return nullptr;
}

} // namespace

engine::Component* InteractableFields::find(engine::GameObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    const engine::TypeInfo* type = engine::TypeRegistry::find(typeName);
    if (!type) {
        warnOnce("Interaction: no behaviour type '" + std::string(typeName) + "' is registered");
        return nullptr;
    }
    // Walks from the object up to the root, so a hit on a child collider still reaches the
    // behaviour on its parent.
    for (engine::GameObject* o = object; o; o = o->parent())
        if (engine::Component* c = o->getComponent(*type)) return c;
    warnOnce("Interaction: '" + object->path() + "' has no " + std::string(typeName));
    return nullptr;
}

std::optional<engine::Json> InteractableFields::read(engine::Component* behaviour, std::string_view field) {
    if (!behaviour) return std::nullopt;
    const engine::FieldInfo* f = fieldOf(*behaviour, field);
    if (!f) return std::nullopt;
    return f->read(behaviour);
}

std::optional<bool> InteractableFields::readBool(engine::Component* behaviour, std::string_view field) {
    auto value = read(behaviour, field);
    // A value of another JSON type counts as missing, so a number is not taken for a flag.
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

bool InteractableFields::write(engine::Component* behaviour, std::string_view field,
                               const engine::Json& value) {
    if (!behaviour) return false;
    const engine::FieldInfo* f = fieldOf(*behaviour, field);
    if (!f) return false;
    try {
        // A value the field refuses arrives as FieldError; it becomes a warning and false, so
        // callers need no try block.
        f->write(behaviour, value, engine::FieldContext::immediate());
    } catch (const engine::FieldError& e) {
        warnOnce("Interaction: " + behaviour->type().name + "." + std::string(field) + ": " + e.what());
        return false;
    }
    return true;
}

bool InteractableFields::set(engine::GameObject* object, std::string_view typeName, std::string_view field,
                             const engine::Json& value) {
    // A null from find() passes straight into write(), which returns false for it.
    return write(find(object, typeName), field, value);
}

} // namespace game
