#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

class GameObject;

// One handler bound in a scene file: call operation Method of the component of type Component
// on the Target object, through the type registry. Argument is passed to an operation that takes
// one; null means none, and then a widget's own value (a slider's, a toggle's) is passed if the
// operation wants an argument.
//
//   {"Target": "Menu Manager", "Component": "MenuManager", "Method": "PlayStory"}
//   {"Target": "Safe", "Component": "SafeController", "Method": "UpKey", "Argument": 2}
//
// Component "GameObject" with Method "SetActive" shows or hides the target itself; an empty
// Component means the first component of the target that has the operation.
struct UiEvent {
    MM_RECORD(UiEvent)

    Handle<GameObject> Target;
    std::string Component;
    std::string Method;
    Json Argument;

    // Whether the binding can be called (`takesValue`: the widget supplies a value); false and why.
    bool validate(bool takesValue, std::string* error) const;
    // Calls it; `value` stands in for a null Argument. False and why when it could not be called.
    bool invoke(const Json* value, std::string* error) const;
};

// Runs every handler of a list in order; a bad one is logged, naming its owner ("Button
// 'Canvas/Menu/Play'") and list, and the rest still run.
void invokeUiEvents(const std::vector<UiEvent>& events, std::string_view owner, std::string_view list,
                    const Json* value = nullptr);
// Logs every binding of the list that cannot be called (scene load).
void validateUiEvents(const std::vector<UiEvent>& events, std::string_view owner, std::string_view list,
                      bool takesValue);

} // namespace engine
