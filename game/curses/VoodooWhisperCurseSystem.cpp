/*
 * The trigger callbacks decide through Active whether update() may count toward the next burst; a
 * burst already showing runs out on its own timer either way. Each burst pairs the effect with a
 * sound, and the two are ended together, while the whisper follows the player's entering and
 * leaving alone. Placing the doll shows a first burst at once, without Active being set, and
 * start() spares it through placed_.
 */
#include "game/curses/VoodooWhisperCurseSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/curses/SpellEffects.h"

namespace game {

MM_REGISTER_TYPE(VoodooWhisperCurseSystem)
void VoodooWhisperCurseSystem::reflect(engine::TypeBuilder<VoodooWhisperCurseSystem>& t) {
    t.field("Active", &VoodooWhisperCurseSystem::Active)
        .field("ShowEffectTimer", &VoodooWhisperCurseSystem::ShowEffectTimer)
        .field("ShowEffectTimerEnd", &VoodooWhisperCurseSystem::ShowEffectTimerEnd)
        .field("EffectTimer", &VoodooWhisperCurseSystem::EffectTimer)
        .field("Effect", &VoodooWhisperCurseSystem::Effect)
        .field("MyAudio", &VoodooWhisperCurseSystem::MyAudio)
        .field("MyEffectAudio", &VoodooWhisperCurseSystem::MyEffectAudio)
        .op("VoodooWhisperCurseStart", &VoodooWhisperCurseSystem::VoodooWhisperCurseStart);
}

void VoodooWhisperCurseSystem::VoodooWhisperCurseStart() {
    placed_ = true;
    engine::setActiveIfAlive(Effect.get(), true);
    spell::detach(&gameObject());
    // The IsPlaying() test keeps a repeated call from starting the sound again while it is still
    // heard.
    if (engine::AudioSource* burst = MyEffectAudio.get(); burst && !burst->IsPlaying()) burst->Play();
}

void VoodooWhisperCurseSystem::start() {
    Active = false;
    ShowEffectTimer = 0.0f;
    ShowEffectTimerEnd = engine::Random::range(0.0f, kBurstIntervalMax);
    EffectTimer = 0.0f;
    // The page's start runs before this object's first frame; its burst stays shown.
    if (!placed_) engine::setActiveIfAlive(Effect.get(), false);
}

void VoodooWhisperCurseSystem::update() {
    const float dt = engine::Time::deltaTime();
    engine::GameObject* effect = Effect.get();
    engine::AudioSource* burst = MyEffectAudio.get();
    if (Active) {
        // Time outside the volume is neither counted nor cleared: with an interval of 6 s and a
        // player who leaves after 4 s, the burst comes 2 s after the return.
        ShowEffectTimer += dt;
        if (ShowEffectTimer >= ShowEffectTimerEnd) {
            engine::setActiveIfAlive(effect, true);
            if (burst && !burst->IsPlaying()) burst->Play();
            ShowEffectTimer = 0.0f;
            ShowEffectTimerEnd = engine::Random::range(0.0f, kBurstIntervalMax);
        }
    }
    if (effect && effect->activeSelf()) {
        EffectTimer += dt;
        if (EffectTimer >= kBurstLength) {
            // A sound longer than the burst would otherwise go on after the effect is gone.
            if (burst) burst->Stop();
            effect->setActive(false);
            EffectTimer = 0.0f;
        }
    } else {
        EffectTimer = 0.0f;
    }
}

void VoodooWhisperCurseSystem::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Active = true;
    if (engine::AudioSource* whisper = MyAudio.get()) whisper->Play();
}

// start() clears Active, so an enter that came before it would be lost; a later stay call sets the
// flag again. The whisper is not started from here.
void VoodooWhisperCurseSystem::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) Active = true;
}

void VoodooWhisperCurseSystem::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Active = false;
    if (engine::AudioSource* whisper = MyAudio.get()) whisper->Stop();
}

} // namespace game
