/*
 * Hands over the listener's pose before the mixer update, so this frame's gains and directions use
 * it; with no listener enabled, the last pose stays in force.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTrack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule::AudioModule() { registerAudioTimelineTrack(); }

void AudioModule::endFrame(Scene*) {
    if (AudioListener* l = AudioListener::current()) {
        const Transform& t = l->transform();
        AudioSystem::setListener({t.position(), t.forward(), t.up()});
    }
    AudioSystem::update(Time::unscaledDeltaTime());
}

} // namespace engine
