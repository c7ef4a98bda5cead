/*
 * Ties an object to its transform, its components and its scene. Parent and path are found by
 * walking the transforms, while a changed active flag or a new component is passed to the scene to
 * refresh. Components with destroyQueued_ set can still be in the list, so lookup by type and
 * messages skip them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(std::make_unique<Transform>()) {
    // The transform is held apart from components_ and never goes through attach, so its owner is
    // set here.
    transform_->owner_ = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->refreshSubtree(*this);
}

GameObject* GameObject::parent() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

std::string GameObject::path() const {
    // Names gathered first and joined once: prepending one by one copies the path at every level.
    std::vector<const std::string*> names{&name_};
    std::size_t length = name_.size();
    for (const Transform* t = transform_->parent(); t; t = t->parent()) {
        names.push_back(&t->gameObject().name_);
        // The extra 1 is the '/' before each deeper name: "bc" under "a" gives 2 + 1 + 1 = 4.
        length += t->gameObject().name_.size() + 1;
    }
    std::string p;
    p.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) p += '/';
        p += **it;
    }
    return p;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Comes last, so the scene sees a component that already has its owner and its place in the
    // list.
    scene_->refreshComponent(*raw);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::error("Cannot add component " + type.name + ": it has no instances");
        return nullptr;
    }
    auto c = type.create();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    // The transform is not in components_, so the loop below would miss it.
    if (&type == &Transform::staticType()) return transform_.get();
    for (const auto& c : components_)
        if (!c->destroyQueued_ && c->type().isA(type)) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(std::string_view operation, const std::vector<Json>& args) {
    bool received = false;
    // Copy: a receiver may add or remove components.
    std::vector<Handle<Component>> targets;
    for (const auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets) {
        // Gives null when an earlier receiver destroyed this component.
        Component* c = h.get();
        if (!c || c->destroyQueued_) continue;
        const OpInfo* op = c->type().findOp(operation);
        if (!op) continue;
        try {
            op->call(c, args);
            // Set only after the call returns: a FieldError is logged and the next component still
            // gets its turn, but other exceptions leave the loop.
            received = true;
        } catch (const FieldError& e) {
            Log::error("Message " + std::string(operation) + " to " + path() + ": " + e.what());
        }
    }
    return received;
}

} // namespace engine
