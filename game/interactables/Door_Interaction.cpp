#include "game/interactables/Door_Interaction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace m = engine::mathf;

MM_REGISTER_TYPE(Door_Interaction)
void Door_Interaction::reflect(engine::TypeBuilder<Door_Interaction>& t) {
    t.field("DoorActive", &Door_Interaction::DoorActive)
        .field("doorMovementType", &Door_Interaction::doorMovementType)
        .field("open", &Door_Interaction::open)
        .field("locked", &Door_Interaction::locked)
        .field("maxDistance", &Door_Interaction::maxDistance)
        .field("rotateAngle", &Door_Interaction::rotateAngle)
        .field("speed", &Door_Interaction::speed)
        .field("rotateAxis", &Door_Interaction::rotateAxis)
        .field("startingPosition", &Door_Interaction::startingPosition)
        .field("endingPosition", &Door_Interaction::endingPosition)
        .field("keyToPress", &Door_Interaction::keyToPress)
        .field("HideObjectsInside", &Door_Interaction::HideObjectsInside)
        .field("MyHideObjectsInside", &Door_Interaction::MyHideObjectsInside)
        .field("originRotation", &Door_Interaction::originRotation)
        .field("openRotation", &Door_Interaction::openRotation)
        .field("r", &Door_Interaction::r)
        .field("OpenBackup", &Door_Interaction::OpenBackup)
        .field("opening", &Door_Interaction::opening)
        .field("PlayerActionActivate", &Door_Interaction::PlayerActionActivate)
        .field("MaidActionActivate", &Door_Interaction::MaidActionActivate);
}

void Door_Interaction::start() {
    PlayerActionActivate = false;
    originRotation = transform().rotation();
    openRotation = originRotation;
    engine::Vec3 angles = m::eulerAngles(originRotation); // each in 0..360
    angles[static_cast<int>(rotateAxis)] += rotateAngle;
    openRotation = m::euler(angles);
    r = 0.0f;
    OpenBackup = open; // at rest in its set state

    if (HideObjectsInside && MyHideObjectsInside.empty()) {
        for (engine::Transform* child : transform().children())
            if (child->gameObject().compareTag("Object Spawn Target")) MyHideObjectsInside.emplace_back(&child->gameObject());
    }
    // Contents follow the state the door rests in: a drawer that starts open shows what is in it.
    if (HideObjectsInside) showContents(open);
}

void Door_Interaction::update() {
    if ((PlayerActionActivate || MaidActionActivate) && !opening && !locked) {
        r = 0.0f;
        opening = true;
        PlayerActionActivate = false;
        MaidActionActivate = false; // the same request; left set it would toggle the door forever
        open = !open;
    }
    // A move runs until it arrives, even when `open` flips back to the state the door last rested
    // in (a tap reversing an enemy's push): the door turns round instead of freezing ajar.
    if (open != OpenBackup) moving_ = true;
    if (!moving_) return;

    r += engine::Time::deltaTime() * speed;
    const bool sliding = doorMovementType == doorType::SlidingDoor;
    if (sliding) moveSliding(open ? endingPosition : startingPosition);
    else moveRotating(open ? openRotation : originRotation);
}

void Door_Interaction::moveSliding(const engine::Vec3& target) {
    const bool closing = !open;
    const engine::Vec3 current = transform().localPosition();
    bool arrived = false;
    if (m::distance(current, target) > kSnapDistance) {
        transform().setLocalPosition(current + (target - current) * m::clamp01(r));
    } else {
        transform().setLocalPosition(target);
        arrived = true;
    }
    if (HideObjectsInside) showContents(!closing);
    if (arrived) arrive();
}

void Door_Interaction::moveRotating(const engine::Quat& target) {
    const bool closing = !open;
    const engine::Quat current = transform().rotation();
    bool arrived = false;
    if (m::angle(current, target) <= kSnapAngle) {
        transform().setRotation(target);
        arrived = true;
    } else {
        // Clamped so a long frame lands on the target instead of swinging past it.
        transform().setRotation(m::qslerp(current, target, r));
    }
    if (HideObjectsInside) showContents(!closing);
    if (arrived) arrive();
}

void Door_Interaction::showContents(bool shown) {
    for (auto& handle : MyHideObjectsInside)
        engine::setActiveIfAlive(handle, shown);
}

void Door_Interaction::arrive() {
    r = 0.0f;
    opening = false;
    OpenBackup = open;
    moving_ = false;
}

} // namespace game
