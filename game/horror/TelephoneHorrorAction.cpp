/*
 * Turns two flags into a phone call. While StartRing is set, update() keeps the ring going; a
 * PlayerActionActivate request on an unlocked phone runs Answer(), which ends the ring, starts the
 * speech or the timeline and switches the objects. StartSpeech then blocks a second answer.
 */
#include "game/horror/TelephoneHorrorAction.h"

#include "engine/audio/AudioClipLibrary.h"

namespace game {

MM_REGISTER_TYPE(TelephoneHorrorAction)
void TelephoneHorrorAction::reflect(engine::TypeBuilder<TelephoneHorrorAction>& t) {
    using T = TelephoneHorrorAction;
    t.field("PlayerActionActivate", &T::PlayerActionActivate)
        .field("locked", &T::locked)
        .field("TelephoneAudio", &T::TelephoneAudio)
        .field("StartRing", &T::StartRing)
        .field("TelephoneRingSound", &T::TelephoneRingSound)
        .field("TelephoneSpeechSound", &T::TelephoneSpeechSound)
        .field("TimelineActive", &T::TimelineActive)
        .field("MyTimeline", &T::MyTimeline)
        .field("StartSpeech", &T::StartSpeech)
        .field("DisableObjects", &T::DisableObjects)
        .field("ActiveObjects", &T::ActiveObjects);
}

void TelephoneHorrorAction::start() {
    PlayerActionActivate = false;
    StartSpeech = false;
}

void TelephoneHorrorAction::PlayClip(const std::string& clip, bool loop) {
    engine::AudioSource* audio = TelephoneAudio.get();
    if (!audio) return;
    audio->setClip(engine::AudioClipLibrary::get(clip));
    audio->Loop = loop;
    audio->Play();
}

void TelephoneHorrorAction::Answer() {
    // Without this, update() would start the ring again as soon as the speech ends.
    StartRing = false;
    if (TimelineActive) {
        if (engine::TimelinePlayer* timeline = MyTimeline.get()) timeline->Play();
        if (engine::AudioSource* audio = TelephoneAudio.get()) {
            // The speech branch replaces the ring's clip; here the looping ring has to be stopped
            // explicitly.
            audio->Loop = false;
            audio->Stop();
        }
    } else {
        PlayClip(TelephoneSpeechSound, false);
    }
    for (const ObjectRef& o : DisableObjects) engine::setActiveIfAlive(o.get(), false);
    // Runs second, so an object in both lists ends up active.
    for (const ObjectRef& o : ActiveObjects) engine::setActiveIfAlive(o.get(), true);
    StartSpeech = true;
}

void TelephoneHorrorAction::update() {
    if (StartRing) {
        const engine::AudioSource* audio = TelephoneAudio.get();
        if (audio && !audio->IsPlaying()) PlayClip(TelephoneRingSound, true);
    }
    // A request on a locked phone stays set and is answered once the lock is lifted.
    if (PlayerActionActivate && !locked) {
        if (!StartSpeech) Answer();
        PlayerActionActivate = false;
    }
}

} // namespace game
