#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class GameObject;
class TimelinePlayer;

// What a clip's preparation is given: the player that prepares it and the scene object its track
// is bound to (null when the track has no binding).
struct TimelinePrepare {
    TimelinePlayer& player;
    GameObject* binding = nullptr;
};

// The per-play state of one clip, made when a timeline is prepared and dropped when it stops.
class TimelineClipBehaviour {
public:
    virtual ~TimelineClipBehaviour() = default;
};

// A track type's own data for one clip (the animation clip's name, a sound, a subtitle line).
// The timeline file gives it as the clip's keys beyond the common ones.
class TimelineClipAsset {
public:
    virtual ~TimelineClipAsset() = default;
    // The clip preparation: the behaviour that this clip's mixer input carries while the timeline
    // plays. Null when the clip needs no state of its own.
    virtual std::unique_ptr<TimelineClipBehaviour> createBehaviour(const TimelinePrepare& prepare) { return nullptr; }
    // How long the clip runs when the file gives no duration (an animation's or a sound's length).
    virtual std::optional<double> naturalDuration() const { return std::nullopt; }
};

// A clip's place on its track. Times are seconds on the timeline. The weight rises over blendIn
// after the start and falls over blendOut before the end; blendIn and blendOut are the clip's own
// ease or its overlap with the clip before or after it, whichever is longer, so two overlapping
// clips cross-fade with weights that add up to 1.
struct TimelineClip {
    std::string name;
    double start = 0.0;
    double duration = 0.0;
    double easeIn = 0.0, easeOut = 0.0;   // as written in the file
    double blendIn = 0.0, blendOut = 0.0; // in force (worked out when the timeline is read)
    double clipIn = 0.0;                  // where in its source the clip begins, in seconds
    double speed = 1.0;                   // source seconds per timeline second
    std::unique_ptr<TimelineClipAsset> asset;

    double end() const { return start + duration; }
    // Under the play head: start <= time < end; at the very end too when `includeEnd` (a timeline
    // holding its last frame).
    bool contains(double time, bool includeEnd = false) const;
    // 0 outside the clip, 1 in its body, linear over the blends.
    float weightAt(double time, bool includeEnd = false) const;
    // The time in the clip's source: clipIn + (time - start) * speed.
    double localTime(double time) const { return clipIn + (time - start) * speed; }
};

} // namespace engine
