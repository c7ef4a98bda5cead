/*
 * Runs the outlining spell from its start to a single cleanup in End. PortalEyesSpellStart and
 * start both raise the active flag; update counts the time and sinks the object. End is reached
 * either when the time is up or when PortalEyesSpellActiveRemote is raised from outside.
 */
#include "game/curses/PortalEyesSpellSystem.h"

#include "engine/core/Time.h"
#include "game/curses/SpellEffects.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(PortalEyesSpellSystem)
void PortalEyesSpellSystem::reflect(engine::TypeBuilder<PortalEyesSpellSystem>& t) {
    t.field("MyHighlight", &PortalEyesSpellSystem::MyHighlight)
        .staticField("PortalEyesSpellActive", &PortalEyesSpellSystem::PortalEyesSpellActive)
        .staticField("PortalEyesSpellActiveRemote", &PortalEyesSpellSystem::PortalEyesSpellActiveRemote)
        .field("Timer", &PortalEyesSpellSystem::Timer)
        .field("HorrorActions", &PortalEyesSpellSystem::HorrorActions)
        .field("MyBoxCollider", &PortalEyesSpellSystem::MyBoxCollider)
        .field("MyAnimation", &PortalEyesSpellSystem::MyAnimation)
        .op("PortalEyesSpellStart", &PortalEyesSpellSystem::PortalEyesSpellStart);
}

void PortalEyesSpellSystem::PortalEyesSpellStart() {
    GameManager::PlayerToolsActive = true;
    if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
    engine::setActiveIfAlive(HorrorActions.get(), false);
    if (engine::OutlineHighlight* h = MyHighlight.get()) {
        h->setEnabled(true);
        h->setHighlighted(true);
    }
    PortalEyesSpellActive = true;
}

// Raises the active flag itself, so the first update after it does not switch the object off. The
// tools flag, the horror events and the outline are left to PortalEyesSpellStart.
void PortalEyesSpellSystem::start() {
    if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
    PortalEyesSpellActive = true;
    if (engine::BoxCollider* box = MyBoxCollider.get()) box->setTrigger(false);
    // End leaves this static request raised, so a new spell has to clear it or its first update
    // would end it.
    PortalEyesSpellActiveRemote = false;
}

// Undoes PortalEyesSpellStart. Both ways out of update come through here, so anything new that the
// start switches must be restored here too.
void PortalEyesSpellSystem::End() {
    GameManager::PlayerToolsActive = false;
    engine::setActiveIfAlive(HorrorActions.get(), true);
    if (engine::OutlineHighlight* h = MyHighlight.get()) {
        h->setHighlighted(false);
        h->setEnabled(false);
    }
    PortalEyesSpellActive = false;
    spell::destroy(gameObject());
}

void PortalEyesSpellSystem::update() {
    // Checked whether the spell runs or not: an alerted maid breaks it on her frame.
    if (PortalEyesSpellActiveRemote) {
        End();
        return;
    }
    if (!PortalEyesSpellActive) {
        gameObject().setActive(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer >= kSinkFrom) {
        // Sinks the whole object, not a separate effect as the other spells do.
        spell::sink(&gameObject());
        if (engine::BoxCollider* box = MyBoxCollider.get()) box->setTrigger(true);
    }
    if (Timer >= kDuration) End();
}

} // namespace game
