/*
 * Couples animation and navigation in one callback: the animator's displacement becomes the
 * agent's velocity, and the agent's desired velocity gives the body its heading. Both an animator
 * and an agent are needed, otherwise nothing changes.
 */
#include "game/enemies/ArtificialIntelligenceSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(ArtificialIntelligenceSystem)
void ArtificialIntelligenceSystem::reflect(engine::TypeBuilder<ArtificialIntelligenceSystem>& t) {
    t.field("MyNavMeshAgent", &ArtificialIntelligenceSystem::MyNavMeshAgent)
        .field("MyAnimator", &ArtificialIntelligenceSystem::MyAnimator);
}

void ArtificialIntelligenceSystem::onAnimatorMove() {
    engine::Animator* animator = MyAnimator.get();
    if (!animator) animator = gameObject().getComponent<engine::Animator>();
    engine::NavMeshAgent* agent = MyNavMeshAgent.get();
    if (!animator || !agent) return;
    const engine::Vec3 displacement = animator->deltaPosition(); // taken over: not applied to the body
    const float dt = engine::Time::deltaTime();
    // Distance per frame becomes distance per second: 0.03 in 0.02 s is 1.5. With zero frame time
    // the division is skipped and no new velocity is set.
    if (dt > 0.0f) agent->setVelocity(displacement / dt);
    const engine::Vec3 desired = agent->desiredVelocity();
    const engine::Vec3 flat(desired.x, 0.0f, desired.z);
    // Without a horizontal direction there is no heading to look along, so the rotation is kept.
    // The second test covers a desired velocity that points straight up or down.
    if (glm::dot(desired, desired) >= 1e-10f && glm::dot(flat, flat) > 0.0f)
        transform().setRotation(engine::mathf::lookRotation(flat));
}

} // namespace game
