/*
 * Keeps no state of its own: the results go into the caller's list, distance and audio source, and
 * protection is read from the static flags of three curse systems. The volume helpers move by one
 * step per call, so a caller repeats them to get a gradual change.
 */
#include "game/enemies/AmbushSpots.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/player/PlayerManager.h"

namespace game::ambush {

engine::GameObject* ChooseSpot(const Spots& allSpots, Spots& nearSpots, float maxDistance, float& placeDistance) {
    nearSpots.clear();
    if (const engine::Camera* camera = PlayerManager::MyPlayerCamera.get()) {
        const engine::Vec3 eye = camera->transform().position();
        for (const auto& spot : allSpots) {
            const engine::GameObject* s = spot.get();
            if (!s) continue;
            placeDistance = engine::mathf::distance(s->transform().position(), eye);
            if (placeDistance <= maxDistance) nearSpots.push_back(spot);
        }
    }
    // The distance is a preference and not a limit: with nothing near, a far spot can be chosen.
    const Spots& from = nearSpots.empty() ? allSpots : nearSpots;
    if (from.empty()) return nullptr;
    // Entries of nearSpots were checked for null above, but those of allSpots were not, so the
    // answer can be null even from a filled list.
    return from[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(from.size())))].get();
}

bool PlayerProtected() {
    return CrossShieldSpellSystem::CrossShieldSpellActive || JohnWakeUpSystem::JohnWakeUpActive ||
           GhostPoisonSystem::GhostPoisonActive;
}

// The step is per call and not per second: with an amount of 0.25, a volume of 0 takes four calls
// to reach 1.
void Swell(engine::AudioSource* sound, float amount) {
    if (!sound) return;
    if (!sound->IsPlaying()) sound->Play();
    if (sound->volume() < 1.0f) sound->setVolume(sound->volume() + amount);
}

// Does not stop the sound at 0, so a later Swell can raise it again without restarting it.
void Fade(engine::AudioSource* sound, float amount) {
    if (sound && sound->volume() > 0.0f) sound->setVolume(sound->volume() - amount);
}

} // namespace game::ambush
