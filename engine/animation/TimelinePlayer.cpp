/*
 * Runs timelines: prepares one mixer per unmuted track with one input per clip, then feeds the
 * mixers weights and source times as the play head moves. advanceAll calls advance on enabled
 * players, advance moves time_ by the wrap mode, and evaluate pushes that time through graph_.
 * Play, Evaluate and setTime end in evaluate as well, marked as jumps. graph_ points into asset_,
 * so release has to run before the asset is replaced. A Stop that arrives during evaluate is put
 * off until the pass is over.
 */
#include "engine/animation/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<TimelinePlayer*>& enabledPlayers() {
    static std::vector<TimelinePlayer*> players;
    return players;
}

} // namespace

void TimelineBinding::reflect(RecordBuilder<TimelineBinding>& r) {
    r.field("Track", &TimelineBinding::Track).field("Object", &TimelineBinding::Object);
}

MM_REGISTER_TYPE(TimelinePlayer)
void TimelinePlayer::reflect(TypeBuilder<TimelinePlayer>& t) {
    t.field("Timeline", &TimelinePlayer::Timeline)
        .field("PlayOnAwake", &TimelinePlayer::PlayOnAwake)
        .field("WrapMode", &TimelinePlayer::WrapMode)
        .field("TimeUpdateMode", &TimelinePlayer::TimeUpdateMode)
        .field("InitialTime", &TimelinePlayer::InitialTime)
        .field("Bindings", &TimelinePlayer::Bindings)
        .property<double>("Time", &TimelinePlayer::time, &TimelinePlayer::setTime)
        .op("Play", &TimelinePlayer::Play)
        .op("Pause", &TimelinePlayer::Pause)
        .op("Resume", &TimelinePlayer::Resume)
        .op("Stop", &TimelinePlayer::Stop)
        .op("Evaluate", &TimelinePlayer::Evaluate)
        .op("IsPlaying", &TimelinePlayer::IsPlaying);
}

bool TimelinePlayer::ensureAsset() {
    // An asset given through setAsset is used as it is. Otherwise the result for a name is kept,
    // failure included, so a broken file is read and logged once until Timeline changes.
    if (ownAsset_ || (loadedName_ == Timeline && (asset_ || !loadError_.empty()))) return asset_ != nullptr;
    release();
    state_ = TimelineState::Stopped;
    loadedName_ = Timeline;
    asset_.reset();
    loadError_.clear();
    if (Timeline.empty()) {
        loadError_ = "no timeline set";
        Log::warning("Timeline player on " + gameObject().path() + ": no timeline set");
        return false;
    }
    asset_ = TimelineAsset::load(Timeline, &loadError_);
    if (!asset_) {
        Log::error("Timeline player on " + gameObject().path() + ": " + loadError_);
        return false;
    }
    // A binding without a track is no reason to fail: the timeline still plays and the binding has
    // no effect.
    for (const auto& b : Bindings)
        if (!asset_->findTrack(b.Track))
            Log::warning("Timeline player on " + gameObject().path() + ": timeline '" + Timeline +
                         "' has no track named '" + Log::printable(b.Track) + "' to bind");
    return true;
}

void TimelinePlayer::setAsset(std::shared_ptr<TimelineAsset> asset) {
    release();
    state_ = TimelineState::Stopped;
    asset_ = std::move(asset);
    // From here on ensureAsset no longer looks at Timeline, even when the asset given is null.
    ownAsset_ = true;
    loadError_.clear();
    time_ = 0.0;
}

void TimelinePlayer::onValidate() {
    // Read with the scene, so a broken timeline file shows up at load time.
    if (!Timeline.empty()) ensureAsset();
}

void TimelinePlayer::onEnable() {
    enabledPlayers().push_back(this);
    // The last test keeps a player with nothing set from logging a warning each time it is
    // enabled.
    if (PlayOnAwake && state_ == TimelineState::Stopped && (asset_ || !Timeline.empty())) Play();
}

void TimelinePlayer::onDisable() {
    std::erase(enabledPlayers(), this);
    // Returns to the stopped state at time 0, so enabling the player again starts afresh instead
    // of going on.
    Stop();
}

GameObject* TimelinePlayer::binding(std::string_view track) const {
    for (const auto& b : Bindings)
        if (b.Track == track) return b.Object.get();
    return nullptr;
}

void TimelinePlayer::setBinding(std::string_view track, GameObject* object) {
    // Tracks already prepared keep the object they were prepared with; a changed binding takes
    // effect at the next prepare.
    for (auto& b : Bindings)
        if (b.Track == track) {
            b.Object = object;
            return;
        }
    Bindings.push_back({std::string(track), Handle<GameObject>(object)});
}

void TimelinePlayer::prepare() {
    release();
    graph_.reserve(asset_->tracks.size());
    for (const auto& track : asset_->tracks) {
        if (track->muted) continue;
        GameObject* bound = binding(track->name);
        const TimelinePrepare context{*this, bound};
        // Track preparation, then one input per clip with the clip's own preparation.
        auto mixer = track->createMixer(context);
        // A track type may have nothing to run. Skipping it means that positions in graph_ need
        // not match those in the asset's track list.
        if (!mixer) continue;
        mixer->inputs_.resize(track->clips.size());
        for (std::size_t i = 0; i < track->clips.size(); ++i) {
            TimelineInput& in = mixer->inputs_[i];
            // A raw pointer into the track's vector, so the clip list must not change while the
            // graph exists.
            in.clip = &track->clips[i];
            if (track->clips[i].asset) in.behaviour = track->clips[i].asset->createBehaviour(context);
        }
        graph_.push_back({track.get(), std::move(mixer), Handle<GameObject>(bound)});
    }
    preparedFlag_ = true;
}

void TimelinePlayer::release() {
    for (auto& g : graph_) g.mixer->onStop(g.binding.get());
    graph_.clear();
    preparedFlag_ = false;
}

void TimelinePlayer::Play() {
    if (state_ == TimelineState::Playing) return;
    if (state_ == TimelineState::Paused) {
        Resume();
        return;
    }
    if (!ensureAsset()) return;
    // A graph that Evaluate prepared while the player was stopped is reused.
    if (!preparedFlag_) prepare();
    state_ = TimelineState::Playing;
    // Overwrites any time set before Play. An InitialTime of 15 on a timeline of 10 seconds starts
    // at 10.
    time_ = std::clamp(static_cast<double>(InitialTime), 0.0, duration());
    for (auto& g : graph_) g.mixer->onPlay(g.binding.get());
    // Applies the starting frame at once instead of waiting for the next advance; no time has
    // passed, so the delta is 0.
    evaluate({time_, time_, 0.0, false, true, atEnd()});
}

void TimelinePlayer::Pause() {
    if (state_ != TimelineState::Playing) return;
    state_ = TimelineState::Paused;
    for (auto& g : graph_) g.mixer->onPause(g.binding.get());
}

void TimelinePlayer::Resume() {
    if (state_ != TimelineState::Paused) return;
    state_ = TimelineState::Playing;
    // Mixers get the same call as at the start, but the play head stays where it was and nothing
    // is evaluated until the next advance.
    for (auto& g : graph_) g.mixer->onPlay(g.binding.get());
}

void TimelinePlayer::Stop() {
    // Releasing now would destroy the mixer whose processFrame is still running and clear graph_
    // under the loop in evaluate.
    if (evaluating_) {
        // A mixer's step switched this player off: finish the step first.
        stopWhenEvaluated_ = true;
        return;
    }
    release();
    state_ = TimelineState::Stopped;
    time_ = 0.0;
}

void TimelinePlayer::Evaluate() {
    // Works in any state and leaves the state as it is, so a stopped player can show a frame
    // without playing.
    if (!ensureAsset()) return;
    if (!preparedFlag_) prepare();
    evaluate({time_, lastEvaluated_, 0.0, false, true, atEnd()});
}

void TimelinePlayer::setTime(double seconds) {
    const double d = duration();
    if (!std::isfinite(seconds)) return;
    if (WrapMode == TimelineWrapMode::Loop && d > 0.0) {
        // std::fmod keeps the sign: with a duration of 10, -3 stays -3 and is then moved to 7.
        // Without looping, -3 is clamped to 0.
        seconds = std::fmod(seconds, d);
        if (seconds < 0.0) seconds += d;
    }
    time_ = std::clamp(seconds, 0.0, d);
    // With nothing prepared the time is just stored, for a later Evaluate to use.
    if (preparedFlag_) evaluate({time_, lastEvaluated_, 0.0, false, true, atEnd()});
}

// Clips exclude their own end, so without this a held timeline would drop the clips that finish
// exactly at its duration.
bool TimelinePlayer::atEnd() const { return WrapMode == TimelineWrapMode::Hold && time_ >= duration(); }

void TimelinePlayer::advance(double deltaTime) {
    if (state_ != TimelineState::Playing || !asset_) return;
    const double previous = time_;
    const double d = duration();
    time_ += deltaTime;
    bool wrapped = false, finished = false;
    if (time_ >= d) {
        switch (WrapMode) {
        case TimelineWrapMode::Loop:
            wrapped = d > 0.0;
            // From 9.75 a step of 0.5 on a duration of 10 lands on 0.25. A duration of 0 stays at
            // 0, as std::fmod by zero gives NaN.
            time_ = wrapped ? std::fmod(time_, d) : 0.0;
            break;
        case TimelineWrapMode::Hold: time_ = d; break;
        case TimelineWrapMode::None:
            time_ = d;
            finished = true;
            break;
        }
    }
    // The end position is evaluated before the Stop below, so mixers get one last step at the full
    // duration before their onStop.
    evaluate({time_, previous, deltaTime, wrapped, false, atEnd()});
    if (finished) Stop();
}

void TimelinePlayer::evaluate(const TimelineFrame& frame) {
    evaluating_ = true;
    for (auto& g : graph_) {
        // All inputs of a mixer are updated before its step, so it sees weights of one and the
        // same moment and can compare them with the previous ones.
        for (TimelineInput& in : g.mixer->inputs_) {
            in.previousWeight = in.weight;
            in.weight = in.clip->weightAt(frame.time, frame.atEnd);
            in.localTime = in.clip->localTime(frame.time);
        }
        g.mixer->processFrame(frame, g.binding.get());
    }
    // Serves as the previous time for Evaluate and setTime, which do not come from a regular step.
    lastEvaluated_ = frame.time;
    // Must be cleared before the Stop below, which would otherwise only postpone itself again.
    evaluating_ = false;
    if (stopWhenEvaluated_) {
        stopWhenEvaluated_ = false;
        Stop();
    }
}

void TimelinePlayer::advanceAll(float deltaTime, float unscaledDeltaTime) {
    // Handles: a mixer may switch objects and so enable or disable players. The list keeps its
    // room from frame to frame, so playing allocates nothing.
    static std::vector<Handle<TimelinePlayer>> players;
    players.assign(enabledPlayers().begin(), enabledPlayers().end());
    for (auto& h : players) {
        TimelinePlayer* p = h.get();
        // Skips players that an earlier one switched off during this pass; players enabled
        // meanwhile wait for the next call.
        if (!p || !p->isActiveAndEnabled()) continue;
        switch (p->TimeUpdateMode) {
        case TimelineUpdateMode::GameTime: p->advance(deltaTime); break;
        case TimelineUpdateMode::UnscaledGameTime: p->advance(unscaledDeltaTime); break;
        // Playing does not move the time in this mode; it changes through setTime, and Play and
        // Stop reset it.
        case TimelineUpdateMode::Manual: break;
        }
    }
}

} // namespace engine
