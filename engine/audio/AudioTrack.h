#pragma once

#include <memory>
#include <string>

#include "engine/animation/TimelineTrack.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// A clip of an audio track: a sound (a generated sound's name or a file under content/sounds)
// played on the track's bound AudioSource while the clip is under the play head, its volume
// following the clip's weight (so eases fade it).
struct AudioTrackClip : TimelineClipAsset {
    MM_RECORD(AudioTrackClip)
    std::string Sound;
    float Volume = 1.0f; // times the source's own volume
    bool Loop = false;   // repeat the sound for the length of the clip

    // The sound this clip plays; a game's track type may choose it at preparation.
    virtual std::string chooseSound() const { return Sound; }
    std::unique_ptr<TimelineClipBehaviour> createBehaviour(const TimelinePrepare& prepare) override;
    std::optional<double> naturalDuration() const override;

    AudioClipPtr sound; // loaded with the timeline (plain audio tracks)
};

// The sound a clip plays in this run of the timeline.
struct AudioClipBehaviour final : TimelineClipBehaviour {
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
};

// Sounds on a time line ("Audio"), on the bound object's AudioSource: one sound at a time (the
// last clip under the play head), started at the position the play head gives, held while the
// game is paused, stopped when the play head leaves the clip or the timeline stops.
class AudioTrack : public TimelineTrack {
public:
    std::unique_ptr<TimelineClipAsset> readClip(const Json& fields) const override;
    std::unique_ptr<TimelineMixer> createMixer(const TimelinePrepare& prepare) const override;
};

// Adds "Audio" to the timeline's track types; idempotent (the audio module calls it).
void registerAudioTimelineTrack();

} // namespace engine
