#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/UiImage.h"
#include "game/enemies/EnemyDifficulty.h"
#include "game/enemies/EnemyNavigation.h"

namespace game {

class ClockSystem;
class TheQueenOfCursesGhostCameraSensor;
class VoodooCurseBreakerSystem;
class VoodooWhisperCurseSystem;

// The Queen of Curses: dormant until the night clock reaches the difficulty's hour, then announced
// by a sound and a light; her ghost wanders the house, standing still and gliding at a random
// speed, and drains the player while it sees the player or is within 3 units; every 10-30 s one of
// her scares shows for 4-6 s with an overlay view fading in and out. The whisper curse hides the
// player from her; once her ghost has come near the curse breaker, an extra object of hers shows.
class TheQueenOfCursesSystem : public engine::Behaviour {
    MM_COMPONENT(TheQueenOfCursesSystem, engine::Behaviour)

public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    bool TheQueenOfCursesActive = false;     // the clock condition held this frame
    bool TheQueenOfCursesActivation = false; // she has been announced
    // The announcement sound was started and its light is still to be switched off.
    static inline bool TheQueenOfCursesActiveSoundFinish = false;
    engine::Handle<engine::GameObject> TheQueenOfCursesActiveSound_LightEffect;
    engine::Handle<engine::AudioSource> TheQueenOfCursesActiveSound;
    engine::Handle<engine::GameObject> TheQueenOfCurses_Ghost;
    engine::Handle<engine::GameObject> TheQueenOfCurses_GhostShow; // shown while the curse breaker is awake
    engine::Handle<TheQueenOfCursesGhostCameraSensor> TheQueenOfCursesGhostSensorDetect;
    engine::Handle<engine::AudioSource> TheQueenOfCurses_Ghost_Audio; // enabled only while alarmed
    float TheQueenOfCurses_Ghost_Power = 0.0f;  // health per second while alarmed
    bool TheQueenOfCurses_Ghost_PlayerAlarm = false;
    bool TheQueenOfCurses_Ghost_Idle = false;
    float TheQueenOfCurses_Ghost_IdleTimer = 0.0f, TheQueenOfCurses_Ghost_IdleTimerEnd = 0.0f; // s
    bool TheQueenOfCurses_Ghost_Move = false;
    float TheQueenOfCurses_Ghost_MoveSpeed = 0.0f; // units per second while gliding
    engine::Handle<engine::NavMeshAgent> TheQueenOfCurses_Ghost_NavMeshAgent;
    float NearDistanceToDestination = 0.0f; // units
    engine::Vec3 TheQueenOfCurses_Ghost_NavMeshAgentDestination{0.0f};
    float TheQueenOfCurses_Ghost_PlayerAlarmDistance = 0.0f; // units: nearer, a new destination is the player
    engine::Handle<engine::GameObject> TheQueenOfCursesGateViewPanel;
    engine::Handle<engine::UiImage> TheQueenOfCursesGateView; // faded by its alpha
    engine::Color TheQueenOfCursesGateView_Color{1.0f, 1.0f, 1.0f, 0.0f}; // last written to the view
    float TheQueenOfCurses_HorrorActions_Timer = 0.0f, TheQueenOfCurses_HorrorActions_Timer_End = 3.0f;           // s
    float TheQueenOfCurses_HorrorActions_Show_Timer = 0.0f, TheQueenOfCurses_HorrorActions_Show_Timer_End = 3.0f; // s
    engine::Handle<engine::GameObject> TheQueenOfCurses_AllHorrorActions; // the scares' container
    Objects TheQueenOfCurses_HorrorActions;                              // her scares
    std::int32_t TheQueenOfCurses_HorrorActions_Random = 0;
    engine::Handle<ClockSystem> MyClockSystem;
    std::int32_t TheQueenOfCursesActivateTime = 0; // the hour she wakes
    engine::Handle<VoodooWhisperCurseSystem> VoodooWhisperCurse;
    engine::Handle<VoodooCurseBreakerSystem> VoodooCurseBreaker;

    static constexpr float kNearDistance = 3.0f; // units: arrival radius, and the closeness that alarms
    // Easy, Normal, Hard, Deadly, any other text.
    static constexpr ByDifficulty<std::int32_t> kActivateTime{5, 4, 3, 2, 4};
    static constexpr ByDifficulty<float> kPower{3, 4, 5, 6, 4};
    static constexpr ByDifficulty<float> kPlayerAlarmDistance{6, 8, 10, 12, 14};
    static constexpr DrawRange kFirstIdle{5, 20}, kIdle{5, 30}, kMoveSpeed{5, 15}; // s, s, units per second
    static constexpr DrawRange kScareGap{10, 30}, kScareShow{4, 6};               // s

    // New standing time, speed and destination: the player when near and not hidden by the
    // whisper curse, else a random reachable point.
    void TheQueenOfCurses_Ghost_Reset();
    void SetAgentDestination(engine::Vec3 Target, float NearDistance);
    engine::Vec3 GetRandomLocation();

    void start() override;
    void update() override;
    // Put to sleep (the ghost poison): her scare and overlay, which live in the HUD, go with her.
    void onDisable() override;

private:
    bool ClockSaysAwake() const;
    void Announce();
    void GhostStand(float dt);
    void GhostGlide();
    void Alarm();
    void ScareDraw(float dt);
    void ScareShow(float dt);
    void FadeView(float amount);
    bool WhisperCurseHidesThePlayer() const;
    float PlayerDistance() const;

    EnemyNavigation navigation_{EnemyNavigation::Variant::SetDestination};
};

} // namespace game
