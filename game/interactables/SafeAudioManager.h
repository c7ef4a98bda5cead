#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/interactables/SafeSound.h"

namespace game {

// Plays the safes' sounds by name ("InteractSound", "SafeClick", "LockRattle", "BoltUnlock",
// "HandleSpin", "SafeDoorOpen"), each with a little random volume and pitch. The first one
// created becomes `instance`; a later one removes its own scene object.
class SafeAudioManager : public engine::Behaviour {
    MM_COMPONENT(SafeAudioManager, engine::Behaviour)

public:
    std::string mixerGroup = "Effects";
    std::vector<Sound> sounds;

    static inline engine::Handle<SafeAudioManager> instance;

    void awake() override;
    void onDestroy() override;

    void Play(std::string name);
    void StopPlaying(std::string name);

private:
    Sound* find(const std::string& name);
    void vary(Sound& sound);
};

} // namespace game
