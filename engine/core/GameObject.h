#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, own active flag, a transform and components.
// Created through Scene::createObject (or the scene loader); destroyed through Scene::destroy.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Its own flag and every ancestor's (kept up to date, not walked: asked for every object every frame).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an object that was never active runs its components' awake and onEnable now,
    // and their start before their first frame callback; deactivating runs onDisable and stops
    // the routines of it and its children.
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const;
    // Path from the scene root: names joined by "/".
    std::string path() const;

    // Components.
    Component* addComponent(const TypeInfo& type);
    template <class T> T* addComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Every Callback bit some component of this object overrides (contacts skip objects with none).
    uint32_t componentCallbacks() const { return componentCallbacks_; }
    template <class T> T* getComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_.get();
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
            return nullptr;
        }
    }
    Component* getComponent(const TypeInfo& type) const;
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Calls the named operation (with one text argument when given) on every component that has it.
    // Returns true when at least one component received it.
    bool sendMessage(std::string_view operation, const std::vector<Json>& args = {});

    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    // Derives activeInHierarchy from the own flag and the parent's, down the subtree as far as it changes.
    void updateActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint64_t order_ = 0; // creation order within the scene (finding by tag keeps it)
    uint32_t componentCallbacks_ = 0;
    bool destroyQueued_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* c : getComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children()) {
        auto more = child->gameObject().getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

// Sets the active flag of an optional reference: a missing (unset or destroyed) object is skipped.
inline void setActiveIfAlive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}
inline void setActiveIfAlive(const Handle<GameObject>& object, bool active) { setActiveIfAlive(object.get(), active); }
// Its own active flag; false for a missing object.
inline bool activeSelfIfAlive(const GameObject* object) { return object && object->activeSelf(); }
inline bool activeSelfIfAlive(const Handle<GameObject>& object) { return activeSelfIfAlive(object.get()); }

} // namespace engine
