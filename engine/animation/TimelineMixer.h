#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/animation/TimelineClip.h"

namespace engine {

class GameObject;

// One evaluation of a timeline, as its mixers see it.
struct TimelineFrame {
    double time = 0.0;         // the play head
    double previousTime = 0.0; // the play head at the evaluation before
    double deltaTime = 0.0;    // timeline seconds advanced this frame (0 while the game is paused)
    bool wrapped = false;      // a looping timeline went round this frame
    bool jumped = false;       // the first evaluation after Play, or the time was set by hand
    bool atEnd = false;        // the timeline holds its last frame: clips ending there still count
};

// One clip under a mixer: its weight and source time at this frame and the state its
// preparation made.
struct TimelineInput {
    const TimelineClip* clip = nullptr;
    std::unique_ptr<TimelineClipBehaviour> behaviour;
    float weight = 0.0f;
    float previousWeight = 0.0f;
    double localTime = 0.0;
};

// A track's per-play state: one input per clip of the track, in the track's order. The player
// sets every input's weight and time, then calls processFrame every frame while the timeline
// plays (also frames in which the paused game does not advance it).
class TimelineMixer {
public:
    virtual ~TimelineMixer() = default;

    // The mixer's frame step, with the scene object the track is bound to (may be null).
    virtual void processFrame(const TimelineFrame& frame, GameObject* binding) {}
    // The timeline started or went on after a pause; it paused; it stopped (the mixer is dropped
    // right after).
    virtual void onPlay(GameObject* binding) {}
    virtual void onPause(GameObject* binding) {}
    virtual void onStop(GameObject* binding) {}

    std::size_t inputCount() const { return inputs_.size(); }
    const TimelineInput& input(std::size_t i) const { return inputs_[i]; }
    float inputWeight(std::size_t i) const { return inputs_[i].weight; }
    // The input's clip behaviour as the track's own type (null when it has none or another type).
    template <class B> B* inputBehaviour(std::size_t i) const {
        return dynamic_cast<B*>(inputs_[i].behaviour.get());
    }

private:
    friend class TimelinePlayer;
    std::vector<TimelineInput> inputs_;
};

} // namespace engine
