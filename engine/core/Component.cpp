/*
 * Gives a component its link to the scene: timed calls, routines and enabling are passed through
 * the owning object to its scene, which does the work. Most calls do nothing or return an empty
 * answer when there is no owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

const TypeInfo& Component::staticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

// Has no owner check, unlike scene(), so it may only be called on a component attached to an
// object.
Transform& Component::transform() const { return owner_->transform(); }

Scene* Component::scene() const { return owner_ ? &owner_->scene() : nullptr; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before the scene is told, so the refresh sees the new value. Without an
    // owner only the flag changes.
    if (owner_) owner_->scene().refreshComponent(*this);
}

// Reports whether onEnable has been delivered and not the enabled flag, so it can differ from
// enabled().
bool Component::isActiveAndEnabled() const { return enabledCalled_; }

RoutineId Component::startRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::warning("Routine not started: object '" + (owner_ ? owner_->path() : std::string("?")) +
                     "' is inactive");
        // 0 is the id for "not started"; the routine passed in is dropped.
        return 0;
    }
    return owner_->scene().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (owner_) owner_->scene().stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (owner_) owner_->scene().stopRoutines(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // A repeat time of 0 makes this a single call, so invokeRepeating() with 0 asks for the same
    // thing.
    if (owner_) owner_->scene().invoke(*this, operation, delaySeconds, 0.0);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    if (owner_) owner_->scene().invoke(*this, operation, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    if (owner_) owner_->scene().cancelInvoke(*this, operation);
}

void Component::cancelInvoke() {
    if (owner_) owner_->scene().cancelInvoke(*this, {});
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_ && owner_->scene().isInvoking(*this, operation);
}

bool Component::callOperation(std::string_view operation, const std::vector<Json>& args) {
    // type() is virtual, so the lookup starts from the actual class of the component.
    const OpInfo* op = type().findOp(operation);
    if (!op) return false;
    op->call(this, args);
    return true;
}

MM_REGISTER_TYPE(Behaviour)
void Behaviour::reflect(TypeBuilder<Behaviour>&) {}

} // namespace engine
