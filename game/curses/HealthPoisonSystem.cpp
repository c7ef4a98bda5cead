/*
 * Heals the player, then keeps the tools marked as busy until the animation and the sound have
 * both ended. HealthPoisonStart does the healing and starts both; update only waits, lowers the
 * flags and destroys the object.
 */
#include "game/curses/HealthPoisonSystem.h"

#include "game/curses/SpellEffects.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(HealthPoisonSystem)
void HealthPoisonSystem::reflect(engine::TypeBuilder<HealthPoisonSystem>& t) {
    t.staticField("HealthPoisonActive", &HealthPoisonSystem::HealthPoisonActive)
        .field("MyAnimation", &HealthPoisonSystem::MyAnimation)
        .field("MySound", &HealthPoisonSystem::MySound)
        .field("MyBoxCollider", &HealthPoisonSystem::MyBoxCollider)
        .op("HealthPoisonStart", &HealthPoisonSystem::HealthPoisonStart);
}

void HealthPoisonSystem::HealthPoisonStart() {
    GameManager::PlayerToolsActive = true;
    if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
    if (engine::AudioSource* sound = MySound.get()) sound->Play();
    PlayerManager::PlayerHealth = kFullHealth;
    if (engine::BoxCollider* box = MyBoxCollider.get()) box->setTrigger(true);
    HealthPoisonActive = true;
}

void HealthPoisonSystem::update() {
    if (!HealthPoisonActive) {
        gameObject().setActive(false);
        return;
    }
    engine::ClipPlayer* clip = MyAnimation.get();
    if (clip && clip->IsPlaying()) return;
    // Reached each frame while the sound outlasts the animation; detach does nothing once the
    // object is a root.
    if (clip) spell::detach(&clip->gameObject());
    if (engine::BoxCollider* box = MyBoxCollider.get()) box->setTrigger(false);
    // A missing sound, like a missing clip above, counts as finished, so the poison cannot hang on
    // it.
    if (engine::AudioSource* sound = MySound.get(); sound && sound->IsPlaying()) return;
    HealthPoisonActive = false;
    GameManager::PlayerToolsActive = false;
    spell::destroy(gameObject());
}

} // namespace game
