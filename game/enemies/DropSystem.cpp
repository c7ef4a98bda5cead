/*
 * Reacts to a bump from the player by passing the player's position to the maid, throwing the
 * object upward and playing a sound chosen beforehand. start fetches the rigidbody and draws the
 * first sound index, and collisions then use that index until a new one is drawn.
 */
#include "game/enemies/DropSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/MaidSystem.h"

namespace game {

MM_REGISTER_TYPE(DropSystem)
void DropSystem::reflect(engine::TypeBuilder<DropSystem>& t) {
    t.field("MyMaidSystem", &DropSystem::MyMaidSystem)
        .field("CurrentPlayerPosition", &DropSystem::CurrentPlayerPosition)
        .field("DropSounds", &DropSystem::DropSounds)
        .field("DropSoundsRandom", &DropSystem::DropSoundsRandom)
        .field("MyRigidbody", &DropSystem::MyRigidbody);
}

std::int32_t DropSystem::RandomSound() const {
    return engine::Random::rangeInt(0, static_cast<int>(DropSounds.size()));
}

void DropSystem::start() {
    DropSoundsRandom = RandomSound();
    MyRigidbody = gameObject().getComponent<engine::Rigidbody>();
}

void DropSystem::onCollisionEnter(engine::Collision& collision) {
    if (!collision.collider || !collision.collider->gameObject().compareTag("Player")) return;
    if (MaidSystem::MaidAttacking) return;
    // This is the position of the collider's object, not the point of contact.
    CurrentPlayerPosition = collision.collider->gameObject().transform().position();
    if (MaidSystem* maid = MyMaidSystem.get()) {
        maid->PlayerDropActive = true;
        maid->CurrentPlayerDropPosition = CurrentPlayerPosition;
    }
    // Replaces the velocity instead of adding to it, so sideways motion is dropped and repeated
    // bumps do not build up speed.
    if (engine::Rigidbody* body = MyRigidbody.get()) body->setVelocity({0.0f, kHopSpeed, 0.0f});
    // The index is checked here because an empty list has no valid one to draw.
    const bool known = DropSoundsRandom >= 0 && static_cast<std::size_t>(DropSoundsRandom) < DropSounds.size();
    engine::AudioSource* sound = known ? DropSounds[static_cast<std::size_t>(DropSoundsRandom)].get() : nullptr;
    // A new index is drawn only when the chosen sound is missing or still playing. Bumps spaced
    // further apart than the sound's length therefore repeat the same one, and a bump during it is
    // silent but changes the next.
    if (sound && !sound->IsPlaying())
        sound->Play();
    else
        DropSoundsRandom = RandomSound();
}

} // namespace game
