/*
 * Plays animation clips by sampling them onto the component's own object. Enabled players register
 * in one shared list, which advanceAll walks; each advance moves time_ by the frame time times
 * Speed and samples the current clip there. A null playing_ is what being stopped means. find
 * loads clips on demand and keeps them in loaded_ for later plays.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {
std::vector<ClipPlayer*>& enabledPlayers() {
    static std::vector<ClipPlayer*> players;
    return players;
}
} // namespace

MM_REGISTER_TYPE(ClipPlayer)
void ClipPlayer::reflect(TypeBuilder<ClipPlayer>& t) {
    t.field("Clips", &ClipPlayer::Clips)
        .field("DefaultClip", &ClipPlayer::DefaultClip)
        .field("PlayAutomatically", &ClipPlayer::PlayAutomatically)
        .field("Speed", &ClipPlayer::Speed)
        .op("Play", &ClipPlayer::Play)
        .op("PlayClip", &ClipPlayer::PlayClip)
        .op("Stop", &ClipPlayer::Stop)
        .op("IsPlaying", &ClipPlayer::IsPlaying);
}

// Matches on the clip's own name. A failed load is not remembered, so asking again tries to load
// and logs again.
std::shared_ptr<const AnimationClip> ClipPlayer::find(const std::string& name) {
    for (const auto& c : loaded_)
        if (c->name == name) return c;
    std::string error;
    auto clip = AnimationClip::load(name, &error);
    if (!clip) {
        Log::error("Clip player on " + gameObject().path() + ": " + error);
        return nullptr;
    }
    loaded_.push_back(clip);
    return clip;
}

void ClipPlayer::onValidate() {
    // Load every listed clip with the scene, so a missing clip shows up at load time.
    for (const auto& name : Clips) find(name);
}

void ClipPlayer::awake() {
    if (loaded_.empty()) onValidate();
}

void ClipPlayer::onEnable() {
    enabledPlayers().push_back(this);
    // onDisable leaves playing_ and time_ alone, so a clip interrupted by it goes on from the same
    // spot here.
    if (PlayAutomatically && !playing_) Play();
}

void ClipPlayer::onDisable() { std::erase(enabledPlayers(), this); }

void ClipPlayer::Play() {
    const std::string name = !DefaultClip.empty() ? DefaultClip : (Clips.empty() ? std::string() : Clips.front());
    if (name.empty()) {
        Log::warning("Clip player on " + gameObject().path() + " has no clip to play");
        return;
    }
    PlayClip(name);
}

void ClipPlayer::PlayClip(std::string name) {
    auto clip = find(name);
    if (!clip) return;
    playing_ = clip;
    time_ = 0.0f;
    playing_->sample(gameObject(), 0.0f);
}

void ClipPlayer::Stop() { playing_.reset(); }

bool ClipPlayer::isPlaying(const std::string& name) const { return playing_ && playing_->name == name; }

const std::string& ClipPlayer::currentClip() const {
    static const std::string none;
    return playing_ ? playing_->name : none;
}

void ClipPlayer::advance(float deltaTime) {
    if (!playing_) return;
    time_ += deltaTime * Speed;
    if (playing_->loop && playing_->length > 0.0f) {
        // time_ itself is not wrapped: at length 2 and time_ 4.5 the sample is taken at 0.5. A
        // looping clip of length 0 goes to the branches below.
        playing_->sample(gameObject(), std::fmod(time_, playing_->length));
    } else if (time_ >= playing_->length) {
        // The last frame is applied before the clip counts as stopped.
        auto clip = playing_;
        // The local copy keeps the clip alive while playing_ is cleared; a PlayClip made from
        // within the last sample is therefore not wiped afterwards.
        playing_.reset();
        clip->sample(gameObject(), clip->length);
    } else {
        playing_->sample(gameObject(), time_);
    }
}

void ClipPlayer::advanceAll(float deltaTime) {
    // Copy: a clip may toggle objects and so enable or disable players.
    std::vector<Handle<ClipPlayer>> players(enabledPlayers().begin(), enabledPlayers().end());
    // Checked for each entry in turn, since an earlier player's step may have disabled this one.
    for (auto& h : players)
        if (ClipPlayer* p = h.get(); p && p->isActiveAndEnabled()) p->advance(deltaTime);
}

} // namespace engine
