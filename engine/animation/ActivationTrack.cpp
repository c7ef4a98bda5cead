/*
 * Switches a bound object on while the timeline is inside one of the track's clips and off in the
 * gaps between them. The track reads its settings and clips from JSON, then hands its
 * post-playback choice and the bound object to a mixer, which sets the object's state each frame
 * and decides what remains when playback stops.
 */
#include "engine/animation/ActivationTrack.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct ActivationClip final : TimelineClipAsset {};

class ActivationTrackMixer final : public TimelineMixer {
public:
    // The object's state is taken here, before any frame is processed, because Revert needs it
    // later. A null binding counts as inactive.
    ActivationTrackMixer(ActivationPostPlayback post, GameObject* binding)
        : post_(post), initial_(binding && binding->activeSelf()) {}

    void processFrame(const TimelineFrame& frame, GameObject* binding) override {
        if (!binding) return;
        bool active = false;
        // One clip containing the time is enough, so overlaps do no harm. With clips at 0–2 s and
        // 5–6 s, time 3 leaves the object off, as does a track with no clips.
        for (std::size_t i = 0; i < inputCount() && !active; ++i)
            active = input(i).clip->contains(frame.time, frame.atEnd);
        // Calls setActive only when the state changes.
        if (binding->activeSelf() != active) binding->setActive(active);
    }

    void onStop(GameObject* binding) override {
        if (!binding) return;
        switch (post_) {
        case ActivationPostPlayback::LeaveAsIs: return;
        case ActivationPostPlayback::Active: binding->setActive(true); return;
        case ActivationPostPlayback::Inactive: binding->setActive(false); return;
        case ActivationPostPlayback::Revert: binding->setActive(initial_); return;
        }
    }

private:
    ActivationPostPlayback post_;
    bool initial_;
};

} // namespace

void ActivationTrack::readSettings(const Json& settings) {
    FieldContext none;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // Unknown keys are refused rather than ignored; a missing postPlayback leaves the field's
        // value as it was.
        if (it.key() != "postPlayback") throw FieldError("unknown key '" + it.key() + "'");
        try {
            Codec<ActivationPostPlayback>::write(postPlayback, *it, none);
        } catch (const FieldError& e) {
            throw FieldError("postPlayback: " + std::string(e.what()));
        }
    }
}

std::unique_ptr<TimelineClipAsset> ActivationTrack::readClip(const Json& fields) const {
    if (!fields.empty()) throw FieldError("unknown key '" + fields.begin().key() + "' (activation clips hold no data)");
    return std::make_unique<ActivationClip>();
}

std::unique_ptr<TimelineMixer> ActivationTrack::createMixer(const TimelinePrepare& prepare) const {
    return std::make_unique<ActivationTrackMixer>(postPlayback, prepare.binding);
}

} // namespace engine
