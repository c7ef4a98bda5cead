/*
 * Runs a thrown poison in three phases: the use animation, a hold that keeps several scene objects
 * switched off, and a sink that ends in cleanup. GhostPoisonStart raises the static flag and
 * starts the animation, and update does the rest from Timer. GhostPoisonFinish is the outside
 * signal that shortens the hold.
 */
#include "game/curses/GhostPoisonSystem.h"

#include "engine/core/Time.h"
#include "game/curses/SpellEffects.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(GhostPoisonSystem)
void GhostPoisonSystem::reflect(engine::TypeBuilder<GhostPoisonSystem>& t) {
    t.staticField("GhostPoisonActive", &GhostPoisonSystem::GhostPoisonActive)
        .staticField("GhostPoisonFinish", &GhostPoisonSystem::GhostPoisonFinish)
        .field("MyAnimation", &GhostPoisonSystem::MyAnimation)
        .field("Timer", &GhostPoisonSystem::Timer)
        .field("HorrorActions", &GhostPoisonSystem::HorrorActions)
        .field("MyEffect", &GhostPoisonSystem::MyEffect)
        .field("MaidCameraSensor", &GhostPoisonSystem::MaidCameraSensor)
        .field("MySphereCollider", &GhostPoisonSystem::MySphereCollider)
        .field("MyCapsuleCollider", &GhostPoisonSystem::MyCapsuleCollider)
        .field("TheQueenOfCurses", &GhostPoisonSystem::TheQueenOfCurses)
        .op("GhostPoisonStart", &GhostPoisonSystem::GhostPoisonStart);
}

void GhostPoisonSystem::GhostPoisonStart() {
    GameManager::PlayerToolsActive = true;
    if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
    engine::setActiveIfAlive(HorrorActions.get(), false);
    GhostPoisonActive = true;
}

// The flag is static and stays raised after a poison that was cut short, so without this reset the
// next one would skip its hold.
void GhostPoisonSystem::start() { GhostPoisonFinish = false; }

void GhostPoisonSystem::update() {
    if (!GhostPoisonActive) {
        gameObject().setActive(false);
        return;
    }
    engine::ClipPlayer* clip = MyAnimation.get();
    // Timer stands still while the animation plays. Without a clip the hold begins at once.
    if (clip && clip->IsPlaying()) return;
    if (Timer <= kHoldUntil) {
        engine::setActiveIfAlive(MyEffect.get(), true);
        engine::setActiveIfAlive(HorrorActions.get(), false);
        engine::setActiveIfAlive(MaidCameraSensor.get(), false);
        engine::setActiveIfAlive(TheQueenOfCurses.get(), false);
        // The poison stays where it was used.
        if (clip) spell::detach(&clip->gameObject());
        if (engine::SphereCollider* s = MySphereCollider.get()) s->setTrigger(false);
        if (engine::CapsuleCollider* c = MyCapsuleCollider.get()) c->setTrigger(false);
        // A touch at 10 s moves Timer from 10 to 26, so sinking starts about 1 s later and the end
        // comes about 4 s later. After 26 s the flag has no effect.
        if (GhostPoisonFinish) Timer = kHoldUntil;
    }
    Timer += engine::Time::deltaTime();
    if (Timer >= kSinkFrom) spell::sink(MyEffect.get());
    if (Timer >= kDuration) {
        // Gives back what the start and the hold took away; the object is destroyed last.
        GameManager::PlayerToolsActive = false;
        engine::setActiveIfAlive(HorrorActions.get(), true);
        engine::setActiveIfAlive(MaidCameraSensor.get(), true);
        engine::setActiveIfAlive(TheQueenOfCurses.get(), true);
        GhostPoisonActive = false;
        spell::destroy(gameObject());
    }
}

} // namespace game
