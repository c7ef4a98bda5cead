/*
 * Turns JSON into game objects: a whole new Scene from a file or text, or a prefab placed in a
 * Scene that already exists. Build::State is the shared workspace: buildObject and its helpers
 * walk the JSON recursively, create objects and components, and queue each object reference they
 * meet, because its target may appear later in the document. Once the last object exists,
 * resolveAll must run once to fill in the references, check for empty lists and call onValidate.
 * Scopes decide which file's ids and paths a reference is looked up in. Problems inside a build
 * are thrown as LoadError and become an error string at the outer calls, which also discard what
 * was built. Instancing drives the same State in small steps, keeping the prefab's root inactive
 * until the end.
 */
#include "engine/core/SceneLoader.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// A load-time failure; the message already carries the object path and field.
struct LoadError {
    std::string message;
};

// Must not return: callers test a value, call this, and then use the value on the next line
// without another check.
[[noreturn]] void fail(std::string message) { throw LoadError{std::move(message)}; }

// One naming space for ids and paths. The scene has one and each prefab instance gets its own, so
// two instances of one prefab can both declare the id "door" without clashing. References written
// in a relative scope start at root; in the other kind they are searched for in the whole scene.
struct Scope {
    GameObject* root = nullptr; // the prefab instance root (relative scopes)
    bool relative = false;
    std::string file;
    std::map<std::string, Handle<GameObject>, std::less<>> ids;
};

// A reference met while writing a field, kept until all objects exist. The location is stored as
// text because the error, if any, is raised much later, in resolveAll.
struct PendingRef {
    std::string reference;
    FieldContext::Assign assign;
    std::string location;
    Scope* scope;
    // The field whose write asked for it: a later write of the same list replaces the list's
    // elements, and the assignment would land in freed memory.
    const Component* owner = nullptr;
    const FieldInfo* field = nullptr;
};

// Counts prefabs inside prefabs, separately from object nesting. A prefab whose whole body is
// {"prefab": itself} never gets a deeper parent, so the object depth limit would not stop it; this
// one fails when depth reaches 16.
constexpr int kMaxPrefabDepth = 16;

const std::initializer_list<std::string_view> kObjectKeys = {"name",     "id",    "tag",        "layer",
                                                             "active",   "position", "rotation", "scale",
                                                             "components", "children"};
// Accepted in addition to kObjectKeys, on an entry that places a prefab.
const std::initializer_list<std::string_view> kPrefabKeys = {"prefab", "overrides"};
// No "id" or "children" here: an override adjusts objects the prefab already made and cannot add
// or re-identify them. Its "components" is an object keyed by type name, unlike the list used in
// kObjectKeys.
const std::initializer_list<std::string_view> kOverrideKeys = {"name",     "tag",   "layer",     "active",
                                                               "position", "rotation", "scale", "components"};

bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

// How many objects stand above a new child of `parent` (stops counting past the limit).
int nestingBelow(const Transform* parent) {
    // A null parent gives 0 and a root object as parent gives 1. The walk may end one past the
    // limit, which is enough for the >= test in failIfTooDeep and bounds the cost on long chains.
    int levels = 0;
    for (const Transform* t = parent; t && levels <= SceneLoader::kMaxObjectDepth; t = t->parent()) ++levels;
    return levels;
}

Json parseOrFail(const std::string& text, const std::string& label) {
    try {
        return parseJson(text);
    } catch (const JsonError& e) {
        fail(label + ": bad JSON: " + e.what());
    }
}

} // namespace

struct SceneLoader::Build::State {
    std::filesystem::path file;
    std::string label;
    std::string text;
    bool haveText = false;
    bool parsed = false;
    bool externalScene = false; // building a prefab into someone else's scene
    Json doc;
    // Set only when this build makes its own scene. When building into an existing scene it stays
    // null and only the raw pointer below is used, so that scene is never freed from here.
    std::unique_ptr<Scene> owned;
    Scene* scene = nullptr;
    std::size_t nextRoot = 0;
    std::size_t rootCount = 0;
    // Held through unique_ptr so that a Scope keeps its address while the vector grows; queued
    // references and the callbacks from contextFor point straight at scopes.
    std::vector<std::unique_ptr<Scope>> scopes;
    Scope* sceneScope = nullptr;
    std::vector<PendingRef> refs;
    // Parsed prefabs by name, so each file is read once per build. It must stay a container with
    // stable elements: buildPrefabInstance keeps a reference to one document while nested prefabs
    // insert others.
    std::map<std::string, Json, std::less<>> prefabs;
    // Components in the order they were added, for the checks in resolveAll. Handles let it skip a
    // component that is gone by then.
    std::vector<Handle<Component>> built;

    Scope& newScope(bool relative, std::string file) {
        scopes.push_back(std::make_unique<Scope>());
        scopes.back()->relative = relative;
        scopes.back()->file = std::move(file);
        return *scopes.back();
    }

    // The context handed to a field's write. Whatever reference the field asks for lands in refs
    // along with the scope of the file that wrote it, so the scope must outlive the queue.
    FieldContext contextFor(Scope& scope, std::string location, const Component* owner = nullptr,
                            const FieldInfo* field = nullptr) {
        return FieldContext([this, &scope, location, owner, field](const std::string& ref, FieldContext::Assign assign) {
            refs.push_back({ref, std::move(assign), location, &scope, owner, field});
        });
    }

    // A list field written again (a prefab's value, then an override): its elements are built
    // anew, so what the earlier write left to resolve points at elements that are gone.
    void forgetPending(const Component& owner, const FieldInfo& field) {
        if (!field.typeName.starts_with("list<")) return; // other fields are written in place
        std::erase_if(refs, [&](const PendingRef& r) { return r.owner == &owner && r.field == &field; });
    }

    const Json& prefab(std::string_view name) {
        auto it = prefabs.find(name);
        if (it != prefabs.end()) return it->second;
        const auto path = SceneLoader::prefabFile(name);
        std::string readError;
        auto text = FileUtil::readWholeFile(path, &readError);
        if (!text) fail("prefab '" + std::string(name) + "' not found (" + path.string() + ": " + readError + ")");
        Json j = parseOrFail(*text, path.string());
        if (!j.is_object()) fail(path.string() + ": a prefab file holds one object");
        return prefabs.emplace(std::string(name), std::move(j)).first->second;
    }

    // Only the keys present are written, so an override with just "position" keeps the prefab's
    // rotation and scale. The FieldError from a codec knows nothing of the object, so the place is
    // added here.
    void applyTransform(GameObject& object, const Json& desc, const std::string& where) {
        FieldContext none;
        try {
            if (auto it = desc.find("position"); it != desc.end()) {
                Vec3 p;
                Codec<Vec3>::write(p, *it, none);
                object.transform().setLocalPosition(p);
            }
            if (auto it = desc.find("rotation"); it != desc.end()) {
                Quat q;
                Codec<Quat>::write(q, *it, none);
                object.transform().setLocalRotation(q);
            }
            if (auto it = desc.find("scale"); it != desc.end()) {
                Vec3 s;
                // A bare number is shorthand for a uniform scale: 2 means 2 on every axis.
                if (it->is_number()) s = Vec3(it->get<float>());
                else Codec<Vec3>::write(s, *it, none);
                object.transform().setLocalScale(s);
            }
        } catch (const FieldError& e) {
            fail(where + ": transform: " + e.what());
        }
    }

    void applyHeader(GameObject& object, const Json& desc, const std::string& where) {
        if (auto it = desc.find("name"); it != desc.end()) {
            if (!it->is_string()) fail(where + ": name: expected text");
            object.setName(it->get<std::string>());
        }
        if (auto it = desc.find("tag"); it != desc.end()) {
            if (!it->is_string()) fail(where + ": tag: expected text");
            object.setTag(it->get<std::string>());
        }
        if (auto it = desc.find("layer"); it != desc.end()) {
            // A layer is either an index from 0 to kCount - 1 or a known layer name. A number with
            // a fraction part, even 2.0, is not an integer to the JSON library and ends in the
            // error branch.
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::kCount) {
                object.setLayer(it->get<int>());
            } else if (it->is_string() && Layers::index(it->get<std::string>())) {
                object.setLayer(*Layers::index(it->get<std::string>()));
            } else {
                fail(where + ": layer: unknown layer " + it->dump());
            }
        }
        if (auto it = desc.find("active"); it != desc.end()) {
            if (!it->is_boolean()) fail(where + ": active: expected bool");
            object.setActive(it->get<bool>());
        }
        applyTransform(object, desc, where);
    }

    // Writes each key into the field of the same name; a key without a field is an error, so a
    // misspelt setting is not silently lost. With skipHeader, "type" and "enabled" are treated as
    // settings of the entry and not looked up as fields.
    void writeFields(Component& c, const Json& fields, Scope& scope, const std::string& where, bool skipHeader) {
        const TypeInfo& type = c.type();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (skipHeader && (it.key() == "type" || it.key() == "enabled")) continue;
            const FieldInfo* f = type.findField(it.key());
            const std::string location = where + ": " + type.name + "." + it.key();
            if (!f) fail(location + ": unknown field");
            // Must come before the write: afterwards it would drop the references the new value
            // has just queued.
            forgetPending(c, *f);
            FieldContext context = contextFor(scope, location, &c, f);
            try {
                f->write(static_cast<void*>(&c), it.value(), context);
            } catch (const FieldError& e) {
                fail(location + ": " + e.what());
            }
        }
        // Done after the loop, so the fields are in place when setEnabled runs.
        if (auto it = fields.find("enabled"); skipHeader && it != fields.end()) {
            if (!it->is_boolean()) fail(where + ": " + type.name + ".enabled: expected bool");
            c.setEnabled(it->get<bool>());
        }
    }

    void addComponents(GameObject& object, const Json& list, Scope& scope, const std::string& where) {
        if (!list.is_array()) fail(where + ": components: expected a list");
        for (const auto& desc : list) {
            if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
                fail(where + ": components: each entry needs a \"type\"");
            const auto typeName = desc["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::find(typeName);
            if (!type || !type->create) fail(where + ": unknown component type '" + typeName + "'");
            // Compared by address, so each type must have a single TypeInfo. An object already has
            // its transform, and a second one must not be added through the list.
            if (type == &Transform::staticType()) fail(where + ": the transform is set by position/rotation/scale");
            Component* c = object.addComponent(*type);
            built.emplace_back(c);
            writeFields(*c, desc, scope, where, true);
        }
    }

    // Entry point of the recursion, for plain objects and prefab instances alike. Here depth
    // counts enclosing prefabs, not parents: it is passed unchanged to children and grows only on
    // entering a prefab's body.
    GameObject* buildObject(const Json& desc, Transform* parent, Scope& scope, int depth, const std::string& parentWhere) {
        if (!desc.is_object()) fail(parentWhere + ": an object must be a JSON object");
        if (desc.contains("prefab")) return buildPrefabInstance(desc, parent, scope, depth, parentWhere);
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (!oneOf(it.key(), kObjectKeys))
                fail(scope.file + ": " + objectLabel(desc, parent) + ": unknown key '" + it.key() + "'");
        failIfTooDeep(desc, parent, scope);
        GameObject* object = scene->createObject("GameObject", parent);
        // For a plain prefab body the first object made in its scope is the root. It is recorded
        // before any components or children are built, so instantiate can find and discard it if
        // one of those fails.
        if (!scope.root && scope.relative) scope.root = object;
        return fillObject(*object, desc, scope, depth);
    }

    // Deeper hierarchies only come from broken or hostile files; every walk over one recurses.
    void failIfTooDeep(const Json& desc, Transform* parent, const Scope& scope) {
        if (nestingBelow(parent) >= SceneLoader::kMaxObjectDepth)
            fail(scope.file + ": " + objectLabel(desc, parent) + ": objects nested deeper than " +
                 std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
    }

    std::string objectLabel(const Json& desc, Transform* parent) {
        std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "?";
        return parent ? parent->gameObject().path() + "/" + name : name;
    }

    GameObject* fillObject(GameObject& object, const Json& desc, Scope& scope, int depth) {
        // The object still has its default name at this point, so errors in the header use the
        // name from the JSON. Once the header is applied, path() gives the real one, which is why
        // the next line comes after.
        applyHeader(object, desc, scope.file + ": " + objectLabel(desc, object.transform().parent()));
        const std::string where = scope.file + ": " + object.path();
        if (auto it = desc.find("id"); it != desc.end()) {
            if (!it->is_string()) fail(where + ": id: expected text");
            // emplace leaves an existing entry alone and reports false, which is how a repeated id
            // within one scope is caught.
            if (!scope.ids.emplace(it->get<std::string>(), Handle<GameObject>(&object)).second)
                fail(where + ": id '" + it->get<std::string>() + "' used twice");
        }
        if (auto it = desc.find("components"); it != desc.end()) addComponents(object, *it, scope, where);
        if (auto it = desc.find("children"); it != desc.end()) {
            if (!it->is_array()) fail(where + ": children: expected a list");
            for (const auto& child : *it) buildObject(child, &object.transform(), scope, depth, where);
        }
        return &object;
    }

    // Builds the prefab's own body first, in a fresh scope, then lays the instance's settings over
    // it, so the instance wins. If the prefab says layer 2 and the instance says 3, the root ends
    // on 3; a key the instance leaves out keeps the prefab's value.
    GameObject* buildPrefabInstance(const Json& desc, Transform* parent, Scope& outer, int depth,
                                    const std::string& parentWhere) {
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (!oneOf(it.key(), kObjectKeys) && !oneOf(it.key(), kPrefabKeys))
                fail(outer.file + ": " + objectLabel(desc, parent) + ": unknown key '" + it.key() + "'");
        if (!desc["prefab"].is_string()) fail(parentWhere + ": prefab: expected a prefab name");
        if (depth >= kMaxPrefabDepth) fail(parentWhere + ": prefabs nested too deeply (a prefab includes itself?)");
        const std::string name = desc["prefab"].get<std::string>();
        const Json& body = prefab(name);
        Scope& inner = newScope(true, SceneLoader::prefabFile(name).string());
        GameObject* root = buildObject(body, parent, inner, depth + 1, parentWhere);
        // buildObject records the root only for a plain body. If the body is itself an instance of
        // another prefab, this line is what makes "." and relative paths in this file start at the
        // right object.
        inner.root = root;

        // The instance's own settings, in the outer file's terms.
        Json header = Json::object();
        for (auto key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (desc.contains(key)) header[key] = desc[key];
        applyHeader(*root, header, outer.file + ": " + objectLabel(desc, parent));
        const std::string where = outer.file + ": " + root->path();
        if (auto it = desc.find("id"); it != desc.end()) {
            if (!it->is_string()) fail(where + ": id: expected text");
            // The instance's id belongs to the file that places it. The same object may also have
            // an id inside the prefab's file, and the two do not meet because they are in
            // different scopes.
            if (!outer.ids.emplace(it->get<std::string>(), Handle<GameObject>(root)).second)
                fail(where + ": id '" + it->get<std::string>() + "' used twice");
        }
        // Overrides go first, so their paths and component types are looked up among what the
        // prefab built and not among the components and children added just below.
        if (auto it = desc.find("overrides"); it != desc.end()) applyOverrides(*root, *it, outer, where);
        if (auto it = desc.find("components"); it != desc.end()) addComponents(*root, *it, outer, where);
        if (auto it = desc.find("children"); it != desc.end()) {
            if (!it->is_array()) fail(where + ": children: expected a list");
            // Children written on the instance belong to the outer file, hence its scope and the
            // unchanged depth.
            for (const auto& child : *it) buildObject(child, &root->transform(), outer, depth, where);
        }
        return root;
    }

    void applyOverrides(GameObject& root, const Json& overrides, Scope& outer, const std::string& where) {
        if (!overrides.is_object()) fail(where + ": overrides: expected an object of paths");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            GameObject* target = &root;
            // An empty key or "." means the instance root; any other key is a path looked up from
            // it.
            if (!it.key().empty() && it.key() != ".") {
                Transform* t = root.transform().find(it.key());
                if (!t) fail(where + ": overrides: no child '" + it.key() + "' in the prefab");
                target = &t->gameObject();
            }
            const Json& o = it.value();
            if (!o.is_object()) fail(where + ": overrides: '" + it.key() + "' must be an object");
            for (auto k = o.begin(); k != o.end(); ++k)
                if (!oneOf(k.key(), kOverrideKeys))
                    fail(where + ": overrides: '" + it.key() + "': unknown key '" + k.key() + "'");
            const std::string targetWhere = outer.file + ": " + target->path();
            applyHeader(*target, o, targetWhere);
            if (auto c = o.find("components"); c != o.end()) {
                if (!c->is_object()) fail(targetWhere + ": overrides: components: expected {\"Type\": {fields}}");
                for (auto ct = c->begin(); ct != c->end(); ++ct) {
                    const TypeInfo* type = TypeRegistry::find(ct.key());
                    if (!type) fail(targetWhere + ": unknown component type '" + ct.key() + "'");
                    Component* comp = target->getComponent(*type);
                    if (!comp) fail(targetWhere + ": has no component " + ct.key() + " to override");
                    if (!ct.value().is_object()) fail(targetWhere + ": " + ct.key() + ": expected an object of fields");
                    // Written with the outer scope: a reference such as "#door" inside an override
                    // means the id "door" of the file placing the prefab, not one inside the
                    // prefab.
                    writeFields(*comp, ct.value(), outer, targetWhere, true);
                }
            }
        }
    }

    // Finds a reference's target, or null if there is none. "#door" is the id "door" in the
    // reference's own scope, with no search of other scopes. In a prefab, "." or an empty text is
    // the root and "./Lamp" is the same as "Lamp", searched from the root. In a non-relative scope
    // the text is a path in the scene.
    GameObject* resolve(const PendingRef& r) {
        const std::string& ref = r.reference;
        if (!ref.empty() && ref[0] == '#') {
            auto it = r.scope->ids.find(std::string_view(ref).substr(1));
            if (it == r.scope->ids.end() || !it->second) return nullptr;
            return it->second.get();
        }
        if (r.scope->relative) {
            if (ref == "." || ref.empty()) return r.scope->root;
            std::string_view rel = ref;
            if (rel.starts_with("./")) rel.remove_prefix(2);
            Transform* t = r.scope->root ? r.scope->root->transform().find(rel) : nullptr;
            return t ? &t->gameObject() : nullptr;
        }
        return scene->findByPath(ref);
    }

    // Ends a build; it must wait until all objects and overrides are in place. The passes are
    // separate on purpose: references first, then the check for empty lists over all components,
    // then onValidate, so no component validates itself while another still has an unresolved
    // reference.
    void resolveAll() {
        for (auto& r : refs) {
            GameObject* target = resolve(r);
            if (!target) fail(r.location + ": dangling reference '" + r.reference + "'");
            try {
                r.assign(target);
            } catch (const FieldError& e) {
                fail(r.location + ": " + e.what());
            }
        }
        refs.clear();
        for (auto& h : built)
            if (Component* c = h.get()) checkNonEmpty(*c);
        for (auto& h : built)
            if (Component* c = h.get()) c->onValidate();
    }

    // Lists a behaviour indexes, once every setting (prefab overrides included) is in place.
    void checkNonEmpty(const Component& c) const {
        // Climbs the base types so that inherited lists are checked too. A field without an
        // isEmpty function is exempt.
        for (const TypeInfo* t = &c.type(); t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (f.isEmpty && f.isEmpty(static_cast<const void*>(&c)))
                    fail(label + ": " + c.gameObject().path() + ": " + c.type().name + "." + f.name +
                         ": is empty; the scene must give at least one");
    }
};

SceneLoader::Build::Build(std::filesystem::path file) : state_(std::make_unique<State>()) {
    state_->file = std::move(file);
    state_->label = state_->file.string();
}

SceneLoader::Build::Build(std::string text, std::string fileLabel) : state_(std::make_unique<State>()) {
    state_->text = std::move(text);
    state_->haveText = true;
    state_->label = std::move(fileLabel);
}

SceneLoader::Build::~Build() = default;

float SceneLoader::Build::progress() const {
    if (done_) return 1.0f;
    if (!state_->parsed || state_->rootCount == 0) return 0.0f;
    // Five of ten roots built gives 0.45. The full 1 is kept for done_, after references are
    // resolved. A scene without roots stays at 0 until then, which also avoids dividing by zero.
    return 0.9f * static_cast<float>(state_->nextRoot) / static_cast<float>(state_->rootCount);
}

// Returns true when there is nothing left to do, after a failure too, so callers must look at the
// error. The first call only reads and parses, whatever the budget. The budget counts root
// objects, each built with its whole subtree, so one step can still be long; with a budget of 0 no
// root is built.
bool SceneLoader::Build::step(int objectBudget) {
    if (done_) return true;
    State& s = *state_;
    try {
        if (!s.parsed) {
            if (!s.haveText) {
                std::string readError;
                auto text = FileUtil::readWholeFile(s.file, &readError);
                if (!text) fail(s.label + ": cannot read the scene file (" + readError + ")");
                s.text = std::move(*text);
            }
            s.doc = parseOrFail(s.text, s.label);
            s.text.clear();
            if (!s.doc.is_object()) fail(s.label + ": a scene file holds one JSON object");
            for (auto it = s.doc.begin(); it != s.doc.end(); ++it)
                if (it.key() != "name" && it.key() != "objects") fail(s.label + ": unknown key '" + it.key() + "'");
            // Default name: "intro.json" gives "intro". A build from text has no path, so there it
            // is empty unless the document has a "name".
            std::string name = s.file.stem().string();
            if (auto n = s.doc.find("name"); n != s.doc.end()) {
                if (!n->is_string()) fail(s.label + ": name: expected text");
                name = n->get<std::string>();
            }
            if (!s.doc.contains("objects") || !s.doc["objects"].is_array()) fail(s.label + ": \"objects\" must be a list");
            s.owned = std::make_unique<Scene>(name);
            s.scene = s.owned.get();
            s.sceneScope = &s.newScope(false, s.label);
            s.rootCount = s.doc["objects"].size();
            s.parsed = true;
            return false;
        }
        const Json& objects = s.doc["objects"];
        for (int n = 0; n < objectBudget && s.nextRoot < s.rootCount; ++n, ++s.nextRoot)
            s.buildObject(objects[s.nextRoot], nullptr, *s.sceneScope, 0, s.label);
        if (s.nextRoot < s.rootCount) return false;
        s.resolveAll();
        done_ = true;
    } catch (const LoadError& e) {
        error_ = e.message;
        s.owned.reset(); // nothing half-built survives
        s.scene = nullptr;
        done_ = true;
    } catch (const std::exception& e) {
        // LoadError does not derive from std::exception, so both handlers are needed. Other
        // exceptions, such as those of the JSON library, do not say where they arose, so the label
        // is added.
        error_ = s.label + ": " + e.what();
        s.owned.reset();
        s.scene = nullptr;
        done_ = true;
    }
    return true;
}

// Hands over ownership: null after a failure, and null again on a second call.
std::unique_ptr<Scene> SceneLoader::Build::takeScene() { return std::move(state_->owned); }

SceneLoader::Result SceneLoader::loadFile(const std::filesystem::path& file) {
    Build build(file);
    // The budget is large enough to be no limit in practice: one call parses, the next builds
    // everything.
    while (!build.step(1 << 30)) {
    }
    return {build.takeScene(), build.error()};
}

SceneLoader::Result SceneLoader::loadText(std::string_view text, const std::string& fileLabel) {
    Build build{std::string(text), fileLabel};
    while (!build.step(1 << 30)) {
    }
    return {build.takeScene(), build.error()};
}

std::filesystem::path SceneLoader::sceneFile(std::string_view sceneName) {
    return Application::contentPath() / "scenes" / (std::string(sceneName) + ".json");
}

// Checks the form of the name only, not that the file exists. "level1" passes; "a/b" and ".." do
// not, since the name is joined to the scenes folder as a single file name.
bool SceneLoader::validSceneName(std::string_view sceneName, std::string* reason) {
    const bool valid = !sceneName.empty() && sceneName != "." && sceneName != ".." &&
                       sceneName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!valid && reason)
        *reason = "'" + Log::printable(sceneName) + "' is not a scene name (a file name in " +
                  (Application::contentPath() / "scenes").string() + ", without folders)";
    return valid;
}

std::filesystem::path SceneLoader::prefabFile(std::string_view prefabName) {
    return Application::contentPath() / "prefabs" / (std::string(prefabName) + ".json");
}

GameObject* SceneLoader::instantiate(Scene& scene, std::string_view prefabName, Transform* parent, std::string& error) {
    // The Build serves only as a holder for its State here; step is not called on it.
    Build build{std::string(), std::string(prefabName)};
    Build::State& s = *build.state_;
    s.scene = &scene;
    s.externalScene = true;
    Scope& outer = s.newScope(false, "instance of " + std::string(prefabName));
    GameObject* root = nullptr;
    // Declared outside the try so that it still holds during the cleanup after the handlers. On
    // success it ends as the function returns, when the references are already in place.
    Scene::CallbackHold hold(scene);
    try {
        Json desc = Json::object();
        // Wrapping the name in a small instance entry sends it through buildPrefabInstance, which
        // makes the prefab's scope the second one, right after outer. The cleanup below relies on
        // that position.
        desc["prefab"] = std::string(prefabName);
        root = s.buildObject(desc, parent, outer, 0, outer.file);
        s.resolveAll();
        return root;
    } catch (const LoadError& e) {
        error = e.message;
    } catch (const std::exception& e) {
        error = std::string(prefabName) + ": " + e.what();
    }
    // Take back what was built: it never woke, since callbacks are held. The first prefab scope's
    // root is the instance root; everything else hangs below it.
    if (s.scopes.size() > 1 && s.scopes[1]->root) scene.discard(s.scopes[1]->root);
    return nullptr;
}

// ---- prefabs read elsewhere, instanced a few objects at a time ----

namespace {

// Collects the text under a "prefab" key at any depth, component fields included, so the result
// can name more than buildObject would place.
void collectPrefabNames(const Json& j, std::vector<std::string>& names) {
    if (j.is_object()) {
        if (auto it = j.find("prefab"); it != j.end() && it->is_string()) names.push_back(it->get<std::string>());
        for (const auto& [key, value] : j.items()) collectPrefabNames(value, names);
    } else if (j.is_array()) {
        for (const auto& value : j) collectPrefabNames(value, names);
    }
}

} // namespace

// Reads a prefab and the prefabs it names, directly or through others, into out without building
// objects. Names already in out are skipped, which ends cycles: if A names B and B names A, the
// second A is dropped. After a failure, out keeps the documents read so far.
bool SceneLoader::readPrefabs(std::string_view prefabName, PrefabDocuments& out, std::string& error) {
    std::vector<std::string> todo{std::string(prefabName)};
    while (!todo.empty()) {
        const std::string name = std::move(todo.back());
        todo.pop_back();
        if (out.contains(name)) continue;
        const auto path = prefabFile(name);
        std::string readError;
        auto text = FileUtil::readWholeFile(path, &readError);
        if (!text) {
            error = "prefab '" + name + "' not found (" + path.string() + ": " + readError + ")";
            return false;
        }
        try {
            Json j = parseJson(*text);
            if (!j.is_object()) {
                error = path.string() + ": a prefab file holds one object";
                return false;
            }
            // Must come before the emplace below, which moves the document away.
            collectPrefabNames(j, todo);
            out.emplace(name, std::move(j));
        } catch (const JsonError& e) {
            error = path.string() + ": bad JSON: " + e.what();
            return false;
        }
    }
    return true;
}

struct SceneLoader::Instancing::State {
    Build build{std::string(), std::string()};
    Scene* scene = nullptr;
    std::string name;
    Scope* outer = nullptr;
    // Stays null when the prefab is itself an instance of another one; step uses that to tell the
    // two cases apart.
    Scope* inner = nullptr;
    // Points into the document held in the build's prefabs map, so that entry must not be replaced
    // or erased while steps remain.
    const Json* children = nullptr;
    std::size_t nextChild = 0;
    // A handle, because the scene may destroy the object between two steps.
    Handle<GameObject> root;
    // What the prefab asked for. The root is switched off during the build and gets this value
    // back at the end, so a prefab with "active": false stays inactive.
    bool rootActive = true;
    bool started = false;
    std::string where;
};

SceneLoader::Instancing::Instancing(Scene& scene, std::string prefabName, PrefabDocuments documents)
    : state_(std::make_unique<State>()) {
    State& i = *state_;
    i.scene = &scene;
    i.name = std::move(prefabName);
    Build::State& s = *i.build.state_;
    s.scene = &scene;
    s.externalScene = true;
    s.label = i.name;
    // Fills the cache ahead of time, so prefab() finds these documents without touching the disk.
    // A name not among them is still read from its file.
    s.prefabs = std::move(documents);
}

SceneLoader::Instancing::~Instancing() = default;

GameObject* SceneLoader::Instancing::root() const { return done_ && error_.empty() ? state_->root.get() : nullptr; }

float SceneLoader::Instancing::progress() const {
    if (done_) return 1.0f;
    const State& i = *state_;
    if (!i.children || i.children->empty()) return 0.0f;
    // Counts the root's direct children only: three of four gives 0.75. A prefab with no children,
    // or one built whole, reports 0 until it is done.
    return static_cast<float>(i.nextChild) / static_cast<float>(i.children->size());
}

void SceneLoader::Instancing::cancel() {
    // After a failure the first error is kept. After a success the lines below change nothing, and
    // the finished instance stays in the scene.
    if (done_ && !error_.empty()) return;
    State& i = *state_;
    // Whatever was built never woke: its root was held inactive throughout.
    if (GameObject* root = i.root.get(); root && !done_) i.scene->discard(root);
    if (!done_) error_ = i.name + ": cancelled";
    done_ = true;
}

// Builds the root in the first call, then direct children as the budget allows, and finishes in
// the call that builds the last one. The root costs one: with a budget of 3 and five children, the
// first call makes the root and two children, the second makes the other three and finishes.
// Returns true on failure as well.
bool SceneLoader::Instancing::step(int objectBudget) {
    if (done_) return true;
    State& i = *state_;
    Build::State& s = *i.build.state_;
    try {
        if (!i.started) {
            i.started = true;
            i.outer = &s.newScope(false, "instance of " + i.name);
            const Json& body = s.prefab(i.name);
            // The root is built active; until it is held inactive, a failure must take back what
            // was made of it while callbacks are still held, or its half-built behaviours wake.
            Scene::CallbackHold hold(*i.scene);
            // The instance has no parent, so roots beyond this count are the ones made here, and
            // the handler below removes them from the back.
            const std::size_t rootsBefore = i.scene->roots().size();
            try {
                if (body.contains("prefab")) {
                    // A prefab that is itself an instance of another: built whole, in one step.
                    Json desc = Json::object();
                    desc["prefab"] = i.name;
                    GameObject* root = s.buildObject(desc, nullptr, *i.outer, 0, i.outer->file);
                    i.root = root;
                    i.rootActive = root->activeSelf();
                    root->setActive(false);
                    i.children = nullptr;
                } else {
                    i.inner = &s.newScope(true, SceneLoader::prefabFile(i.name).string());
                    // The root's own settings only; its children are built step by step below.
                    Json shallow = Json::object();
                    for (auto it = body.begin(); it != body.end(); ++it)
                        if (it.key() != "children") shallow[it.key()] = it.value();
                    // Depth 1 is what buildPrefabInstance would pass for a body placed at depth 0,
                    // so the prefab limit counts the same either way.
                    GameObject* root = s.buildObject(shallow, nullptr, *i.inner, 1, i.outer->file);
                    i.inner->root = root;
                    i.root = root;
                    i.rootActive = root->activeSelf();
                    root->setActive(false);
                }
            } catch (...) {
                while (i.scene->roots().size() > rootsBefore) i.scene->discard(i.scene->roots().back());
                // Cleared so that the cleanup at the end of step does not discard the same object
                // again; the rethrow then takes the error to the outer handlers.
                i.root = {};
                throw;
            }
            if (i.inner) {
                GameObject* root = i.root.get();
                i.where = i.inner->file + ": " + root->path();
                if (auto it = body.find("children"); it != body.end()) {
                    // From here on the root is recorded and inactive, so a failure is cleaned up
                    // by the discard at the end of step.
                    if (!it->is_array()) fail(i.where + ": children: expected a list");
                    i.children = &*it;
                }
            }
            if (objectBudget <= 1) return false;
            --objectBudget;
        }
        GameObject* root = i.root.get();
        if (!root) fail(i.name + ": the instance was destroyed while it was being built");
        const std::size_t count = i.children ? i.children->size() : 0;
        // At least one child per call, so a budget of zero or less still moves forward.
        for (int n = 0; n < std::max(objectBudget, 1) && i.nextChild < count; ++n, ++i.nextChild) {
            // Covers the building of a single child. Between children and between steps it is the
            // inactive root that keeps them from waking.
            Scene::CallbackHold hold(*i.scene);
            s.buildObject((*i.children)[i.nextChild], &root->transform(), *i.inner, 1, i.where);
        }
        if (i.nextChild < count) return false;
        s.resolveAll();
        // Set before the root is activated, so root() already returns the instance to a behaviour
        // that asks while waking.
        done_ = true;
        root->setActive(i.rootActive); // everything wakes now, references in place
    } catch (const LoadError& e) {
        error_ = e.message;
    } catch (const std::exception& e) {
        error_ = i.name + ": " + e.what();
    }
    // Both handlers end up here. If the instance was destroyed from outside, the handle is empty
    // and there is nothing to discard.
    if (!error_.empty()) {
        if (GameObject* root = i.root.get()) i.scene->discard(root);
        done_ = true;
    }
    return true;
}

} // namespace engine
