/*
 * Turns handler bindings stored as names into calls. Both validate() and invoke() begin with
 * resolve(), which looks up the target, component and operation afresh each time, so a binding
 * follows the scene as it is at that moment. The list functions log each failure with its owner
 * and index, then go on to the next binding.
 */
#include "engine/ui/UiEvent.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// For SetActive on the object itself, component and op both stay null; invoke() recognises that
// case by the null component.
struct Resolved {
    GameObject* object = nullptr;
    engine::Component* component = nullptr; // null for the object itself
    const OpInfo* op = nullptr;
    int arity = 0;
};

// Fills `out` step by step, so its contents count only when the result is true. `error` may be
// null.
bool resolve(const UiEvent& e, Resolved& out, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    out.object = e.Target.get();
    if (!out.object) return fail("no target object");
    if (e.Method.empty()) return fail("no method");
    if (e.Component == "GameObject") {
        if (e.Method != "SetActive") return fail("GameObject has no operation '" + e.Method + "' (only SetActive)");
        out.arity = 1;
        return true;
    }
    if (e.Component.empty()) {
        // The first component with the operation decides the outcome: if its version takes too
        // many arguments the binding fails, and later components are not tried.
        for (const auto& c : out.object->components()) {
            if (const OpInfo* op = c->type().findOp(e.Method)) {
                out.component = c.get();
                out.op = op;
                out.arity = op->arity;
                if (out.arity > 1) return fail(c->type().name + "." + e.Method + " takes more than one argument");
                return true;
            }
        }
        return fail("'" + out.object->path() + "' has no component with an operation '" + e.Method + "'");
    }
    // Finding the type first lets a misspelt name give a different message from a component the
    // target lacks.
    const TypeInfo* type = TypeRegistry::find(e.Component);
    if (!type) return fail("unknown component type '" + e.Component + "'");
    out.component = out.object->getComponent(*type);
    if (!out.component) return fail("'" + out.object->path() + "' has no component " + e.Component);
    out.op = out.component->type().findOp(e.Method);
    if (!out.op) return fail(e.Component + " has no operation '" + e.Method + "'");
    out.arity = out.op->arity;
    if (out.arity > 1) return fail(e.Component + "." + e.Method + " takes more than one argument");
    return true;
}

std::string where(std::string_view owner, std::string_view list, std::size_t index) {
    // The index counts from zero, so the second binding is reported as OnValueChanged[1].
    return std::string(owner) + " " + std::string(list) + "[" + std::to_string(index) + "]";
}

} // namespace

void UiEvent::reflect(RecordBuilder<UiEvent>& r) {
    r.field("Target", &UiEvent::Target)
        .field("Component", &UiEvent::Component)
        .field("Method", &UiEvent::Method)
        .field("Argument", &UiEvent::Argument);
}

bool UiEvent::validate(bool takesValue, std::string* error) const {
    Resolved r;
    if (!resolve(*this, r, error)) return false;
    if (r.arity == 1 && Argument.is_null() && !takesValue) {
        if (error) *error = Method + " needs an Argument";
        return false;
    }
    // Only validation objects to this; invoke() leaves the bound Argument out and still makes the
    // call.
    if (r.arity == 0 && !Argument.is_null()) {
        if (error) *error = Method + " takes no argument, but one is bound";
        return false;
    }
    return true;
}

bool UiEvent::invoke(const Json* value, std::string* error) const {
    Resolved r;
    if (!resolve(*this, r, error)) return false;
    std::vector<Json> args;
    if (r.arity == 1) {
        // A bound Argument wins over the widget's value: with Argument 2, a toggle switching on
        // passes 2, not true.
        if (!Argument.is_null()) args.push_back(Argument);
        else if (value) args.push_back(*value);
        else {
            if (error) *error = Method + " needs an Argument";
            return false;
        }
    }
    // Standard exceptions become a false result with a message, which lets invokeUiEvents() carry
    // on with the rest of the list.
    try {
        if (!r.component) {
            // args[0] exists here because resolve() sets the arity to 1 whenever it leaves the
            // component null. Nothing is converted: the number 1 is refused.
            if (!args[0].is_boolean()) throw FieldError("SetActive needs true or false");
            r.object->setActive(args[0].get<bool>());
            return true;
        }
        r.op->call(r.component, args);
        return true;
    } catch (const FieldError& e) {
        if (error) *error = Method + ": " + e.what();
    } catch (const std::exception& e) {
        if (error) *error = Method + " failed: " + e.what();
    }
    return false;
}

void invokeUiEvents(const std::vector<UiEvent>& events, std::string_view owner, std::string_view list,
                    const Json* value) {
    // A handler may change the list (a new scene, a listener added): run over a copy.
    const std::vector<UiEvent> copy = events;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        std::string why;
        if (!copy[i].invoke(value, &why)) Log::error(where(owner, list, i) + ": " + why);
    }
}

void validateUiEvents(const std::vector<UiEvent>& events, std::string_view owner, std::string_view list,
                      bool takesValue) {
    // Checking calls no handler, so this walks the list itself where invokeUiEvents() needs a
    // copy.
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string why;
        if (!events[i].validate(takesValue, &why)) Log::error(where(owner, list, i) + ": " + why);
    }
}

} // namespace engine
