/*
 * Two timers run in update(): one counts up to a random moment and shows the effect, the other
 * measures how long the effect has been visible and hides it. The distance check comes last, so
 * the first timer starts on the frame after waking. Placing the doll shows the effect too, and
 * placed_ tells start() to leave that burst alone. The trigger callbacks only start and stop the
 * sound; they leave Active as it is.
 */
#include "game/curses/VoodooCurseBreakerSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/curses/SpellEffects.h"

namespace game {

MM_REGISTER_TYPE(VoodooCurseBreakerSystem)
void VoodooCurseBreakerSystem::reflect(engine::TypeBuilder<VoodooCurseBreakerSystem>& t) {
    t.field("Active", &VoodooCurseBreakerSystem::Active)
        .field("TheQueenOfCurses_Ghost", &VoodooCurseBreakerSystem::TheQueenOfCurses_Ghost)
        .field("MyAnimation", &VoodooCurseBreakerSystem::MyAnimation)
        .field("ShowEffectTimer", &VoodooCurseBreakerSystem::ShowEffectTimer)
        .field("ShowEffectTimerEnd", &VoodooCurseBreakerSystem::ShowEffectTimerEnd)
        .field("EffectTimer", &VoodooCurseBreakerSystem::EffectTimer)
        .field("Effect", &VoodooCurseBreakerSystem::Effect)
        .field("MyAudio", &VoodooCurseBreakerSystem::MyAudio)
        .op("VoodooCurseBreakerStart", &VoodooCurseBreakerSystem::VoodooCurseBreakerStart);
}

void VoodooCurseBreakerSystem::VoodooCurseBreakerStart() {
    placed_ = true;
    engine::setActiveIfAlive(Effect.get(), true);
    spell::detach(&gameObject());
}

void VoodooCurseBreakerSystem::start() {
    Active = false;
    ShowEffectTimer = 0.0f;
    ShowEffectTimerEnd = engine::Random::range(0.0f, kBurstIntervalMax);
    EffectTimer = 0.0f;
    if (!placed_) engine::setActiveIfAlive(Effect.get(), false);
}

void VoodooCurseBreakerSystem::update() {
    const float dt = engine::Time::deltaTime();
    engine::GameObject* effect = Effect.get();
    if (Active) {
        ShowEffectTimer += dt;
        if (ShowEffectTimer >= ShowEffectTimerEnd) {
            engine::setActiveIfAlive(effect, true);
            ShowEffectTimer = 0.0f;
            // The new interval counts from the start of this burst, not from its end: a draw of 7
            // s leaves about 5 s of rest, while a draw of 1 s falls inside the burst and neither
            // restarts nor lengthens it.
            ShowEffectTimerEnd = engine::Random::range(0.0f, kBurstIntervalMax);
        }
    }
    // Stands outside the Active test so that the burst shown on placing also ends while the doll
    // still sleeps.
    if (effect && effect->activeSelf()) {
        EffectTimer += dt;
        if (EffectTimer >= kBurstLength) {
            effect->setActive(false);
            EffectTimer = 0.0f;
        }
    } else {
        // If the effect is hidden from elsewhere in mid-burst, its elapsed time must not shorten
        // the next one.
        EffectTimer = 0.0f;
    }
    if (!Active) {
        // No Queen in the scene: the doll never wakes.
        engine::GameObject* ghost = TheQueenOfCurses_Ghost.get();
        if (ghost && engine::mathf::distance(transform().position(), ghost->transform().position()) <= kWakeDistance) {
            if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
            Active = true;
        }
    }
}

void VoodooCurseBreakerSystem::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (engine::AudioSource* sound = MyAudio.get()) sound->Play();
}

void VoodooCurseBreakerSystem::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (engine::AudioSource* sound = MyAudio.get()) sound->Stop();
}

} // namespace game
