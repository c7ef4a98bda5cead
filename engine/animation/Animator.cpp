/*
 * Runs a controller's state machine and writes the resulting pose onto the objects below the
 * animator. Each advance moves the state times, checks for transitions when no fade is running,
 * samples the current state and, during a fade, the next one, offers the root motion to the other
 * components and then applies the pose. current_ and next_ index the controller's states, and
 * next_ is -1 unless a fade is running. Parameter and play calls go through ensureController
 * first, so a changed Controller takes effect at the next such call or step.
 */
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

// Animators advance in the order in which they were enabled.
std::vector<Animator*>& enabledAnimators() {
    static std::vector<Animator*> animators;
    return animators;
}

// Declared root-motion curves: travel only, never a pose.
const bool kRootMotionProperties = [] {
    // Parsing a clip fails on a property nobody has defined, so these names need an entry even
    // though writing them changes nothing.
    for (const char* name : {"rootMotion.x", "rootMotion.z", "rootMotion.yaw"})
        AnimatedProperty::define(name, [](GameObject&, float) {});
    return true;
}();

// A state's clip time from its running time: wrapped when looping, held at the ends otherwise.
float clipTime(float time, float length, bool loop) {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        // fmod keeps the sign, so playing backwards needs the correction: -0.5 in a length of 2
        // becomes 1.5.
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

// A curve's value with every completed loop's travel added, so displacement across a wrap is continuous.
float unwrapped(const Curve& curve, float time, float length, bool loop) {
    if (!loop || length <= 0.0f) return curve.evaluate(clipTime(time, length, false));
    // For a curve that rises evenly from 0 to 2 over length 1, time 2.5 gives 2 loops * 2 + 1 = 5.
    // Floor also suits negative times: -0.25 gives -1 * 2 + 1.5 = -0.5.
    const float loops = std::floor(time / length);
    return loops * (curve.evaluate(length) - curve.evaluate(0.0f)) + curve.evaluate(time - loops * length);
}

} // namespace

void Animator::Pose::resize(std::size_t channels, std::size_t bones) {
    // Values and flags are parallel lists: channel i or bone i of the pose is channel i or bone i
    // of the controller.
    values.assign(channels, 0.0f);
    has.assign(channels, 0);
    rotations.assign(bones, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    positions.assign(bones, Vec3(0.0f));
    boneHas.assign(bones, 0);
}

// Only the flags are reset. Old values stay in the lists, so a value may be read only when its
// flag is set.
void Animator::Pose::clear() {
    std::fill(has.begin(), has.end(), std::uint8_t(0));
    std::fill(boneHas.begin(), boneHas.end(), std::uint8_t(0));
}

MM_REGISTER_TYPE(Animator)
void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("Controller", &Animator::Controller)
        .field("Speed", &Animator::Speed)
        .field("ApplyRootMotion", &Animator::ApplyRootMotion)
        .op("SetBoolTrue", &Animator::SetBoolTrue)
        .op("SetBoolFalse", &Animator::SetBoolFalse)
        .op("Play", &Animator::Play)
        .op("CrossFade", &Animator::CrossFade);
}

bool Animator::ensureController() {
    // The name last tried is remembered even if it failed, so a bad controller is loaded and
    // logged once and not on every frame.
    if (Controller == triedController_) return controller_ != nullptr;
    // A new name (set by the scene file or by code): load it once; a bad one leaves the animator inert.
    triedController_ = Controller;
    controller_.reset();
    // State indices, parameter values and bound channels all belong to the old controller and
    // would point at the wrong entries in a new one.
    current_ = next_ = -1;
    bools_.clear();
    bound_ = false;
    if (Controller.empty()) return false;
    std::string error;
    controller_ = AnimatorController::load(Controller, &error);
    if (!controller_) {
        Log::error("Animator on " + gameObject().path() + ": " + error);
        return false;
    }
    // bools_ follows the order of the controller's parameters, so an index from findParameter fits
    // both.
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
    // With no states the index stays -1, and advance then does nothing.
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
    // Also gives -1 when no controller is loaded, so callers need only test the index.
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
    // An unknown parameter or a missing controller reads as false, without a warning.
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
    // The test for a negative index must come first: next_ is -1 when no fade runs, and an unknown
    // state would look like a match.
    if (index < 0 || index == next_) return; // already on its way there
    if (index == current_) {
        // Asking for the state that is being faded out cancels the fade and keeps that state's
        // time.
        next_ = -1; // stay in it, where it is
        return;
    }
    current_ = index;
    time_ = 0.0f;
    next_ = -1;
}

void Animator::crossFade(std::string_view stateName, float duration) {
    ensureController();
    const int index = stateOrWarn(stateName, "cross-fade");
    // Requests for the state already being entered, or for the current one with no fade running,
    // are ignored, so a behaviour can repeat its request on every frame without restarting the
    // fade.
    if (index < 0 || index == next_ || (index == current_ && next_ < 0)) return;
    // Only two states can blend at once. A running fade is cut short and its target becomes the
    // state the new fade starts from, which may already be the one asked for.
    if (next_ >= 0) finishTransition();
    if (index == current_) return;
    AnimatorController::Transition t;
    t.target = index;
    t.duration = std::max(0.0f, duration);
    startTransition(t);
}

void Animator::playFromStart(std::string_view stateName, float normalisedTime) {
    ensureController();
    const int index = stateOrWarn(stateName, "play");
    if (index < 0) return;
    current_ = index;
    // A normalised time of 0.5 in a state of length 2 starts at time 1. Unlike play, this also
    // restarts a state that is already current.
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
    // The time of a state that does not loop keeps growing past its length while the pose is held,
    // so a value above 1 means that it has played through.
    return info.isName(stateName) && info.normalisedTime > 1.0f && !isInTransition();
}

Vec3 Animator::deltaPosition() const {
    // Reading the motion is how a component claims it. advance clears this mark before it calls
    // the components and tests it afterwards.
    deltaRead_ = true;
    return deltaPosition_;
}

Quat Animator::deltaRotation() const {
    rotationRead_ = true;
    return deltaRotation_;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    // A transition without conditions passes, which leaves the decision to its exit time.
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
    // A transition without duration ends at once. A running fade therefore has a positive
    // duration, which advance relies on when it divides by it.
    if (fadeDuration_ <= 0.0f) finishTransition();
}

void Animator::finishTransition() {
    current_ = next_;
    // The new state goes on from the time it reached during the fade instead of starting again.
    time_ = nextTime_;
    next_ = -1;
}

void Animator::bindChannels() {
    // Once per controller: children are all there by the first step, and frames then need no names.
    bound_ = true;
    Transform& root = transform();
    auto objectAt = [&root](const std::string& path) -> GameObject* {
        if (path.empty()) return &root.gameObject();
        Transform* t = root.find(path);
        return t ? &t->gameObject() : nullptr; // a missing child is skipped, as with clip players
    };
    // Kept in the controller's channel order, because the states refer to channels by index. A
    // channel whose object is missing keeps its place with an empty target.
    channels_.clear();
    for (const auto& c : controller_->channels)
        channels_.push_back({objectAt(c.path), AnimatedProperty::bind(c.property), c.rootMotion, c.property == "active"});
    bones_.clear();
    for (const auto& path : controller_->bonePaths) {
        // A bone with an empty path is left unbound, so bone tracks do not move the animator's own
        // object.
        GameObject* o = path.empty() ? nullptr : objectAt(path);
        bones_.emplace_back(o ? &o->transform() : nullptr);
    }
    pose_.resize(channels_.size(), bones_.size());
    targetPose_.resize(channels_.size(), bones_.size());
}

void Animator::sampleState(int state, float time, Pose& out) const {
    // The pose is reused from frame to frame, so flags left by another state must go first. A
    // state without a clip then gives an empty pose.
    out.clear();
    const auto& s = controller_->states[static_cast<std::size_t>(state)];
    if (!s.clip) return;
    const AnimationClip& clip = *s.clip;
    const float t = clipTime(time, clip.length, s.loop);
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        // Translates the clip's own curve number into the controller's channel number, so that
        // poses of different states line up.
        const auto channel = static_cast<std::size_t>(s.curveChannels[i]);
        out.values[channel] = clip.curves[i].curve.evaluate(t);
        out.has[channel] = 1;
    }
    for (std::size_t i = 0; i < clip.bones.size(); ++i) {
        const BoneTrack& track = clip.bones[i];
        const auto bone = static_cast<std::size_t>(s.boneChannels[i]);
        std::uint8_t has = 0;
        if (!track.rotations.empty()) {
            out.rotations[bone] = track.rotationAt(t, clip.sampleRate);
            has |= 1;
        }
        if (!track.positions.empty()) {
            out.positions[bone] = track.positionAt(t, clip.sampleRate);
            has |= 2;
        }
        // Bit 1 means the rotation is driven and bit 2 the position, so 3 means both.
        out.boneHas[bone] = has;
    }
}

void Animator::blendInto(Pose& source, const Pose& target, float w) const {
    for (std::size_t i = 0; i < source.values.size(); ++i) {
        // A channel the target does not drive keeps the source value at full strength.
        if (!target.has[i]) continue;
        if (!source.has[i]) source.values[i] = target.values[i]; // driven by the target alone
        else if (channels_[i].active) source.values[i] = w >= 0.5f ? target.values[i] : source.values[i];
        else source.values[i] += (target.values[i] - source.values[i]) * w;
        source.has[i] = 1;
    }
    for (std::size_t i = 0; i < source.boneHas.size(); ++i) {
        const std::uint8_t t = target.boneHas[i], s = source.boneHas[i];
        if (t & 1) {
            if (s & 1) {
                Quat b = target.rotations[i];
                // Same sign flip as in BoneTrack::rotationAt: glm's quaternion mix does not pick
                // the shorter way by itself.
                if (glm::dot(source.rotations[i], b) < 0.0f) b = -b;
                source.rotations[i] = glm::normalize(glm::mix(source.rotations[i], b, w));
            } else {
                source.rotations[i] = target.rotations[i];
            }
        }
        if (t & 2) source.positions[i] = (s & 2) ? glm::mix(source.positions[i], target.positions[i], w) : target.positions[i];
        // The result drives whatever either pose drove.
        source.boneHas[i] = s | t;
    }
}

Vec3 Animator::rootDisplacement(int state, float from, float to) const {
    Vec3 d(0.0f);
    const auto& s = controller_->states[static_cast<std::size_t>(state)];
    if (!s.clip) return d;
    for (const auto& [curve, axis] : s.rootMotion) {
        const Curve& c = s.clip->curves[static_cast<std::size_t>(curve)].curve;
        // The difference of unwrapped values stays correct when a step crosses the loop point. If
        // a curve runs evenly from 0 to 2 over length 1, the step from 0.9 to 1.1 gives 2.2 - 1.8
        // = 0.4 and not a jump back.
        d[axis] += unwrapped(c, to, s.clip->length, s.loop) - unwrapped(c, from, s.clip->length, s.loop);
    }
    return d;
}

void Animator::apply(const Pose& pose, bool poseRootMotion) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!pose.has[i]) continue;
        const BoundChannel& c = channels_[i];
        // When the motion moves the object itself, root-motion channels are left out of the pose,
        // or the travel would count twice.
        if (!poseRootMotion && c.rootMotion) continue;
        if (GameObject* target = c.target.get(); target && c.set) c.set(*target, pose.values[i]);
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const std::uint8_t has = pose.boneHas[i];
        if (!has) continue;
        Transform* t = bones_[i].get();
        if (!t) continue;
        if (has & 1) t->setLocalRotation(pose.rotations[i]);
        if (has & 2) t->setLocalPosition(pose.positions[i]);
    }
}

void Animator::advance(float deltaTime) {
    // A step of zero changes nothing: no transitions, no callbacks and no writes.
    if (!ensureController() || current_ < 0 || deltaTime == 0.0f) return;
    // Binding waits for the first step after a controller is loaded and must come before sampling,
    // which needs the poses at their final size.
    if (!bound_) bindChannels();
    const auto& states = controller_->states;
    // The time before the step is needed twice: for the distance travelled and for exit times
    // passed during this step.
    const float before = time_;
    time_ += deltaTime * Speed * states[static_cast<std::size_t>(current_)].speed;
    Vec3 motion = rootDisplacement(current_, before, time_);
    if (next_ >= 0) {
        const float nextBefore = nextTime_;
        nextTime_ += deltaTime * Speed * states[static_cast<std::size_t>(next_)].speed;
        // The fade runs on plain frame time, so Speed changes how fast the states play but not how
        // long the blend takes.
        fadeElapsed_ += deltaTime;
        const float w = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
        // Root motion is blended with the same weight as the pose, so a walk fading into a stand
        // slows down smoothly.
        motion = motion * (1.0f - w) + rootDisplacement(next_, nextBefore, nextTime_) * w;
        // Comes after the motion is taken, because it overwrites the current state and its time.
        if (fadeElapsed_ >= fadeDuration_) finishTransition();
    } else {
        const float length = states[static_cast<std::size_t>(current_)].length();
        const float nBefore = before / length, nAfter = time_ / length;
        bool fired = false;
        // Transitions from any state are tried before the state's own, and the first one that
        // passes wins. None are tried while a fade is running.
        for (const auto& t : controller_->anyStateTransitions) {
            // Otherwise a condition that stays true would restart the current state again and
            // again.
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
                    // An instant transition changes current_ right here, while the loop still
                    // walks the old state's list, so the loop must end at once.
                    startTransition(t);
                    break;
                }
    }

    // Sampled after the transition step. A fade that just ended shows only the new state, while
    // one that just began has weight 0, so channels driven by both states still show the old
    // values.
    sampleState(current_, time_, pose_);
    if (next_ >= 0) {
        const float w = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
        sampleState(next_, nextTime_, targetPose_);
        blendInto(pose_, targetPose_, w);
    }

    // Clip motion is along the object's own axes; its y holds the turn (degrees about the up axis).
    deltaPosition_ = transform().rotation() * Vec3(motion.x, 0.0f, motion.z);
    // The turn is kept as a separate rotation about the up axis and is left out of deltaPosition_.
    deltaRotation_ = glm::angleAxis(glm::radians(motion.y), Vec3(0.0f, 1.0f, 0.0f));
    // Cleared before the callbacks, so that the marks tell only about reads made in this step.
    deltaRead_ = false;
    rotationRead_ = false;
    // Collected as handles first, because a callback may add or remove components while the loop
    // runs. Each one is checked again just before its call.
    listeners_.clear();
    for (const auto& c : gameObject().components())
        if (c.get() != this) listeners_.emplace_back(c.get());
    for (auto& h : listeners_)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) c->onAnimatorMove();
    // Only reading deltaPosition counts as taking over the motion. Reading deltaRotation alone
    // merely keeps the turn from being applied below.
    const bool handled = deltaRead_;
    // The root-motion channels are written as part of the pose only if neither this animator nor a
    // component uses the travel.
    apply(pose_, !(ApplyRootMotion || handled));
    // The delta was already rotated into world space, so it can be added to the world position
    // directly.
    if (ApplyRootMotion && !handled) transform().setPosition(transform().position() + deltaPosition_);
    // A turn in place is the body's own unless a component takes it over too.
    if ((ApplyRootMotion || handled) && !rotationRead_ && motion.y != 0.0f)
        transform().setRotation(deltaRotation_ * transform().rotation());
}

void Animator::advanceAll(float deltaTime) {
    // Copy: a clip may toggle objects and so enable or disable animators.
    std::vector<Handle<Animator>> animators(enabledAnimators().begin(), enabledAnimators().end());
    // Checked per animator, since an earlier one in this loop may have disabled or destroyed a
    // later one.
    for (auto& h : animators)
        if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->advance(deltaTime);
}

} // namespace engine
