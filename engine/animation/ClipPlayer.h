#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays named clips on its object and the children below it: play by name, play the default
// clip, stop, is playing. Advances in the animation phase of the frame, on scaled time.
class ClipPlayer final : public Component {
    MM_COMPONENT(ClipPlayer, Component)

public:
    std::vector<std::string> Clips; // clip names (content/animations)
    std::string DefaultClip;
    bool PlayAutomatically = true;
    float Speed = 1.0f;

    void Play();
    void PlayClip(std::string name);
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool isPlaying(const std::string& name) const;
    float time() const { return time_; }
    const std::string& currentClip() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

    // The animation phase: every enabled player advances by the frame time.
    static void advanceAll(float deltaTime);

private:
    std::shared_ptr<const AnimationClip> find(const std::string& name);
    void advance(float deltaTime);

    std::vector<std::shared_ptr<const AnimationClip>> loaded_;
    std::shared_ptr<const AnimationClip> playing_;
    float time_ = 0.0f;
};

} // namespace engine
