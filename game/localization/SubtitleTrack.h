#pragma once

#include <memory>

#include "engine/animation/TimelineTrack.h"

namespace game {

// Shows the line of the clip under the play head on the bound text label, white at the clip's
// blend weight; where clips overlap the last one with a weight wins, between clips the label is
// empty. A bound object that is missing or carries no label is left alone.
class SubtitleTrackMixer final : public engine::TimelineMixer {
public:
    void processFrame(const engine::TimelineFrame& frame, engine::GameObject* binding) override;
};

// The game's subtitle track ("Subtitle" in timeline files), bound to a text label; its clips are
// SubtitleClips.
class SubtitleTrack final : public engine::TimelineTrack {
public:
    std::unique_ptr<engine::TimelineClipAsset> readClip(const engine::Json& fields) const override;
    std::unique_ptr<engine::TimelineMixer> createMixer(const engine::TimelinePrepare& prepare) const override;
};

} // namespace game
