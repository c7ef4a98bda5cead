#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/player/PlayerManager.h"

namespace game {

// A Ouija board whose pointer starts to move by itself: the view is pulled onto the pointer,
// then the pointer scrapes over the letters until the board falls still at count 20.
class OuijaBoardHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(OuijaBoardHorrorAction, TimedHorrorAction)

public:
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::ClipPlayer> MyAnimation;
    bool ActionAnimationFinished = false;
    engine::Handle<engine::GameObject> HeadNeck; // the pointer the view is pulled toward
    engine::Handle<engine::AudioSource> EventAudioSource;
    engine::Handle<engine::AudioSource> FlechaAudioSource; // the pointer's scrape

    static constexpr float kReset = 3.0f;
    static constexpr float kPullFrom = 3.0f, kPullTo = 5.2f; // s
    static constexpr float kRelease = 12.0f, kEnd = 20.0f;   // s
    static constexpr float kFovFloor = 20.0f, kZoomRate = 30.0f;

    void start() override;
    void update() override;
};

} // namespace game
