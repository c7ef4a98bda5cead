/*
 * Plays the maid's animation categories through a table of member pointers into MaidSystem, so one
 * set of methods serves all of them. Bind stores the maid and turns her names into animator
 * indices; Set and ResetValues bind again when the animator is no longer the bound one. Show turns
 * the bool on through that path before it uses a state index. Bind has to run first: until then
 * most calls do nothing, while Voices needs the maid at once.
 */
#include "game/enemies/MaidAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/enemies/MaidSystem.h"

namespace game {

namespace {
using C = MaidAnimation::Category;

// Fade lengths (s): strikes and the recoil are sudden, a gait change quick, settling slower.
constexpr std::array<float, MaidAnimation::kCount> kFade = {
    0.35f, // Idle
    0.25f, // Walk
    0.2f,  // Chase
    0.2f,  // Run
    0.12f, // Attack
    0.12f, // HyperAttack
    0.08f, // HitBack
    0.2f,  // TurnRight
    0.2f,  // TurnBehind
    0.2f,  // TurnLeft
    0.25f, // Death
};

std::size_t At(C k) { return static_cast<std::size_t>(k); }
} // namespace

// Entries are found by the numeric value of Category, so this table, kFade and the enum must keep
// the same order and length.
const std::array<MaidAnimation::Fields, MaidAnimation::kCount>& MaidAnimation::CategoryFields() {
    using M = MaidSystem;
    static const std::array<Fields, kCount> fields = {{
        {"Idle", &M::MaidAnimation_Idle, &M::MaidRandomAnimation_Idle, &M::MaidAnimationSound_Idle},
        {"Walk", &M::MaidAnimation_Walk, &M::MaidRandomAnimation_Walk, &M::MaidAnimationSound_Walk},
        {"Chase", &M::MaidAnimation_Chase, &M::MaidRandomAnimation_Chase, &M::MaidAnimationSound_Chase},
        {"Run", &M::MaidAnimation_Run, &M::MaidRandomAnimation_Run, &M::MaidAnimationSound_Run},
        {"Attack", &M::MaidAnimation_Attack, &M::MaidRandomAnimation_Attack, &M::MaidAnimationSound_Attack},
        {"HyperAttack", &M::MaidAnimation_HyperAttack, &M::MaidRandomAnimation_HyperAttack,
         &M::MaidAnimationSound_HyperAttack},
        {"HitBack", &M::MaidAnimation_HitBack, &M::MaidRandomAnimation_HitBack, &M::MaidAnimationSound_HitBack},
        {"TurnRight", &M::MaidAnimation_TurnRight, &M::MaidRandomAnimation_TurnRight,
         &M::MaidAnimationSound_TurnRight},
        {"TurnBehind", &M::MaidAnimation_TurnBehind, &M::MaidRandomAnimation_TurnBehind,
         &M::MaidAnimationSound_TurnBehind},
        {"TurnLeft", &M::MaidAnimation_TurnLeft, &M::MaidRandomAnimation_TurnLeft, &M::MaidAnimationSound_TurnLeft},
        {"Death", &M::MaidAnimation_Death, &M::MaidRandomAnimation_Death, &M::MaidAnimationSound_Death},
    }};
    return fields;
}

engine::Animator* MaidAnimation::Animator() const { return maid_ ? maid_->MaidAnimator.get() : nullptr; }

// Also needed when a list of names changes, because the automatic rebinding looks only at the
// animator.
void MaidAnimation::Bind(MaidSystem& maid) {
    maid_ = &maid;
    bound_ = maid.MaidAnimator.get();
    for (std::size_t k = 0; k < kCount; ++k) {
        const auto& names = maid.*CategoryFields()[k].names;
        Resolved& r = resolved_[k];
        // Both lists are sized to the names even without an animator, since Chosen checks its
        // index against that size.
        r.parameters.assign(names.size(), -1);
        r.states.assign(names.size(), -1);
        if (!bound_) continue;
        for (std::size_t i = 0; i < names.size(); ++i) {
            r.parameters[i] = bound_->parameterIndex(names[i]);
            r.states[i] = bound_->stateIndex(names[i]);
        }
    }
}

// With 3 resolved names, index 2 is returned as it is, while 3 or a negative index gives -1 and
// the callers do nothing.
int MaidAnimation::Chosen(C k) const {
    const std::int32_t index = maid_->*CategoryFields()[At(k)].index;
    const auto& r = resolved_[At(k)];
    return index >= 0 && static_cast<std::size_t>(index) < r.parameters.size() ? index : -1;
}

void MaidAnimation::Set(C k, bool value) {
    engine::Animator* a = Animator();
    if (!a) return;
    // Indices belong to one animator, so they are resolved again before use when the maid has got
    // another.
    if (a != bound_) Bind(*maid_);
    const int i = Chosen(k);
    if (i >= 0) a->setBoolAt(resolved_[At(k)].parameters[static_cast<std::size_t>(i)], value);
}

void MaidAnimation::Show(C k) {
    // Comes first because it may rebind; the state index read below then belongs to the current
    // animator.
    On(k);
    engine::Animator* a = Animator();
    const int i = a ? Chosen(k) : -1;
    if (i >= 0) a->crossFadeToState(resolved_[At(k)].states[static_cast<std::size_t>(i)], kFade[At(k)]);
}

void MaidAnimation::Restart(C k) {
    engine::Animator* a = Animator();
    const int i = a ? Chosen(k) : -1;
    if (i < 0) return;
    // Goes by name, so the stored state index is not used here.
    const std::string& name = (maid_->*CategoryFields()[At(k)].names)[static_cast<std::size_t>(i)];
    a->playFromStart(name);
}

void MaidAnimation::ResetValues() {
    if (!maid_) return;
    for (std::size_t k = 0; k < kCount; ++k) {
        const Fields& f = CategoryFields()[k];
        // The index is drawn even without an animator. The bools are cleared for the whole
        // category, because the previous choice has just been lost.
        maid_->*f.index = engine::Random::rangeInt(0, static_cast<int>((maid_->*f.names).size()));
        engine::Animator* a = Animator();
        if (!a) continue;
        // Happens at most once per call: after it the animator is the bound one for the remaining
        // categories.
        if (a != bound_) Bind(*maid_);
        for (int parameter : resolved_[k].parameters) a->setBoolAt(parameter, false);
    }
}

void MaidAnimation::AllOff() {
    if (engine::Animator* a = Animator()) a->setAllBoolsFalse();
}

bool MaidAnimation::CurrentEnded() const {
    const engine::Animator* a = Animator();
    // A time of exactly 1.0 does not count as ended, and neither does 1.2 during a fade. Without
    // an animator the answer is false, so a caller waiting for the end goes on waiting.
    return a && a->currentNormalisedTime() > 1.0f && !a->isInTransition();
}

float MaidAnimation::CurrentNormalisedTime() const {
    const engine::Animator* a = Animator();
    return a ? a->currentNormalisedTime() : 0.0f;
}

const std::vector<engine::Handle<engine::AudioSource>>& MaidAnimation::Voices(C k) const {
    return maid_->*CategoryFields()[At(k)].sounds;
}

} // namespace game
