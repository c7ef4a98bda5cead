#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class MaidSystem;

// The maid's eleven animation categories over her state machine. Each category is a list of
// names that are at once bool parameters and states of MaidSystem.MaidAnimator, with the index
// of the chosen one and the voice clips of the category (MaidSystem's own fields). The names are
// resolved to the machine's indices once (Bind), so her frame does no lookups.
//
// "Show K" turns the chosen name of K on and fades to its state; the fade is short and may be
// asked for every frame (a request for the state already playing changes nothing).
class MaidAnimation {
public:
    enum class Category { Idle, Walk, Chase, Run, Attack, HyperAttack, HitBack, TurnRight, TurnBehind, TurnLeft, Death };
    static constexpr int kCount = 11;

    // Where each category's fields are in MaidSystem, in the category order.
    struct Fields {
        const char* name; // "Idle", "Walk", ... "Death"
        std::vector<std::string> MaidSystem::* names;
        std::int32_t MaidSystem::* index;
        std::vector<engine::Handle<engine::AudioSource>> MaidSystem::* sounds;
    };
    static const std::array<Fields, kCount>& CategoryFields();

    // Resolves every name of every category on the maid's animator (again when it changed).
    void Bind(MaidSystem& maid);

    void On(Category k) { Set(k, true); }
    void Off(Category k) { Set(k, false); }
    void Show(Category k);
    // Jumps back to the start of the chosen state of k (a hit-back that keeps being provoked).
    void Restart(Category k);
    // For each category: a random index over its names, then all of its names false.
    void ResetValues();
    // Every bool parameter of the machine false.
    void AllOff();
    // Layer 0's current state is past its end and no fade is under way.
    bool CurrentEnded() const;
    float CurrentNormalisedTime() const;

    const std::vector<engine::Handle<engine::AudioSource>>& Voices(Category k) const;

private:
    struct Resolved {
        std::vector<int> parameters; // per name
        std::vector<int> states;     // per name
    };
    engine::Animator* Animator() const;
    // The chosen entry of k: -1 when the index is outside its names.
    int Chosen(Category k) const;
    void Set(Category k, bool value);

    MaidSystem* maid_ = nullptr;
    engine::Animator* bound_ = nullptr;
    std::array<Resolved, kCount> resolved_;
};

} // namespace game
