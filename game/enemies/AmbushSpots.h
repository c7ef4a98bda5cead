#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
}

namespace game {

// What Kotil and the merged bodies share: the choice of the spot they come out at, the spells
// that keep them from hurting the player, and the sound that swells while they are out.
namespace ambush {

using Spots = std::vector<engine::Handle<engine::GameObject>>;

// The spots within `maxDistance` of the player camera, in list order, go into `nearSpots`; the
// answer is a random one of them, or of `allSpots` when none is near (or the camera is missing).
// `placeDistance` keeps the last distance measured. Allocates only while `nearSpots` grows.
engine::GameObject* ChooseSpot(const Spots& allSpots, Spots& nearSpots, float maxDistance, float& placeDistance);

// Cross shield, John's wake-up or the ghost poison: no contact damage while one of them runs.
bool PlayerProtected();

// Plays the sound if it is silent and raises its volume by `amount` while it is below 1.
void Swell(engine::AudioSource* sound, float amount);
// Lowers the volume by `amount` while it is above 0.
void Fade(engine::AudioSource* sound, float amount);

} // namespace ambush
} // namespace game
