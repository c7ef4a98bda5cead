#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

// The root-motion coupling: an enemy's agent advances by the displacement of its current
// animation, and the body turns toward where the agent wants to go. Sits on the object of the
// animation state machine (the animator hands its root displacement to that object's
// components, and then does not move the body itself).
class ArtificialIntelligenceSystem : public engine::Behaviour {
    MM_COMPONENT(ArtificialIntelligenceSystem, engine::Behaviour)

public:
    engine::Handle<engine::NavMeshAgent> MyNavMeshAgent;
    engine::Handle<engine::Animator> MyAnimator; // unset: the animator of this object

    void onAnimatorMove() override;
};

} // namespace game
