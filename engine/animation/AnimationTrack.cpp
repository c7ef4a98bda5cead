/*
 * Plays the curves of animation clips on a timeline track and blends them where clips overlap.
 * readClip loads the named clip together with the timeline, and createMixer builds a mixer that
 * resolves each curve to a channel, meaning one property of one object. On every frame the mixer
 * adds up weighted values per channel, lets a clip just passed fill channels that no running clip
 * drives, and writes the sum divided by the weight. A channel without weight is not written.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// One animated value of one object, fed by every clip that drives it.
struct Channel {
    // A handle, since the object may be destroyed while the mixer lives; the write is then
    // skipped.
    Handle<GameObject> target;
    std::string property;
    float sum = 0.0f;
    float weight = 0.0f;
    bool held = false; // a clip just left writes its last frame here
};

// A curve of an input's clip and the channel it feeds.
struct Feed {
    // Points into the animation that the track's clip asset keeps alive, so the mixer must not
    // outlive that asset.
    const Curve* curve = nullptr;
    // An index and not a pointer, because the channel list still grows while feeds are being made.
    std::size_t channel = 0;
};

class AnimationTrackMixer final : public TimelineMixer {
public:
    AnimationTrackMixer(const AnimationTrack& track, GameObject* root) {
        // Sized before the test for a root, so that processFrame can index these lists even when
        // the track has no bound object. Entry i belongs to clip i of the track.
        feeds_.resize(track.clips.size());
        lengths_.resize(track.clips.size(), 0.0f);
        loops_.resize(track.clips.size(), false);
        if (!root) return;
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            const auto* asset = dynamic_cast<const AnimationTrackClip*>(track.clips[i].asset.get());
            if (!asset || !asset->animation) continue;
            for (const ClipCurve& c : asset->animation->curves) {
                GameObject* target = root;
                if (!c.path.empty()) {
                    Transform* t = root->transform().find(c.path);
                    if (!t) continue; // a missing child is skipped, as a clip player does
                    target = &t->gameObject();
                }
                feeds_[i].push_back({&c.curve, channelFor(target, c.property)});
            }
            lengths_[i] = asset->animation->length;
            loops_[i] = asset->animation->loop;
        }
    }

    void processFrame(const TimelineFrame& frame, GameObject*) override {
        for (Channel& ch : channels_) {
            ch.sum = ch.weight = 0.0f;
            ch.held = false;
        }
        for (std::size_t i = 0; i < inputCount(); ++i) {
            const TimelineInput& in = input(i);
            if (!(in.weight > 0.0f)) continue;
            const float t = sourceTime(i, in.localTime);
            for (const Feed& f : feeds_[i]) {
                Channel& ch = channels_[f.channel];
                // Values 2 at weight 0.25 and 6 at weight 0.75 add up to 5 with total weight 1.
                // Weights that do not add up to 1 are evened out by the division at the end.
                ch.sum += in.weight * f.curve->evaluate(t);
                ch.weight += in.weight;
            }
        }
        // A clip the play head ran past since the last frame: its last frame stays where no
        // other clip takes over (a camera move ends where its clip ends, not a frame short).
        for (std::size_t i = 0; i < inputCount(); ++i) {
            const TimelineInput& in = input(i);
            // After a wrap or a jump the play head did not run through the clip's end, so there is
            // no last frame to leave behind.
            if (in.weight > 0.0f || !(in.previousWeight > 0.0f) || frame.wrapped || frame.jumped) continue;
            // A clip left backwards, through its start, is not held.
            if (frame.time < in.clip->end()) continue;
            const float t = sourceTime(i, in.clip->localTime(in.clip->end()));
            for (const Feed& f : feeds_[i]) {
                Channel& ch = channels_[f.channel];
                // A running clip keeps its channel. Between two clips that were both just left,
                // the later one in the list wins.
                if (ch.weight > 0.0f && !ch.held) continue;
                ch.sum = f.curve->evaluate(t);
                // Weight 1 makes the final division return the held value unchanged.
                ch.weight = 1.0f;
                ch.held = true;
            }
        }
        for (Channel& ch : channels_) {
            if (!(ch.weight > 0.0f)) continue;
            if (GameObject* target = ch.target.get()) AnimatedProperty::apply(*target, ch.property, ch.sum / ch.weight);
        }
    }

private:
    std::size_t channelFor(GameObject* target, const std::string& property) {
        // Curves with the same object and property share a channel, which is what makes
        // overlapping clips blend. The linear search runs only while the mixer is built.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].target == target && channels_[i].property == property) return i;
        channels_.push_back({Handle<GameObject>(target), property});
        return channels_.size() - 1;
    }

    // A looping clip wraps; any other holds its ends.
    float sourceTime(std::size_t i, double localTime) const {
        const double length = lengths_[i];
        // With no length there is nothing to wrap or clamp to, so only negative times are cut off.
        if (length <= 0.0) return static_cast<float>(std::max(localTime, 0.0));
        if (loops_[i]) {
            // fmod keeps the sign of its input: -0.25 in a clip of length 2 stays -0.25 and
            // becomes 1.75 here.
            double t = std::fmod(localTime, length);
            return static_cast<float>(t < 0.0 ? t + length : t);
        }
        return static_cast<float>(std::clamp(localTime, 0.0, length));
    }

    std::vector<Channel> channels_;
    std::vector<std::vector<Feed>> feeds_; // per input
    std::vector<float> lengths_;
    std::vector<bool> loops_;
};

} // namespace

void AnimationTrackClip::reflect(RecordBuilder<AnimationTrackClip>& r) { r.field("Clip", &AnimationTrackClip::Clip); }

std::optional<double> AnimationTrackClip::naturalDuration() const {
    // A clip without a length has no duration to offer to the timeline.
    if (!animation || animation->length <= 0.0f) return std::nullopt;
    return animation->length;
}

std::unique_ptr<TimelineClipAsset> AnimationTrack::readClip(const Json& fields) const {
    auto asset = readRecord<AnimationTrackClip>(fields);
    auto& clip = static_cast<AnimationTrackClip&>(*asset);
    if (clip.Clip.empty()) throw FieldError("Clip: an animation track's clip names an animation clip");
    std::string error;
    clip.animation = AnimationClip::load(clip.Clip, &error);
    // A missing or malformed animation is reported as a field error, so readClip does not return a
    // clip without its animation.
    if (!clip.animation) throw FieldError(error);
    return asset;
}

std::unique_ptr<TimelineMixer> AnimationTrack::createMixer(const TimelinePrepare& prepare) const {
    return std::make_unique<AnimationTrackMixer>(*this, prepare.binding);
}

} // namespace engine
