#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class Component;
class GameObject;
class FieldContext;

// Thrown while reading designer data (scene files, console `set`); the message names the field
// and what was wrong. Load-time only: caught by the scene loader and the console.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One designer setting of a behaviour or record. `self` points at the declaring class's object.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<Json(const void* self)> read;
    std::function<void(void* self, const Json& value, FieldContext& context)> write;
    // Set for a designer list the behaviour indexes at run time: a scene that leaves it empty
    // fails to load, naming the object and the field, rather than breaking when it is used.
    std::function<bool(const void* self)> isEmpty;
};

// A bindable operation (button click handlers, delayed calls, named messages, the console).
struct OpInfo {
    std::string name;
    int arity = 0;
    std::function<Json(Component* self, const std::vector<Json>& args)> call;
};

// Class-level state: a `static inline` field or a class-level operation.
struct StaticFieldInfo {
    std::string name;
    std::string typeName;
    std::function<Json()> read;
    std::function<void(const Json& value, FieldContext& context)> write;
};

struct StaticOpInfo {
    std::string name;
    int arity = 0;
    std::function<Json(const std::vector<Json>& args)> call;
};

// Which frame callbacks a component type overrides; only those are scheduled.
enum Callback : uint32_t {
    kUpdate = 1u << 0,
    kFixedUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    // Null for classes that only hold class-level state (no instances in scenes).
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticFieldInfo> staticFields;
    std::vector<StaticOpInfo> staticOps;
    uint32_t callbacks = 0;

    const FieldInfo* findField(std::string_view fieldName) const;
    const OpInfo* findOp(std::string_view opName) const;
    const StaticFieldInfo* findStaticField(std::string_view fieldName) const;
    const StaticOpInfo* findStaticOp(std::string_view opName) const;
    bool isA(const TypeInfo& other) const;
    // Every field including the base classes', base first.
    std::vector<const FieldInfo*> allFields() const;
};

// A nested record type (a plain struct of designer settings inside a behaviour).
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view fieldName) const;
};

} // namespace engine
