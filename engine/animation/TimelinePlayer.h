#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

// What happens when the play head reaches the end: stay on the last frame (still playing), start
// over, or stop.
enum class TimelineWrapMode { Hold, Loop, None };
// The clock a timeline follows: the scaled frame time (stands still while the game is paused),
// the unscaled one, or none (code sets the time and evaluates).
enum class TimelineUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class TimelineState { Stopped, Playing, Paused };

// Ties a track of the timeline, by its name, to a scene object.
struct TimelineBinding {
    MM_RECORD(TimelineBinding)
    std::string Track;
    Handle<GameObject> Object;
};

// Plays a timeline asset on the scene: prepares one mixer per track (with one input per clip)
// when it starts, sets the clips' weights and times from the play head and calls every mixer's
// frame step in the animation phase of each frame. Stopping drops the mixers; the next Play
// prepares them again (so clips pick up, for example, a changed language then).
class TimelinePlayer final : public Component {
    MM_COMPONENT(TimelinePlayer, Component)

public:
    std::string Timeline; // content/timelines/<Timeline>.json
    bool PlayOnAwake = true;
    TimelineWrapMode WrapMode = TimelineWrapMode::Hold;
    TimelineUpdateMode TimeUpdateMode = TimelineUpdateMode::GameTime;
    float InitialTime = 0.0f; // seconds; where Play starts
    std::vector<TimelineBinding> Bindings;

    void Play();
    void Pause();
    // Goes on after Pause.
    void Resume();
    void Stop();
    // Applies the timeline at the current time without advancing it (prepares it if needed).
    void Evaluate();
    bool IsPlaying() const { return state_ == TimelineState::Playing; }

    TimelineState state() const { return state_; }
    double time() const { return time_; }
    // Moves the play head (wrapped or clamped into the timeline) and applies it at once when the
    // timeline is prepared.
    void setTime(double seconds);
    double duration() const { return asset_ ? asset_->duration : 0.0; }
    const TimelineAsset* asset() const { return asset_.get(); }
    // Plays this asset instead of the file named by Timeline (timelines made in code, tests).
    void setAsset(std::shared_ptr<TimelineAsset> asset);
    // Why the timeline file could not be used (empty when it loaded).
    const std::string& loadError() const { return loadError_; }

    GameObject* binding(std::string_view track) const;
    void setBinding(std::string_view track, GameObject* object);

    // A prepared track: its mixer and the object it plays on.
    struct PreparedTrack {
        const TimelineTrack* track = nullptr;
        std::unique_ptr<TimelineMixer> mixer;
        Handle<GameObject> binding;
    };
    const std::vector<PreparedTrack>& preparedTracks() const { return graph_; }
    bool prepared() const { return preparedFlag_; }

    void onValidate() override;
    void onEnable() override;
    void onDisable() override;

    // The animation phase: every enabled player advances by its clock.
    static void advanceAll(float deltaTime, float unscaledDeltaTime);

private:
    bool ensureAsset();
    void prepare();
    void release();
    void advance(double deltaTime);
    void evaluate(const TimelineFrame& frame);
    bool atEnd() const;

    std::shared_ptr<TimelineAsset> asset_;
    std::string loadedName_; // the Timeline value the asset was loaded for
    bool ownAsset_ = false;  // set by setAsset: Timeline is not read
    std::string loadError_;
    std::vector<PreparedTrack> graph_;
    bool preparedFlag_ = false;
    TimelineState state_ = TimelineState::Stopped;
    double time_ = 0.0;
    double lastEvaluated_ = 0.0;
    bool evaluating_ = false;
    bool stopWhenEvaluated_ = false;
};

} // namespace engine

MM_ENUM_NAMES(engine::TimelineWrapMode, "Hold", "Loop", "None")
MM_ENUM_NAMES(engine::TimelineUpdateMode, "GameTime", "UnscaledGameTime", "Manual")
MM_ENUM_NAMES(engine::TimelineState, "Stopped", "Playing", "Paused")
