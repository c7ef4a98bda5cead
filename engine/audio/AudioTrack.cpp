/*
 * Plays a timeline track's clips through the AudioSource on the bound object. readClip() checks
 * and loads the named sound, createBehaviour() copies what playing needs, and the mixer then
 * drives the source frame by frame. The timeline's clock leads: the sound is started, moved, held
 * and stopped to follow the play head. One clip sounds at a time, and the source gets its earlier
 * volume back on stop.
 */
#include "engine/audio/AudioTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Further apart than this, the sound is moved back under the play head.
constexpr double kDriftSeconds = 0.2;

class AudioTrackMixer final : public TimelineMixer {
public:
    explicit AudioTrackMixer(GameObject* binding) {
        // Taken once, before the mixer changes anything, because the frames below overwrite the
        // source's Volume. It scales each clip and is restored in onStop().
        if (AudioSource* s = binding ? binding->getComponent<AudioSource>() : nullptr) baseVolume_ = s->Volume;
    }

    void processFrame(const TimelineFrame& frame, GameObject* binding) override {
        AudioSource* source = binding ? binding->getComponent<AudioSource>() : nullptr;
        if (!source) return;
        int active = -1;
        // A timeline held on its last frame does not hold a sound: it ends with its clip.
        for (std::size_t i = 0; i < inputCount(); ++i)
            if (input(i).weight > 0.0f && input(i).clip->contains(frame.time)) active = static_cast<int>(i);
        const AudioClipBehaviour* b = active >= 0 ? inputBehaviour<AudioClipBehaviour>(active) : nullptr;
        if (!b || !b->clip) {
            stop(*source);
            return;
        }
        const TimelineInput& in = input(active);
        const double length = b->clip->length();
        double at = std::max(in.localTime, 0.0);
        // Folds the time into the loop: 6.0 seconds into a 2.5 second sound plays from 1.0.
        if (b->loop && length > 0.0) at = std::fmod(at, length);
        if (active != current_ || frame.jumped || frame.wrapped) {
            stop(*source);
            // Past the end of a sound that does not loop nothing starts and current_ stays -1, so
            // later frames come through this branch again until the play head is back inside the
            // sound.
            if (at < length) {
                source->setClip(b->clip);
                source->Loop = b->loop;
                source->Play();
                // Set after Play() so that the start of playback does not decide the position.
                source->setTime(static_cast<float>(at));
                current_ = active;
            }
        } else if (current_ >= 0) {
            if (frame.deltaTime <= 0.0) {
                // The game is paused and the play head stands: so does the sound.
                if (!held_ && source->IsPlaying()) {
                    source->Pause();
                    held_ = true;
                }
            } else {
                if (held_) {
                    source->UnPause();
                    held_ = false;
                }
                // With the play head at 3.0, a source at 3.1 is left alone and one at 3.3 is moved
                // back. Small differences are tolerated because each seek can be heard.
                if (at < length && source->IsPlaying() && std::abs(source->time() - at) > kDriftSeconds)
                    source->setTime(static_cast<float>(at));
            }
        }
        // A source at 0.8 with a clip volume of 0.5 and a blend weight of 0.5 plays at 0.2.
        const float volume = std::clamp(baseVolume_ * b->volume * in.weight, 0.0f, 1.0f);
        if (current_ >= 0 && std::abs(source->Volume - volume) > 1e-4f) source->setVolume(volume);
    }

    void onPause(GameObject* binding) override {
        if (AudioSource* s = sourceOf(binding); s && current_ >= 0) s->Pause();
    }
    void onPlay(GameObject* binding) override {
        // A sound held by a standing play head stays paused here; processFrame() resumes it once
        // time moves again.
        if (AudioSource* s = sourceOf(binding); s && current_ >= 0 && !held_) s->UnPause();
    }
    void onStop(GameObject* binding) override {
        if (AudioSource* s = sourceOf(binding)) {
            stop(*s);
            s->setVolume(baseVolume_);
        }
    }

private:
    static AudioSource* sourceOf(GameObject* binding) { return binding ? binding->getComponent<AudioSource>() : nullptr; }

    void stop(AudioSource& source) {
        // With no sound of this track playing, the source is left alone, so a sound started on it
        // by other code is not cut off.
        if (current_ < 0) return;
        source.Stop();
        current_ = -1;
        held_ = false;
    }

    float baseVolume_ = 1.0f;
    int current_ = -1; // the input whose sound the source plays
    bool held_ = false;
};

} // namespace

void AudioTrackClip::reflect(RecordBuilder<AudioTrackClip>& r) {
    r.field("Sound", &AudioTrackClip::Sound).field("Volume", &AudioTrackClip::Volume).field("Loop", &AudioTrackClip::Loop);
}

std::unique_ptr<TimelineClipBehaviour> AudioTrackClip::createBehaviour(const TimelinePrepare&) {
    auto b = std::make_unique<AudioClipBehaviour>();
    const std::string name = chooseSound();
    // The sound loaded in readClip() is reused when the choice is the clip's own Sound; another
    // name goes to the library, and an empty one gives a silent clip.
    b->clip = name == Sound && sound ? sound : (name.empty() ? nullptr : AudioClipLibrary::get(name));
    b->volume = Volume;
    b->loop = Loop;
    return b;
}

std::optional<double> AudioTrackClip::naturalDuration() const {
    // Without a loaded sound of positive length there is no duration to offer.
    if (!sound || sound->length() <= 0.0) return std::nullopt;
    return sound->length();
}

std::unique_ptr<TimelineClipAsset> AudioTrack::readClip(const Json& fields) const {
    auto asset = readRecord<AudioTrackClip>(fields);
    auto& clip = static_cast<AudioTrackClip&>(*asset);
    if (clip.Sound.empty()) throw FieldError("Sound: an audio clip names a sound");
    // Checked before the library is asked. A rejected name may hold odd characters, so it is made
    // printable for the message; the later message can show the name as it is.
    if (!AudioClipLibrary::isSafeReference(clip.Sound))
        throw FieldError("Sound: '" + Log::printable(clip.Sound) + "' is not a plain name under content/sounds");
    clip.sound = AudioClipLibrary::get(clip.Sound);
    if (!clip.sound) throw FieldError("Sound: no sound '" + clip.Sound + "'");
    return asset;
}

std::unique_ptr<TimelineMixer> AudioTrack::createMixer(const TimelinePrepare& prepare) const {
    return std::make_unique<AudioTrackMixer>(prepare.binding);
}

void registerAudioTimelineTrack() {
    // The explicit base pointer gives the lambda the return type of a general track factory.
    TimelineTrackTypes::add("Audio", [] { return std::unique_ptr<TimelineTrack>(std::make_unique<AudioTrack>()); });
}

} // namespace engine
