/*
 * Builds the shared conversion error, cutting a dumped value of over 60 characters to 57 plus
 * three dots, and gives objects' paths.
 */
#include "engine/core/Reflect.h"

namespace engine::detail {

void typeMismatch(const char* expected, const Json& got) {
    std::string shown = got.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError(std::string("expected ") + expected + ", got " + got.type_name() + " " + shown);
}

std::string referencePath(const GameObject* object) { return object ? object->path() : std::string(); }

} // namespace engine::detail
