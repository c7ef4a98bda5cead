#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineTrack.h"

namespace engine {

// A clip of an animation track: an animation clip (content/animations/<Clip>.json) played on the
// track's bound object and the children below it, as a clip player would.
struct AnimationTrackClip final : TimelineClipAsset {
    MM_RECORD(AnimationTrackClip)
    std::string Clip;

    std::shared_ptr<const AnimationClip> animation; // loaded with the timeline
    std::optional<double> naturalDuration() const override;
};

// Animation clips on a time line ("Animation"). Where clips overlap, each animated value is the
// weighted mean of the clips under the play head (a cross-fade); a value no clip drives keeps
// what it had, and a clip the play head has just left leaves its last frame behind. A camera
// move is an animation track bound to the camera rig.
class AnimationTrack final : public TimelineTrack {
public:
    std::unique_ptr<TimelineClipAsset> readClip(const Json& fields) const override;
    std::unique_ptr<TimelineMixer> createMixer(const TimelinePrepare& prepare) const override;
};

} // namespace engine
