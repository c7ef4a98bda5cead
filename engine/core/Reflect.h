/*
 * Turns one reflect() function per class into run-time tables of named fields and operations that
 * JSON can drive. A registrar calls staticType() during static initialisation; buildType then
 * links the base, passes a TypeBuilder to reflect() and adds the result to TypeRegistry. The
 * builder stores lambdas that reach a member through a pointer and convert it with the Codec for
 * its type, recursively for records and lists. Conversion errors travel as FieldError, gaining a
 * key, index or argument number on the way out. References may be assigned after write() returns,
 * so their handles must stay in place until then.
 */
#pragma once

// Reflection: how a behaviour lists its designer settings and operations once, and how each
// field type reads from and writes to JSON (scene files, prefabs, the console, button bindings).
//
//   class Door : public engine::Behaviour {
//       MM_COMPONENT(Door, engine::Behaviour)
//   public:
//       float OpenAngle = 90;
//       static inline bool AnyOpen = false;
//       void Toggle();
//   };
//   MM_REGISTER_TYPE(Door)
//   void Door::reflect(engine::TypeBuilder<Door>& t) {
//       t.field("OpenAngle", &Door::OpenAngle).staticField("AnyOpen", &Door::AnyOpen).op("Toggle", &Door::Toggle);
//   }

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Mathf.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Types.h"

namespace engine {

// Names of an enum's values, in order from 0: specialise with MM_ENUM_NAMES.
template <class E> struct EnumNames;
// Use it at global scope with the enum's qualified name, before the first use of that enum's
// Codec, since NamedEnum must not change its answer later. Position is the value:
// MM_ENUM_NAMES(Side, "Left", "Right") ties "Left" to 0 and "Right" to 1.
#define MM_ENUM_NAMES(Enum, ...)                                                                              \
    template <> struct engine::EnumNames<Enum> {                                                              \
        static constexpr std::array names{__VA_ARGS__};                                                       \
    };

// Declared ahead so that the Record concept can name it; the definition comes after the codecs it
// relies on.
template <class T> class RecordBuilder;
// A plain struct of designer settings nested in a behaviour: put MM_RECORD(Name) in its body and
// define `void Name::reflect(engine::RecordBuilder<Name>& r) { r.field(...); }`.
#define MM_RECORD(Record)                                                                                     \
    static constexpr const char* kRecordName = #Record;                                                       \
    static void reflect(::engine::RecordBuilder<Record>& r);

// A class that only holds class-level state and operations (no instances in scenes).
#define MM_CLASS_STATE(Class)                                                                                 \
public:                                                                                                       \
    static const ::engine::TypeInfo& staticType();                                                            \
    static void reflect(::engine::TypeBuilder<Class>& t);                                                     \
                                                                                                              \
private:

namespace detail {
// It always throws, so code after a failed check can rely on the type just tested. The expected
// text is copied into the message first, which lets callers pass the c_str() of a temporary.
[[noreturn]] void typeMismatch(const char* expected, const Json& got);
std::string referencePath(const GameObject* object);
// The parameter of reflect() decides: one that takes a RecordBuilder makes T a record, while one
// that takes a TypeBuilder does not match.
template <class T> concept Record = requires(RecordBuilder<T>& b) { T::reflect(b); };
// EnumNames has no general definition, so for an enum without MM_ENUM_NAMES this is false rather
// than a compile error.
template <class T> concept NamedEnum = std::is_enum_v<T> && requires { EnumNames<T>::names; };
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
} // namespace detail

// The record codec needs this name before RecordBuilder, which the definition uses, is complete.
template <class T> const RecordInfo& recordInfo();

// Codec<T>: read(value) -> Json, write(value&, Json, context) (throws FieldError), typeName().
template <class T, class Enable = void> struct Codec;

template <> struct Codec<bool> {
    static std::string typeName() { return "bool"; }
    static Json read(bool v) { return v; }
    static void write(bool& v, const Json& j, FieldContext&) {
        // Numbers are not converted: 0 and 1 are rejected like text.
        if (!j.is_boolean()) detail::typeMismatch("bool", j);
        v = j.get<bool>();
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string typeName() { return "int"; }
    static Json read(T v) { return v; }
    static void write(T& v, const Json& j, FieldContext&) {
        if (j.is_number_integer()) {
            const auto wide = j.get<long long>();
            // Both ends are tested before narrowing: for an 8-bit unsigned T, -1 fails the first
            // test, 256 fails the second and 255 passes. The wide > 0 guard keeps a negative
            // number from becoming a huge unsigned one in the second comparison.
            if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (wide > 0 && static_cast<unsigned long long>(wide) > std::numeric_limits<T>::max()))
                throw FieldError("integer " + j.dump() + " out of range");
            v = static_cast<T>(wide);
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            v = static_cast<T>(j.get<double>());
        } else {
            // A fraction such as 3.5 ends here, as do text, booleans and null.
            detail::typeMismatch("int", j);
        }
    }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string typeName() { return "float"; }
    static Json read(T v) {
        // JSON has no NaN or infinity, so these read as null.
        if (!std::isfinite(v)) return nullptr;
        return static_cast<double>(v);
    }
    static void write(T& v, const Json& j, FieldContext&) {
        if (!j.is_number()) detail::typeMismatch("float", j);
        v = static_cast<T>(j.get<double>());
    }
};

template <> struct Codec<std::string> {
    static std::string typeName() { return "text"; }
    static Json read(const std::string& v) { return v; }
    static void write(std::string& v, const Json& j, FieldContext&) {
        if (!j.is_string()) detail::typeMismatch("text", j);
        v = j.get<std::string>();
    }
};

// Any JSON value, kept as is (a bound handler's argument).
template <> struct Codec<Json> {
    static std::string typeName() { return "any"; }
    static Json read(const Json& v) { return v; }
    static void write(Json& v, const Json& j, FieldContext&) { v = j; }
};

namespace detail {
template <int N, class V> Json readVector(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(static_cast<double>(v[i]));
    return a;
}
// The length must match exactly; nothing is padded or dropped. Components are stored as they are
// checked, so [1, "a", 3] throws with v[0] already set to 1.
template <int N, class V> void writeVector(V& v, const Json& j, const char* name) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) typeMismatch(name, j);
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) typeMismatch(name, j);
        v[i] = j[i].get<float>();
    }
}
} // namespace detail

template <> struct Codec<Vec2> {
    static std::string typeName() { return "vector2"; }
    static Json read(const Vec2& v) { return detail::readVector<2>(v); }
    static void write(Vec2& v, const Json& j, FieldContext&) { detail::writeVector<2>(v, j, "vector2 [x, y]"); }
};
template <> struct Codec<Vec3> {
    static std::string typeName() { return "vector3"; }
    static Json read(const Vec3& v) { return detail::readVector<3>(v); }
    static void write(Vec3& v, const Json& j, FieldContext&) { detail::writeVector<3>(v, j, "vector3 [x, y, z]"); }
};
template <> struct Codec<Vec4> {
    static std::string typeName() { return "vector4"; }
    static Json read(const Vec4& v) { return detail::readVector<4>(v); }
    static void write(Vec4& v, const Json& j, FieldContext&) {
        detail::writeVector<4>(v, j, "vector4 [x, y, z, w]");
    }
};
// Rotations read and write as Euler angles in degrees [x, y, z].
template <> struct Codec<Quat> {
    static std::string typeName() { return "rotation"; }
    static Json read(const Quat& q) { return detail::readVector<3>(mathf::eulerAngles(q)); }
    static void write(Quat& q, const Json& j, FieldContext&) {
        // The angles go into a local first, so q changes only after all three have been read. An
        // array of four quaternion components is rejected by the length check.
        Vec3 e;
        detail::writeVector<3>(e, j, "rotation [x, y, z] in degrees");
        q = mathf::euler(e);
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct Codec<Color> {
    static std::string typeName() { return "colour"; }
    static Json read(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void write(Color& c, const Json& j, FieldContext&) {
        if (j.is_string()) {
            auto parsed = Color::fromHex(j.get<std::string>());
            if (!parsed) throw FieldError("colour text must be #RRGGBB or #RRGGBBAA, got " + j.dump());
            c = *parsed;
            return;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::typeMismatch("colour [r, g, b, a]", j);
        // Alpha starts at 1, so [1, 0, 0] becomes opaque red. The local array also means that a
        // bad component leaves c as it was.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) detail::typeMismatch("colour [r, g, b, a]", j);
            v[i] = j[i].get<float>();
        }
        c = Color{v[0], v[1], v[2], v[3]};
    }
};

// Curves: [[time, value], [time, value, inTangent, outTangent], ...].
template <> struct Codec<Curve> {
    static std::string typeName() { return "curve"; }
    static Json read(const Curve& c) {
        Json a = Json::array();
        for (const auto& k : c.keys) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
        return a;
    }
    static void write(Curve& c, const Json& j, FieldContext&) {
        if (!j.is_array()) detail::typeMismatch("curve [[time, value], ...]", j);
        // Keys are collected in a separate curve, so a bad key leaves c untouched, and a good list
        // replaces the old keys instead of adding to them.
        Curve out;
        for (const auto& k : j) {
            // Tangents come as a pair or not at all, so a key of three numbers is rejected.
            if (!k.is_array() || (k.size() != 2 && k.size() != 4)) detail::typeMismatch("curve key [time, value]", k);
            for (const auto& n : k)
                if (!n.is_number()) detail::typeMismatch("curve key number", n);
            // The short form gets zero tangents: [0.5, 2] becomes time 0.5, value 2 and tangents 0
            // and 0.
            Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
            }
            out.addKey(key);
        }
        c = std::move(out);
    }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // For names Left and Right this gives "enum(Left|Right)", so an error that quotes the type
    // also lists the accepted words.
    static std::string typeName() {
        if constexpr (detail::NamedEnum<E>) {
            std::string n = "enum(";
            for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
                n += (i ? "|" : "") + std::string(EnumNames<E>::names[i]);
            return n + ")";
        } else {
            return "enum";
        }
    }
    static Json read(E v) {
        if constexpr (detail::NamedEnum<E>) {
            // A negative value becomes a huge index in this cast, so the single bound check below
            // also sends it to the numeric form.
            const auto i = static_cast<std::size_t>(v);
            if (i < EnumNames<E>::names.size()) return std::string(EnumNames<E>::names[i]);
        }
        return static_cast<long long>(v);
    }
    static void write(E& v, const Json& j, FieldContext&) {
        if constexpr (detail::NamedEnum<E>) {
            if (j.is_string()) {
                const auto text = j.get<std::string>();
                for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
                    if (EnumNames<E>::names[i] == text) {
                        v = static_cast<E>(i);
                        return;
                    }
                // The match is exact, including case, and unmatched text stops here instead of
                // being tried as a number.
                throw FieldError("'" + text + "' is not one of " + typeName());
            }
        }
        // Integers are accepted beside names, so the number that read() gives for an unnamed value
        // can be written back.
        if (!j.is_number_integer()) detail::typeMismatch(typeName().c_str(), j);
        v = static_cast<E>(j.get<long long>());
    }
};

// References: an object path from the scene root, "#id", or null. For a component type the
// referenced object must carry that component.
template <class T> struct Codec<Handle<T>> {
    static std::string typeName() { return "reference"; }
    // A component reads as the path of the object that carries it, which is the form write()
    // takes. A handle whose target has been destroyed reads as null.
    static Json read(const Handle<T>& h) {
        T* target = h.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return detail::referencePath(target);
        else return detail::referencePath(&target->gameObject());
    }
    static void write(Handle<T>& h, const Json& j, FieldContext& context) {
        if (j.is_null()) {
            h.reset();
            return;
        }
        if (!j.is_string()) detail::typeMismatch("reference (object path or null)", j);
        // The callback may run after this function has returned, so it holds the address of h and
        // its own copy of the text rather than j. Moving or destroying h before then would leave
        // it writing through a stale pointer.
        Handle<T>* slot = &h;
        context.resolve(j.get<std::string>(), [slot, ref = j.get<std::string>()](GameObject* object) {
            // An unresolved object clears the handle, so the previous target does not linger.
            if (!object) {
                slot->reset();
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = object;
            } else {
                T* c = object->getComponent<T>();
                // A deferred callback throws outside the enclosing codecs' catch blocks, so the
                // message has to carry the path itself.
                if (!c) throw FieldError("'" + ref + "' has no component " + T::staticType().name);
                *slot = c;
            }
        });
    }
};

template <class T> struct Codec<std::vector<T>> {
    static std::string typeName() { return "list<" + Codec<T>::typeName() + ">"; }
    static Json read(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Codec<T>::read(e));
        return a;
    }
    static void write(std::vector<T>& v, const Json& j, FieldContext& context) {
        if (!j.is_array()) detail::typeMismatch(typeName().c_str(), j);
        // Sized first: deferred reference assignments keep pointers into the elements.
        v.clear();
        // Clearing first makes each element start from its default, so a record item that omits a
        // field does not inherit the value of the old item at that index. After an error the list
        // keeps its new length, with the elements behind the failing one still at their defaults.
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                // std::vector<bool> hands out a proxy instead of a bool&, so the value passes
                // through a local.
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    Codec<bool>::write(b, j[i], context);
                    v[i] = b;
                } else {
                    Codec<T>::write(v[i], j[i], context);
                }
            } catch (const FieldError& e) {
                // Each level adds its own prefix: a bad second element in a record's list field
                // Weights is reported as "Weights: [1]: expected float, got ...".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

template <class T> struct Codec<T, std::enable_if_t<detail::Record<T>>> {
    static std::string typeName() { return recordInfo<T>().name; }
    static Json read(const T& v) {
        Json o = Json::object();
        for (const auto& f : recordInfo<T>().fields) o[f.name] = f.read(&v);
        return o;
    }
    // Only keys present in j are written and other fields keep the value v already had, so a
    // partial object acts as an override. An unknown key throws, and fields written before it stay
    // changed.
    static void write(T& v, const Json& j, FieldContext& context) {
        if (!j.is_object()) detail::typeMismatch(typeName().c_str(), j);
        const RecordInfo& info = recordInfo<T>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info.findField(it.key());
            if (!f) throw FieldError("unknown field '" + it.key() + "' of " + info.name);
            try {
                f->write(&v, it.value(), context);
            } catch (const FieldError& e) {
                throw FieldError(it.key() + ": " + e.what());
            }
        }
    }
};

namespace detail {
// Component fields are handed a Component* (as void*); records a pointer to the record itself.
template <class Owner> Owner* self(void* p) {
    // The pointer has to return to the exact type it was erased from. Casting straight to Owner
    // would give a wrong address where the Component part does not sit at the start of Owner.
    if constexpr (std::is_base_of_v<Component, Owner>) return static_cast<Owner*>(static_cast<Component*>(p));
    else return static_cast<Owner*>(p);
}
template <class Owner> const Owner* self(const void* p) {
    if constexpr (std::is_base_of_v<Component, Owner>)
        return static_cast<const Owner*>(static_cast<const Component*>(p));
    else return static_cast<const Owner*>(p);
}

// The lambdas capture a member pointer, not an address, so one FieldInfo serves every instance;
// the object arrives as p on each call, and must be of the kind self() expects.
template <class Owner, class F> FieldInfo makeField(std::string name, F Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = Codec<F>::typeName();
    f.read = [member](const void* p) { return Codec<F>::read(self<Owner>(p)->*member); };
    f.write = [member](void* p, const Json& j, FieldContext& c) { Codec<F>::write(self<Owner>(p)->*member, j, c); };
    return f;
}

// Text arguments taken as string_view are held in a std::string while the call runs.
template <class A>
using ArgStorage = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string, std::decay_t<A>>;

// Call checkArity first, because args[i] is not bounds-checked. The result is a local, so a
// reference in it must be resolved before the return, hence the immediate context. Index 0 is
// reported as "argument 1".
template <class A> ArgStorage<A> argument(const std::vector<Json>& args, std::size_t i) {
    ArgStorage<A> value{};
    try {
        Codec<ArgStorage<A>>::write(value, args[i], FieldContext::immediate());
    } catch (const FieldError& e) {
        throw FieldError("argument " + std::to_string(i + 1) + ": " + e.what());
    }
    return value;
}

// A void operation answers with JSON null. Other results use the codec of the decayed type, so a
// const std::string& goes through the text codec, and it is read while the caller's converted
// arguments still exist.
template <class R, class F> Json callAndRead(F&& f) {
    if constexpr (std::is_void_v<R>) {
        f();
        return nullptr;
    } else {
        return Codec<std::decay_t<R>>::read(f());
    }
}

// The count must match exactly. Default arguments of the C++ function do not help, since a
// function pointer does not carry them.
inline void checkArity(const std::vector<Json>& args, std::size_t n) {
    if (args.size() != n)
        throw FieldError("expected " + std::to_string(n) + " argument(s), got " + std::to_string(args.size()));
}
} // namespace detail

template <class T> class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    // Fields are appended in call order, which is also the order in which the record codec visits
    // them when reading.
    template <class F> RecordBuilder& field(std::string name, F T::*member) {
        info_.fields.push_back(detail::makeField<T>(std::move(name), member));
        return *this;
    }

private:
    RecordInfo& info_;
};

// Built on the first call for each record type, and once only, by the initialiser of the static.
// Later calls return the same object, so a FieldInfo pointer obtained from it stays valid.
template <class T> const RecordInfo& recordInfo() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = T::kRecordName;
        RecordBuilder<T> b(r);
        T::reflect(b);
        return r;
    }();
    return info;
}

// Each call appends one entry and returns the builder, so calls can be chained. The stored lambdas
// capture what they need by value and never refer to the builder, which is gone once buildType
// returns.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A per-instance designer setting.
    template <class F> TypeBuilder& field(std::string name, F T::*member) {
        info_.fields.push_back(detail::makeField<T>(std::move(name), member));
        return *this;
    }

    // A field read and written through accessors (engine components keep their state private).
    template <class F, class G, class S> TypeBuilder& property(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<F>::typeName();
        f.read = [getter](const void* p) { return Codec<F>::read((detail::self<T>(p)->*getter)()); };
        f.write = [getter, setter](void* p, const Json& j, FieldContext& c) {
            // Starting from the current value matters for records: the JSON may name a single
            // field, and the rest must reach the setter unchanged. If the conversion throws, the
            // setter is not called.
            F value = (detail::self<T>(p)->*getter)();
            Codec<F>::write(value, j, c);
            (detail::self<T>(p)->*setter)(value);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value the console and scene data can read but not write (state a component derives).
    template <class F, class G> TypeBuilder& readOnly(std::string name, G getter) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<F>::typeName();
        f.read = [getter](const void* p) { return Codec<F>::read((detail::self<T>(p)->*getter)()); };
        // A throwing writer is stored instead of leaving f.write empty, so writing this field
        // fails with an ordinary FieldError.
        f.write = [](void*, const Json&, FieldContext&) { throw FieldError("read-only"); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A class-level field; its value at registration is what ClassState::resetAll restores.
    template <class F> TypeBuilder& staticField(std::string name, F* variable) {
        StaticFieldInfo f;
        // Copied rather than moved, because the name is needed again for the ClassState key.
        f.name = name;
        f.typeName = Codec<F>::typeName();
        f.read = [variable] { return Codec<F>::read(*variable); };
        f.write = [variable](const Json& j, FieldContext& c) { Codec<F>::write(*variable, j, c); };
        info_.staticFields.push_back(std::move(f));
        // The lambda owns a copy of the value as it is now. The key joins class and field, as in
        // "Door.AnyOpen", so info_.name must be set before reflect() runs.
        ClassState::add(info_.name + "." + name, [variable, initial = *variable] { *variable = initial; });
        return *this;
    }

    // An operation callable by name (buttons, delayed calls, messages, the console).
    template <class R, class... A> TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
        OpInfo o;
        o.name = std::move(name);
        o.arity = sizeof...(A);
        // The cast to T is unchecked, so self must be a T or derived from it. For a void function
        // taking one float, args [45] passes the arity check, becomes 45.0f, and the call returns
        // null.
        o.call = [fn](Component* self, const std::vector<Json>& args) -> Json {
            detail::checkArity(args, sizeof...(A));
            return invokeMember<R, A...>(static_cast<T*>(self), fn, args, std::index_sequence_for<A...>{});
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // A pointer to a const member function is a different type that the overload above does not
    // accept. Arity and conversions work the same way, but the call goes through a const T*.
    template <class R, class... A> TypeBuilder& op(std::string name, R (T::*fn)(A...) const) {
        OpInfo o;
        o.name = std::move(name);
        o.arity = sizeof...(A);
        o.call = [fn](Component* self, const std::vector<Json>& args) -> Json {
            detail::checkArity(args, sizeof...(A));
            auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
                auto converted = std::make_tuple(detail::argument<A>(args, I)...);
                const T* target = static_cast<const T*>(self);
                return detail::callAndRead<R>([&]() -> R { return (target->*fn)(std::get<I>(converted)...); });
            };
            return call(std::index_sequence_for<A...>{});
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // No object is involved, so this also works for a class that does not derive from Component,
    // where op() would fail to compile on its cast.
    template <class R, class... A> TypeBuilder& staticOp(std::string name, R (*fn)(A...)) {
        StaticOpInfo o;
        o.name = std::move(name);
        o.arity = sizeof...(A);
        o.call = [fn](const std::vector<Json>& args) -> Json {
            detail::checkArity(args, sizeof...(A));
            return invokeStatic<R, A...>(fn, args, std::index_sequence_for<A...>{});
        };
        info_.staticOps.push_back(std::move(o));
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static Json invokeMember(T* self, R (T::*fn)(A...), const std::vector<Json>& args, std::index_sequence<I...>) {
        // Every argument is converted before the call, so a bad one throws without fn having run.
        // The tuple outlives the call, which keeps the std::string behind a string_view parameter
        // alive.
        auto converted = std::make_tuple(detail::argument<A>(args, I)...);
        return detail::callAndRead<R>([&]() -> R { return (self->*fn)(std::get<I>(converted)...); });
    }
    template <class R, class... A, std::size_t... I>
    static Json invokeStatic(R (*fn)(A...), const std::vector<Json>& args, std::index_sequence<I...>) {
        auto converted = std::make_tuple(detail::argument<A>(args, I)...);
        return detail::callAndRead<R>([&]() -> R { return fn(std::get<I>(converted)...); });
    }

    TypeInfo& info_;
};

namespace detail {
// The type of &T::update names the class that declares it. Inherited directly from Component it
// matches and the bit stays clear; declared in T or in a class between, it differs and the bit is
// set. These functions must therefore be accessible here and not overloaded.
template <class T> uint32_t overriddenCallbacks() {
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    }
    return mask;
}

template <class T> const TypeInfo& buildType(const char* name) {
    auto* info = new TypeInfo(); // lives for the whole run, like the class itself
    info->name = name;
    if constexpr (requires { typename T::Base; }) {
        // Asking for the base's staticType() builds and registers the base before this type. A
        // class that names itself as Base is skipped, as the call would re-enter the static
        // initialiser still running.
        if constexpr (!std::is_same_v<typename T::Base, T>) info->base = &T::Base::staticType();
    }
    // Abstract classes and those without an accessible default constructor cannot be made by new
    // T(), so no create function is assigned; they are still registered.
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info->callbacks = overriddenCallbacks<T>();
    TypeBuilder<T> builder(*info);
    T::reflect(builder);
    // Registered last, so the registry receives an entry whose base, callbacks, fields and
    // operations are already filled in.
    TypeRegistry::add(*info);
    return *info;
}

// Constructing one forces the type to be built during static initialisation, without waiting for
// code that mentions the class. If another type has already asked for it as a base, the static in
// staticType() returns the finished entry.
template <class T> struct TypeRegistrar {
    TypeRegistrar() { (void)T::staticType(); }
};
} // namespace detail

// Put it in one source file, in the class's own namespace, because it defines staticType(). Class
// is pasted into the registrar's name, so it must be a plain identifier without "::". Name is the
// registered text and may differ from the class name.
#define MM_REGISTER_TYPE_AS(Class, Name)                                                                      \
    const ::engine::TypeInfo& Class::staticType() {                                                           \
        static const ::engine::TypeInfo& info = ::engine::detail::buildType<Class>(Name);                     \
        return info;                                                                                          \
    }                                                                                                         \
    namespace {                                                                                               \
    const ::engine::detail::TypeRegistrar<Class> mm_registrar_##Class;                                        \
    }

// The registered name follows the C++ identifier, so renaming the class changes the name it is
// found under; MM_REGISTER_TYPE_AS can keep the old one.
#define MM_REGISTER_TYPE(Class) MM_REGISTER_TYPE_AS(Class, #Class)

} // namespace engine
