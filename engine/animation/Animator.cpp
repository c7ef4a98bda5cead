#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Animator*>& enabledAnimators() {
    static std::vector<Animator*> animators;
    return animators;
}

// Declared root-motion curves: travel only, never a pose.
const bool kRootMotionProperties = [] {
    for (const char* name : {"rootMotion.x", "rootMotion.z"}) AnimatedProperty::define(name, [](GameObject&, float) {});
    return true;
}();

bool isRootMotionCurve(const ClipCurve& c) {
    return c.path.empty() && (c.property == "localPosition.x" || c.property == "localPosition.z" ||
                              c.property == "rootMotion.x" || c.property == "rootMotion.z");
}

// A state's clip time from its running time: wrapped when looping, held at the ends otherwise.
float clipTime(float time, float length, bool loop) {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

// A curve's value with every completed loop's travel added, so displacement across a wrap is continuous.
float unwrapped(const Curve& curve, float time, float length, bool loop) {
    if (!loop || length <= 0.0f) return curve.evaluate(clipTime(time, length, false));
    const float loops = std::floor(time / length);
    return loops * (curve.evaluate(length) - curve.evaluate(0.0f)) + curve.evaluate(time - loops * length);
}

} // namespace

struct Animator::Value {
    const ClipCurve* curve;
    float value;
};

MM_REGISTER_TYPE(Animator)
void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("Controller", &Animator::Controller)
        .field("Speed", &Animator::Speed)
        .field("ApplyRootMotion", &Animator::ApplyRootMotion)
        .op("SetBoolTrue", &Animator::SetBoolTrue)
        .op("SetBoolFalse", &Animator::SetBoolFalse)
        .op("Play", &Animator::Play);
}

bool Animator::ensureController() {
    if (Controller == triedController_) return controller_ != nullptr;
    // A new name (set by the scene file or by code): load it once; a bad one leaves the animator inert.
    triedController_ = Controller;
    controller_.reset();
    current_ = next_ = -1;
    bools_.clear();
    if (Controller.empty()) return false;
    std::string error;
    controller_ = AnimatorController::load(Controller, &error);
    if (!controller_) {
        Log::error("Animator on " + gameObject().path() + ": " + error);
        return false;
    }
    for (const auto& p : controller_->parameters) bools_.push_back(p.defaultValue);
    enterDefaultState();
    return true;
}

void Animator::loadForQuery() const {
    // Queries may come before the first step after Controller was set from code; loading is
    // the one change they make (animators always live in a scene, never as const objects).
    const_cast<Animator*>(this)->ensureController();
}

void Animator::enterDefaultState() {
    current_ = controller_->states.empty() ? -1 : controller_->defaultState;
    time_ = 0.0f;
    next_ = -1;
}

void Animator::onValidate() {
    // Load with the scene, so a bad controller shows up at load time.
    if (Controller.empty()) Log::warning("Animator on " + gameObject().path() + " has no controller");
    ensureController();
}

void Animator::awake() { ensureController(); }

void Animator::onEnable() { enabledAnimators().push_back(this); }

void Animator::onDisable() { std::erase(enabledAnimators(), this); }

int Animator::stateOrWarn(std::string_view stateName, const char* what) const {
    const int index = controller_ ? controller_->findState(stateName) : -1;
    if (index < 0) warnOnce(std::string(what) + " of unknown state '" + std::string(stateName) + "'");
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    ensureController();
    const int index = controller_ ? controller_->findParameter(name) : -1;
    if (index < 0) {
        warnOnce("no bool parameter '" + std::string(name) + "'");
        return;
    }
    bools_[static_cast<std::size_t>(index)] = value;
}

bool Animator::getBool(std::string_view name) const {
    loadForQuery();
    const int index = controller_ ? controller_->findParameter(name) : -1;
    return index >= 0 && bools_[static_cast<std::size_t>(index)];
}

void Animator::warnOnce(const std::string& message) const {
    // Behaviours request states every frame: one line per mistake is enough.
    if (warned_.insert(message).second) Log::warning("Animator on " + gameObject().path() + ": " + message);
}

void Animator::setAllBoolsFalse() {
    ensureController();
    std::fill(bools_.begin(), bools_.end(), false);
}

void Animator::play(std::string_view stateName) {
    ensureController();
    const int index = stateOrWarn(stateName, "play");
    if (index < 0 || index == next_) return; // already on its way there
    if (index == current_) {
        next_ = -1; // stay in it, where it is
        return;
    }
    current_ = index;
    time_ = 0.0f;
    next_ = -1;
}

void Animator::playFromStart(std::string_view stateName, float normalisedTime) {
    ensureController();
    const int index = stateOrWarn(stateName, "play");
    if (index < 0) return;
    current_ = index;
    time_ = normalisedTime * controller_->states[static_cast<std::size_t>(index)].length();
    next_ = -1;
}

AnimatorStateInfo Animator::currentStateInfo() const {
    loadForQuery();
    AnimatorStateInfo info;
    if (!controller_ || current_ < 0) return info;
    const auto& s = controller_->states[static_cast<std::size_t>(current_)];
    return {s.name, time_ / s.length(), s.length(), s.loop};
}

AnimatorStateInfo Animator::nextStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || next_ < 0) return info;
    const auto& s = controller_->states[static_cast<std::size_t>(next_)];
    return {s.name, nextTime_ / s.length(), s.length(), s.loop};
}

bool Animator::stateEnded(std::string_view stateName) const {
    const AnimatorStateInfo info = currentStateInfo();
    return info.isName(stateName) && info.normalisedTime > 1.0f && !isInTransition();
}

Vec3 Animator::deltaPosition() const {
    deltaRead_ = true;
    return deltaPosition_;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions)
        if (bools_[static_cast<std::size_t>(c.parameter)] != c.value) return false;
    return true;
}

bool Animator::exitTimeReached(const AnimatorController::Transition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    const bool loop = controller_->states[static_cast<std::size_t>(current_)].loop;
    // A looping state offers an exit below 1 on every loop, at the frame that passes it.
    if (loop && t.exitTime < 1.0f) return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
    return after >= t.exitTime;
}

void Animator::startTransition(const AnimatorController::Transition& t) {
    next_ = t.target;
    nextTime_ = 0.0f;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = t.duration;
    if (fadeDuration_ <= 0.0f) finishTransition();
}

void Animator::finishTransition() {
    current_ = next_;
    time_ = nextTime_;
    next_ = -1;
}

void Animator::sampleState(int state, float time, std::vector<Value>& out) const {
    const auto& s = controller_->states[static_cast<std::size_t>(state)];
    if (!s.clip) return;
    const float t = clipTime(time, s.clip->length, s.loop);
    for (const auto& c : s.clip->curves) out.push_back({&c, c.curve.evaluate(t)});
}

Vec3 Animator::rootDisplacement(int state, float from, float to) const {
    Vec3 d(0.0f);
    const auto& s = controller_->states[static_cast<std::size_t>(state)];
    if (!s.clip) return d;
    for (const auto& c : s.clip->curves) {
        if (!isRootMotionCurve(c)) continue;
        const float delta = unwrapped(c.curve, to, s.clip->length, s.loop) - unwrapped(c.curve, from, s.clip->length, s.loop);
        d[c.property.back() == 'x' ? 0 : 2] += delta;
    }
    return d;
}

void Animator::apply(const std::vector<Value>& values, bool poseRootMotion) {
    GameObject& root = gameObject();
    for (const auto& v : values) {
        if (!poseRootMotion && isRootMotionCurve(*v.curve)) continue;
        GameObject* target = &root;
        if (!v.curve->path.empty()) {
            Transform* t = root.transform().find(v.curve->path);
            if (!t) continue; // a missing child is skipped, as with clip players
            target = &t->gameObject();
        }
        AnimatedProperty::apply(*target, v.curve->property, v.value);
    }
}

void Animator::advance(float deltaTime) {
    if (!ensureController() || current_ < 0 || deltaTime == 0.0f) return;
    const auto& states = controller_->states;
    const float before = time_;
    time_ += deltaTime * Speed * states[static_cast<std::size_t>(current_)].speed;
    Vec3 motion = rootDisplacement(current_, before, time_);
    if (next_ >= 0) {
        const float nextBefore = nextTime_;
        nextTime_ += deltaTime * Speed * states[static_cast<std::size_t>(next_)].speed;
        fadeElapsed_ += deltaTime;
        const float w = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
        motion = motion * (1.0f - w) + rootDisplacement(next_, nextBefore, nextTime_) * w;
        if (fadeElapsed_ >= fadeDuration_) finishTransition();
    } else {
        const float length = states[static_cast<std::size_t>(current_)].length();
        const float nBefore = before / length, nAfter = time_ / length;
        bool fired = false;
        for (const auto& t : controller_->anyStateTransitions) {
            if (t.target == current_ && !t.canTransitionToSelf) continue;
            if (conditionsHold(t) && exitTimeReached(t, nBefore, nAfter)) {
                startTransition(t);
                fired = true;
                break;
            }
        }
        if (!fired)
            for (const auto& t : states[static_cast<std::size_t>(current_)].transitions)
                if (conditionsHold(t) && exitTimeReached(t, nBefore, nAfter)) {
                    startTransition(t);
                    break;
                }
    }

    std::vector<Value> values;
    sampleState(current_, time_, values);
    if (next_ >= 0) {
        const float w = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
        std::vector<Value> target;
        sampleState(next_, nextTime_, target);
        for (const auto& b : target) {
            auto same = std::find_if(values.begin(), values.end(), [&](const Value& a) {
                return a.curve->path == b.curve->path && a.curve->property == b.curve->property;
            });
            if (same == values.end()) values.push_back(b); // driven by the target alone
            else if (b.curve->property == "active") same->value = w >= 0.5f ? b.value : same->value;
            else same->value += (b.value - same->value) * w;
        }
    }

    // Clip motion is along the object's own axes.
    deltaPosition_ = transform().rotation() * motion;
    deltaRead_ = false;
    std::vector<Handle<Component>> others;
    for (const auto& c : gameObject().components())
        if (c.get() != this) others.emplace_back(c.get());
    for (auto& h : others)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) c->onAnimatorMove();
    const bool handled = deltaRead_;
    apply(values, !(ApplyRootMotion || handled));
    if (ApplyRootMotion && !handled) transform().setPosition(transform().position() + deltaPosition_);
}

void Animator::advanceAll(float deltaTime) {
    // Copy: a clip may toggle objects and so enable or disable animators.
    std::vector<Handle<Animator>> animators(enabledAnimators().begin(), enabledAnimators().end());
    for (auto& h : animators)
        if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->advance(deltaTime);
}

} // namespace engine
