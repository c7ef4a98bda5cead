#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

// Where layer 0 is in one of its states. normalisedTime is the state's time over its length; it
// keeps growing (2.5 = two loops and a half for a looping state; past 1 once a one-shot has ended).
struct AnimatorStateInfo {
    std::string name; // empty: no state
    float normalisedTime = 0.0f;
    float length = 0.0f; // seconds
    bool loop = false;
    bool isName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Runs a state machine (content/controllers/<Controller>.json) on its object and the children
// below it: bool parameters, state requests, transitions with cross-fades, root displacement.
// Advances in the animation phase of the frame, after the behaviours' update, on scaled time.
// While its object is inactive it does nothing and keeps its state.
//
// Transitions are looked at only while none is under way; any-state transitions come first.
//
// Root displacement: a clip's curves on the root's own "localPosition.x"/".z" are its motion, as are
// curves declared as motion only ("rootMotion.x"/".z", which never pose anything). "rootMotion.yaw"
// (degrees) turns the body about its up axis: with ApplyRootMotion or a component taking the
// displacement, the animator turns the object by it, unless a component reads deltaRotation() too. Each
// step the animator works out the displacement (in world space, along the object's facing) and calls
// onAnimatorMove() on the object's other components. A component that reads deltaPosition() there
// takes the motion over; otherwise, with ApplyRootMotion, the animator moves the object by it. With
// neither, the curves pose the root as any other curve does.
//
// Skeletons: a clip's bone tracks pose the child transforms at their paths (rotation, position),
// blended in cross-fades like the curves. The machine's channels are bound to their objects once
// (on the first step after the controller is set), so a frame does no lookups and no allocation.
class Animator final : public Component {
    MM_COMPONENT(Animator, Component)

public:
    std::string Controller; // controller name (content/controllers)
    float Speed = 1.0f;     // multiplies every state's speed
    bool ApplyRootMotion = false;

    // Parameters. Unknown names log a warning; getBool answers false for them.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setAllBoolsFalse();

    // Jumps to a state (no cross-fade). play() leaves a state that is already playing (or being
    // faded to) as it is; playFromStart() always restarts it, at the given normalised time.
    void play(std::string_view stateName);
    void playFromStart(std::string_view stateName, float normalisedTime = 0.0f);
    // Fades to a state over `duration` seconds, from wherever the machine is. Asking again for the
    // state being faded to, or for the current state, changes nothing, so a behaviour may ask
    // every frame. A fade already under way is cut short at its target first.
    void crossFade(std::string_view stateName, float duration);

    AnimatorStateInfo currentStateInfo() const;
    // The state being faded to; empty while no transition is under way.
    AnimatorStateInfo nextStateInfo() const;
    bool isInTransition() const { return next_ >= 0; }
    // The current state is `stateName`, past its end (normalised time above 1), and not fading.
    bool stateEnded(std::string_view stateName) const;

    // World displacement of the last step's root motion.
    Vec3 deltaPosition() const;
    // The last step's turn (about the world up axis).
    Quat deltaRotation() const;
    bool hasController() const {
        loadForQuery();
        return controller_ != nullptr;
    }

    // Console and button operations.
    void SetBoolTrue(std::string name) { setBool(name, true); }
    void SetBoolFalse(std::string name) { setBool(name, false); }
    void Play(std::string name) { play(name); }
    void CrossFade(std::string name) { crossFade(name, 0.2f); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

    // The animation phase: every enabled animator advances by the frame time.
    static void advanceAll(float deltaTime);

private:
    // One state's sampled values: per channel of the controller, per bone.
    struct Pose {
        std::vector<float> values;
        std::vector<std::uint8_t> has;
        std::vector<Quat> rotations;
        std::vector<Vec3> positions;
        std::vector<std::uint8_t> boneHas; // bit 1: rotation, bit 2: position
        void resize(std::size_t channels, std::size_t bones);
        void clear();
    };
    struct BoundChannel {
        Handle<GameObject> target; // null: the object is missing, the channel is skipped
        AnimatedProperty::Binding set;
        bool rootMotion = false;
        bool active = false; // the "active" flag: switched, never blended
    };
    bool ensureController();
    void bindChannels();
    void loadForQuery() const;
    void enterDefaultState();
    int stateOrWarn(std::string_view stateName, const char* what) const;
    void warnOnce(const std::string& message) const;
    void advance(float deltaTime);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool exitTimeReached(const AnimatorController::Transition& t, float before, float after) const;
    void startTransition(const AnimatorController::Transition& t);
    void finishTransition();
    void sampleState(int state, float time, Pose& out) const;
    void blendInto(Pose& source, const Pose& target, float weight) const;
    Vec3 rootDisplacement(int state, float from, float to) const;
    void apply(const Pose& pose, bool poseRootMotion);

    std::shared_ptr<const AnimatorController> controller_;
    std::string triedController_; // the name last tried, so a bad one is reported once
    std::vector<bool> bools_;
    int current_ = -1;
    float time_ = 0.0f; // seconds into the current state (scaled by its speed)
    int next_ = -1;     // transition target, -1 when none
    float nextTime_ = 0.0f;
    float fadeElapsed_ = 0.0f, fadeDuration_ = 0.0f;
    std::vector<BoundChannel> channels_;
    std::vector<Handle<Transform>> bones_;
    bool bound_ = false;
    Pose pose_, targetPose_;
    std::vector<Handle<Component>> listeners_; // scratch for the onAnimatorMove calls
    Vec3 deltaPosition_{0.0f};
    Quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool deltaRead_ = false;
    mutable bool rotationRead_ = false;
    mutable std::set<std::string> warned_;
};

} // namespace engine
