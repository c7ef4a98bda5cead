#pragma once

#include <string>
#include <vector>

#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// A telephone that rings once it is armed, until the player answers it with the action button
// (it carries the "Telephone" tag): then a voice speaks, or a timeline plays the call, and the
// objects of the call are switched. A call is answered once.
class TelephoneHorrorAction : public engine::Behaviour {
    MM_COMPONENT(TelephoneHorrorAction, engine::Behaviour)

public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    bool PlayerActionActivate = false; // the action panel's request
    bool locked = false;               // taps wait while it is set
    engine::Handle<engine::AudioSource> TelephoneAudio;
    bool StartRing = false; // ringing wanted
    std::string TelephoneRingSound;   // clip names
    std::string TelephoneSpeechSound;
    bool TimelineActive = false; // answering plays MyTimeline instead of the speech
    engine::Handle<engine::TimelinePlayer> MyTimeline;
    bool StartSpeech = false; // the call has been answered
    std::vector<ObjectRef> DisableObjects;
    std::vector<ObjectRef> ActiveObjects;

    void start() override;
    void update() override;

private:
    void Answer();
    void PlayClip(const std::string& clip, bool loop);
};

} // namespace game
