/*
 * Wakes a ghost by the night clock, announces her once, then each frame runs her movement, her
 * alarm and her scares. Movement alternates between GhostStand() and GhostGlide(), which hand over
 * through the Idle and Move flags and share TheQueenOfCurses_Ghost_Reset() for new draws. Alarm()
 * runs after the movement, so the flag it sets drains the player and holds back both movement
 * steps on the next frame. ScareDraw() picks a scare and restarts the show timer that ScareShow()
 * then plays out, with FadeView() stepping the overlay's alpha. start() must come first, since it
 * sets the difficulty values and the first timers.
 */
#include "game/enemies/TheQueenOfCursesSystem.h"

#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/curses/ClockSystem.h"
#include "game/curses/VoodooCurseBreakerSystem.h"
#include "game/curses/VoodooWhisperCurseSystem.h"
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(TheQueenOfCursesSystem)
void TheQueenOfCursesSystem::reflect(engine::TypeBuilder<TheQueenOfCursesSystem>& t) {
    using Q = TheQueenOfCursesSystem;
    // TheQueenOfCursesActiveSoundFinish goes through staticField because it is one value shared by
    // all instances, not one per object.
    t.field("TheQueenOfCursesActive", &Q::TheQueenOfCursesActive)
        .field("TheQueenOfCursesActivation", &Q::TheQueenOfCursesActivation)
        .staticField("TheQueenOfCursesActiveSoundFinish", &Q::TheQueenOfCursesActiveSoundFinish)
        .field("TheQueenOfCursesActiveSound_LightEffect", &Q::TheQueenOfCursesActiveSound_LightEffect)
        .field("TheQueenOfCursesActiveSound", &Q::TheQueenOfCursesActiveSound)
        .field("TheQueenOfCurses_Ghost", &Q::TheQueenOfCurses_Ghost)
        .field("TheQueenOfCurses_GhostShow", &Q::TheQueenOfCurses_GhostShow)
        .field("TheQueenOfCursesGhostSensorDetect", &Q::TheQueenOfCursesGhostSensorDetect)
        .field("TheQueenOfCurses_Ghost_Audio", &Q::TheQueenOfCurses_Ghost_Audio)
        .field("TheQueenOfCurses_Ghost_Power", &Q::TheQueenOfCurses_Ghost_Power)
        .field("TheQueenOfCurses_Ghost_PlayerAlarm", &Q::TheQueenOfCurses_Ghost_PlayerAlarm)
        .field("TheQueenOfCurses_Ghost_Idle", &Q::TheQueenOfCurses_Ghost_Idle)
        .field("TheQueenOfCurses_Ghost_IdleTimer", &Q::TheQueenOfCurses_Ghost_IdleTimer)
        .field("TheQueenOfCurses_Ghost_IdleTimerEnd", &Q::TheQueenOfCurses_Ghost_IdleTimerEnd)
        .field("TheQueenOfCurses_Ghost_Move", &Q::TheQueenOfCurses_Ghost_Move)
        .field("TheQueenOfCurses_Ghost_MoveSpeed", &Q::TheQueenOfCurses_Ghost_MoveSpeed)
        .field("TheQueenOfCurses_Ghost_NavMeshAgent", &Q::TheQueenOfCurses_Ghost_NavMeshAgent)
        .field("NearDistanceToDestination", &Q::NearDistanceToDestination)
        .field("TheQueenOfCurses_Ghost_NavMeshAgentDestination", &Q::TheQueenOfCurses_Ghost_NavMeshAgentDestination)
        .field("TheQueenOfCurses_Ghost_PlayerAlarmDistance", &Q::TheQueenOfCurses_Ghost_PlayerAlarmDistance)
        .field("TheQueenOfCursesGateViewPanel", &Q::TheQueenOfCursesGateViewPanel)
        .field("TheQueenOfCursesGateView", &Q::TheQueenOfCursesGateView)
        .field("TheQueenOfCursesGateView_Color", &Q::TheQueenOfCursesGateView_Color)
        .field("TheQueenOfCurses_HorrorActions_Timer", &Q::TheQueenOfCurses_HorrorActions_Timer)
        .field("TheQueenOfCurses_HorrorActions_Timer_End", &Q::TheQueenOfCurses_HorrorActions_Timer_End)
        .field("TheQueenOfCurses_HorrorActions_Show_Timer", &Q::TheQueenOfCurses_HorrorActions_Show_Timer)
        .field("TheQueenOfCurses_HorrorActions_Show_Timer_End", &Q::TheQueenOfCurses_HorrorActions_Show_Timer_End)
        .field("TheQueenOfCurses_AllHorrorActions", &Q::TheQueenOfCurses_AllHorrorActions)
        .nonEmptyField("TheQueenOfCurses_HorrorActions", &Q::TheQueenOfCurses_HorrorActions)
        .field("TheQueenOfCurses_HorrorActions_Random", &Q::TheQueenOfCurses_HorrorActions_Random)
        .field("MyClockSystem", &Q::MyClockSystem)
        .field("TheQueenOfCursesActivateTime", &Q::TheQueenOfCursesActivateTime)
        .field("VoodooWhisperCurse", &Q::VoodooWhisperCurse)
        .field("VoodooCurseBreaker", &Q::VoodooCurseBreaker)
        .op("TheQueenOfCurses_Ghost_Reset", &Q::TheQueenOfCurses_Ghost_Reset)
        .op("SetAgentDestination", &Q::SetAgentDestination)
        .op("GetRandomLocation", &Q::GetRandomLocation);
}

namespace {
// ScareShow() checks the index against the list again before using it, which also covers an empty
// list.
int randomIndex(std::size_t count) { return engine::Random::rangeInt(0, static_cast<int>(count)); }
} // namespace

void TheQueenOfCursesSystem::SetAgentDestination(engine::Vec3 Target, float NearDistance) {
    navigation_.SetAgentDestination(TheQueenOfCurses_Ghost_NavMeshAgent.get(), Target, NearDistance,
                                    NearDistanceToDestination);
}

engine::Vec3 TheQueenOfCursesSystem::GetRandomLocation() {
    return navigation_.GetRandomLocation(TheQueenOfCurses_Ghost_NavMeshAgent.get());
}

void TheQueenOfCursesSystem::start() {
    TheQueenOfCursesActive = TheQueenOfCursesActivation = false;
    // The three difficulty values are read once here, unlike the merged bodies' wait, which is
    // drawn from the mode again each cycle.
    const std::string& mode = GameManager::PlayMode;
    TheQueenOfCursesActivateTime = kActivateTime(mode);
    TheQueenOfCurses_Ghost_Power = kPower(mode);
    TheQueenOfCurses_Ghost_PlayerAlarmDistance = kPlayerAlarmDistance(mode);

    TheQueenOfCurses_Ghost_NavMeshAgentDestination = GetRandomLocation();

    engine::setActiveIfAlive(TheQueenOfCursesActiveSound_LightEffect, false);
    if (engine::AudioSource* s = TheQueenOfCursesActiveSound.get()) s->Stop();
    engine::setActiveIfAlive(TheQueenOfCurses_Ghost, false);
    if (engine::AudioSource* s = TheQueenOfCurses_Ghost_Audio.get()) s->setEnabled(false);
    engine::setActiveIfAlive(TheQueenOfCurses_GhostShow, false);
    TheQueenOfCurses_Ghost_PlayerAlarm = false;
    engine::setActiveIfAlive(TheQueenOfCursesGateViewPanel, false);
    // Only the alpha is cleared, so the tint set on the image survives. The copy in
    // TheQueenOfCursesGateView_Color must match the view, because ScareShow() tests the copy to
    // decide whether to fade.
    if (engine::UiImage* view = TheQueenOfCursesGateView.get()) {
        engine::Color c = view->Color;
        c.a = 0.0f;
        view->Color = c;
        TheQueenOfCursesGateView_Color = c;
    }

    TheQueenOfCurses_HorrorActions_Timer = 0.0f;
    TheQueenOfCurses_HorrorActions_Timer_End = kScareGap.draw();
    TheQueenOfCurses_HorrorActions_Show_Timer = 0.0f;
    TheQueenOfCurses_HorrorActions_Show_Timer_End = 0.0f;
    engine::setActiveIfAlive(TheQueenOfCurses_AllHorrorActions, false);
    for (const auto& scare : TheQueenOfCurses_HorrorActions) engine::setActiveIfAlive(scare, false);
    TheQueenOfCurses_HorrorActions_Random = randomIndex(TheQueenOfCurses_HorrorActions.size());

    // She begins standing; the first wait has its own range of 5 to 20 s, where later ones may
    // last up to 30 s.
    TheQueenOfCurses_Ghost_Idle = true;
    TheQueenOfCurses_Ghost_IdleTimer = 0.0f;
    TheQueenOfCurses_Ghost_IdleTimerEnd = kFirstIdle.draw();
    TheQueenOfCurses_Ghost_Move = false;
    TheQueenOfCurses_Ghost_MoveSpeed = kMoveSpeed.draw();
}

bool TheQueenOfCursesSystem::WhisperCurseHidesThePlayer() const {
    const VoodooWhisperCurseSystem* whisper = VoodooWhisperCurse.get();
    return whisper && whisper->Active;
}

float TheQueenOfCursesSystem::PlayerDistance() const {
    const engine::GameObject* player = PlayerManager::MyPlayer.get();
    const engine::GameObject* ghost = TheQueenOfCurses_Ghost.get();
    // Infinity fails both distance tests, so a missing player or ghost counts as far away and
    // neither raises the alarm by closeness nor becomes a destination.
    if (!player || !ghost) return std::numeric_limits<float>::infinity();
    // Hidden or not: the body keeps its place while the player hides.
    return engine::mathf::distance(player->transform().position(), ghost->transform().position());
}

void TheQueenOfCursesSystem::TheQueenOfCurses_Ghost_Reset() {
    TheQueenOfCurses_Ghost_IdleTimer = 0.0f;
    TheQueenOfCurses_Ghost_IdleTimerEnd = kIdle.draw();
    TheQueenOfCurses_Ghost_MoveSpeed = kMoveSpeed.draw();
    // The player's position is read without a null check below, which relies on PlayerDistance()
    // being infinite when there is no player. On Hard, with a distance of 10, a player 9 units
    // away becomes the target and one 11 units away does not. The target is the point where the
    // player stood at this moment; it does not follow them.
    if (!WhisperCurseHidesThePlayer() && PlayerDistance() <= TheQueenOfCurses_Ghost_PlayerAlarmDistance)
        TheQueenOfCurses_Ghost_NavMeshAgentDestination = PlayerManager::MyPlayer->transform().position();
    else
        TheQueenOfCurses_Ghost_NavMeshAgentDestination = GetRandomLocation();
}

bool TheQueenOfCursesSystem::ClockSaysAwake() const {
    const ClockSystem* clock = MyClockSystem.get();
    if (!clock) return false; // no night clock: she never wakes
    const float hour = clock->MyHours;
    // Twelve is ruled out by itself because as a plain number it would pass the >= test. On
    // Normal, with hour 4, a clock at 12 or 3 leaves her dormant and one at 4 wakes her.
    return hour != 12.0f && hour >= static_cast<float>(TheQueenOfCursesActivateTime);
}

void TheQueenOfCursesSystem::update() {
    // While the clock says no, the whole frame is skipped and her timers stand still.
    // TheQueenOfCursesActivation is left alone, so a later waking does not announce her again.
    if (!ClockSaysAwake()) {
        TheQueenOfCursesActive = false;
        return;
    }
    TheQueenOfCursesActive = true;
    const float dt = engine::Time::deltaTime();

    if (!TheQueenOfCursesActivation) Announce();
    engine::AudioSource* announcement = TheQueenOfCursesActiveSound.get();
    // The flag makes this happen once per announcement: the light stays on while the sound plays
    // and goes out when it ends. With no sound source, it goes out in the same frame it was lit.
    if ((!announcement || !announcement->IsPlaying()) && TheQueenOfCursesActiveSoundFinish) {
        engine::setActiveIfAlive(TheQueenOfCursesActiveSound_LightEffect, false);
        TheQueenOfCursesActiveSoundFinish = false;
    }

    // The idle timer keeps its value during an alarm, since only GhostStand() advances it. On
    // Deadly, with power 6, half a second of alarm costs 3 health.
    if (TheQueenOfCurses_Ghost_PlayerAlarm) {
        // Alarmed since last frame: she drains, and her movement waits.
        PlayerManager::PlayerHealth -= TheQueenOfCurses_Ghost_Power * dt;
        PlayerManager::QueenOfCursesKilled = true;
    } else if (TheQueenOfCurses_Ghost_Idle) {
        GhostStand(dt);
    } else if (TheQueenOfCurses_Ghost_Move) {
        GhostGlide();
    } else {
        // Recovers when neither flag is set: she stands again from the next frame.
        TheQueenOfCurses_Ghost_Idle = true;
    }

    Alarm();
    ScareDraw(dt);
    ScareShow(dt);
    const VoodooCurseBreakerSystem* breaker = VoodooCurseBreaker.get();
    // Follows the curse breaker every frame she is awake, so the object also disappears when the
    // breaker is no longer active.
    engine::setActiveIfAlive(TheQueenOfCurses_GhostShow, breaker && breaker->Active);
}

void TheQueenOfCursesSystem::Announce() {
    if (engine::AudioSource* s = TheQueenOfCursesActiveSound.get(); s && !s->IsPlaying()) s->Play();
    TheQueenOfCursesActiveSoundFinish = true;
    engine::setActiveIfAlive(TheQueenOfCursesActiveSound_LightEffect, true);
    engine::setActiveIfAlive(TheQueenOfCurses_Ghost, true);
    engine::setActiveIfAlive(TheQueenOfCurses_AllHorrorActions, true);
    // Keeps update() from calling this again; start() clears it.
    TheQueenOfCursesActivation = true;
}

void TheQueenOfCursesSystem::GhostStand(float dt) {
    // Her own position as destination, together with zero speed, holds her in place.
    if (const engine::GameObject* ghost = TheQueenOfCurses_Ghost.get())
        SetAgentDestination(ghost->transform().position(), kNearDistance);
    if (engine::NavMeshAgent* agent = TheQueenOfCurses_Ghost_NavMeshAgent.get()) agent->Speed = 0.0f;
    TheQueenOfCurses_Ghost_IdleTimer += dt;
    if (TheQueenOfCurses_Ghost_IdleTimer >= TheQueenOfCurses_Ghost_IdleTimerEnd) {
        // The speed and destination drawn here serve the coming glide. The standing time drawn
        // with them is replaced when GhostGlide() resets on arrival.
        TheQueenOfCurses_Ghost_Reset();
        TheQueenOfCurses_Ghost_Idle = false;
        TheQueenOfCurses_Ghost_Move = true;
        TheQueenOfCurses_Ghost_IdleTimer = 0.0f;
    }
}

void TheQueenOfCursesSystem::GhostGlide() {
    SetAgentDestination(TheQueenOfCurses_Ghost_NavMeshAgentDestination, kNearDistance);
    // Must be set again because GhostStand() left the agent's speed at zero.
    if (engine::NavMeshAgent* agent = TheQueenOfCurses_Ghost_NavMeshAgent.get())
        agent->Speed = TheQueenOfCurses_Ghost_MoveSpeed;
    const engine::GameObject* ghost = TheQueenOfCurses_Ghost.get();
    // Arrival means within 3 units of the destination, not on it.
    if (ghost && engine::mathf::distance(TheQueenOfCurses_Ghost_NavMeshAgentDestination, ghost->transform().position()) <=
                     kNearDistance) {
        // Of these draws, the standing time is the one that counts; GhostStand() draws speed and
        // destination afresh when that time is up, so the player's position is judged then.
        TheQueenOfCurses_Ghost_Reset();
        TheQueenOfCurses_Ghost_Move = false;
        TheQueenOfCurses_Ghost_Idle = true;
    }
}

void TheQueenOfCursesSystem::Alarm() {
    bool alarm = false;
    // The whisper curse overrides both causes of alarm, sight and closeness. Without it, a player
    // within 3 units raises the alarm even when her eyes see nothing.
    if (!WhisperCurseHidesThePlayer()) {
        const TheQueenOfCursesGhostCameraSensor* eyes = TheQueenOfCursesGhostSensorDetect.get();
        alarm = (eyes && eyes->PlayerAlert) || PlayerDistance() <= kNearDistance;
    }
    TheQueenOfCurses_Ghost_PlayerAlarm = alarm;
    // Switched only when the state changes, so the source is not set again every frame.
    if (engine::AudioSource* s = TheQueenOfCurses_Ghost_Audio.get(); s && s->enabled() != alarm) s->setEnabled(alarm);
}

void TheQueenOfCursesSystem::ScareDraw(float dt) {
    // The gap runs on while a scare shows, so it counts from draw to draw: a gap of 12 s with a
    // show of 5 s leaves about 7 s without one. The shortest gap, 10 s, is longer than the longest
    // show, 6 s, so a show ends before the next draw.
    TheQueenOfCurses_HorrorActions_Timer += dt;
    if (TheQueenOfCurses_HorrorActions_Timer < TheQueenOfCurses_HorrorActions_Timer_End) return;
    TheQueenOfCurses_HorrorActions_Show_Timer = 0.0f;
    TheQueenOfCurses_HorrorActions_Show_Timer_End = kScareShow.draw();
    // Cleared before the new index is drawn, because ScareShow() hides only the scare at the
    // current index and would leave the old one on.
    for (const auto& scare : TheQueenOfCurses_HorrorActions) engine::setActiveIfAlive(scare, false);
    TheQueenOfCurses_HorrorActions_Random = randomIndex(TheQueenOfCurses_HorrorActions.size());
    TheQueenOfCurses_HorrorActions_Timer = 0.0f;
    TheQueenOfCurses_HorrorActions_Timer_End = kScareGap.draw();
}

void TheQueenOfCursesSystem::ScareShow(float dt) {
    // A negative index turns into a very large unsigned number, so the one size test below rejects
    // it along with those past the end.
    const auto index = static_cast<std::size_t>(TheQueenOfCurses_HorrorActions_Random);
    engine::GameObject* scare =
        index < TheQueenOfCurses_HorrorActions.size() ? TheQueenOfCurses_HorrorActions[index].get() : nullptr;
    if (TheQueenOfCurses_HorrorActions_Show_Timer <= TheQueenOfCurses_HorrorActions_Show_Timer_End) {
        TheQueenOfCurses_HorrorActions_Show_Timer += dt;
        engine::setActiveIfAlive(scare, true);
        engine::setActiveIfAlive(TheQueenOfCursesGateViewPanel, true);
        // The step is the frame time, so alpha climbs by 1 per second and the view is full about a
        // second into the show.
        if (TheQueenOfCursesGateView_Color.a <= 1.0f) FadeView(dt);
    } else {
        engine::setActiveIfAlive(scare, false);
        engine::setActiveIfAlive(TheQueenOfCursesGateViewPanel, false);
        if (TheQueenOfCursesGateView_Color.a >= 0.0f) FadeView(-dt);
    }
}

void TheQueenOfCursesSystem::onDisable() {
    // Before start() has run there is nothing of hers on show to take down.
    if (!started()) return;
    for (const auto& scare : TheQueenOfCurses_HorrorActions) engine::setActiveIfAlive(scare, false);
    engine::setActiveIfAlive(TheQueenOfCursesGateViewPanel, false);
    // Subtracting the view's own alpha brings it to exactly 0, for example 0.6 - 0.6, and updates
    // the stored copy too, so a later show fades in from nothing.
    if (engine::UiImage* view = TheQueenOfCursesGateView.get()) FadeView(-view->Color.a);
}

// Adds a signed amount to the alpha, keeps the other channels and stores the result in both the
// view and the copy. The limits are the caller's: ScareShow() stops stepping once the copy has
// passed 1 or 0.
void TheQueenOfCursesSystem::FadeView(float amount) {
    engine::UiImage* view = TheQueenOfCursesGateView.get();
    if (!view) return;
    engine::Color c = view->Color;
    c.a += amount;
    view->Color = c;
    TheQueenOfCursesGateView_Color = c;
}

} // namespace game
