#pragma once

#include "game/horror/TimedHorrorAction.h"

namespace game {

// What the ceiling zombie and the cursed mirror share: a head that shows at count 3 and hurts
// the player while it shows, a shake of one object about its rest position, and the close at
// count 9 (view given back, end effect), 9.1 (head gone) and 9.4 (the event's root destroyed).
class ApparitionHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(ApparitionHorrorAction, TimedHorrorAction)

public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    ObjectRef ScreamAudioSource; // sounds when activated
    ObjectRef EndEffect;
    ObjectRef HeadMesh; // hidden until count 3
    ObjectRef HeadNeck; // the camera is pulled toward it
    ObjectRef MyParent; // the event's root
    // The shake: camTransform (this object when unset) about originalPos, the rest position
    // taken when the behaviour is enabled.
    ObjectRef camTransform;
    engine::Vec3 originalPos{0.0f};
    float shakeDuration = 0.0f; // s left; 0: no shake
    float shakeAmount = 0.7f;   // radius, units
    float decreaseFactor = 1.0f;

    static constexpr float kReset = 3.0f;  // s of count that commit it; the head shows then
    static constexpr float kRelease = 9.0f;
    static constexpr float kHeadGone = 9.1f;
    static constexpr float kRootGone = 9.4f;

    void awake() override;
    void onEnable() override;

protected:
    // Count 9 and after: the view back and the end effect, then the head, then the root.
    void Close();
};

} // namespace game
