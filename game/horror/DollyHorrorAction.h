#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/player/PlayerManager.h"

namespace game {

// The doll "Dolly": like the doll toy it pulls the view onto its face, then its neck cracks and
// its head turns after the player. While the player is near it the television stays quiet.
class DollyHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(DollyHorrorAction, TimedHorrorAction)

public:
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::ClipPlayer> MyAnimation;
    bool ActionAnimationFinished = false;
    engine::Handle<engine::GameObject> HeadNeck; // pulled toward, then turned to face the player
    engine::Handle<engine::AudioSource> EventAudioSource;
    engine::Handle<engine::AudioSource> BoneBreakAudioSource;

    static constexpr float kReset = 3.0f;
    static constexpr float kPullFrom = 3.0f, kPullTo = 5.2f; // s; the neck breaks after kPullTo
    static constexpr float kRelease = 8.0f, kEnd = 10.0f;    // s
    static constexpr float kFovFloor = 20.0f, kZoomRate = 30.0f;

    void start() override;
    void update() override;
};

} // namespace game
