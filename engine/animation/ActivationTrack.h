#pragma once

#include <memory>

#include "engine/animation/TimelineTrack.h"

namespace engine {

// What an activation track leaves its object as when the timeline stops.
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

// Shows its bound object while one of its clips is under the play head and hides it otherwise
// ("Activation"). Clips carry no data of their own. Track setting "postPlayback": "LeaveAsIs"
// (default), "Active", "Inactive" or "Revert" (the state the object had when the timeline started).
class ActivationTrack final : public TimelineTrack {
public:
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;

    void readSettings(const Json& settings) override;
    std::unique_ptr<TimelineClipAsset> readClip(const Json& fields) const override;
    std::unique_ptr<TimelineMixer> createMixer(const TimelinePrepare& prepare) const override;
};

} // namespace engine

MM_ENUM_NAMES(engine::ActivationPostPlayback, "LeaveAsIs", "Active", "Inactive", "Revert")
