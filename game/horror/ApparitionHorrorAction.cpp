/*
 * Supplies the parts its derived events share: the rest position their shake is centred on, and
 * the staged ending they run from their own updates. The shaken object has to be settled in awake
 * before onEnable reads its position.
 */
#include "game/horror/ApparitionHorrorAction.h"

#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(ApparitionHorrorAction)
void ApparitionHorrorAction::reflect(engine::TypeBuilder<ApparitionHorrorAction>& t) {
    using A = ApparitionHorrorAction;
    t.field("ScreamAudioSource", &A::ScreamAudioSource)
        .field("EndEffect", &A::EndEffect)
        .field("HeadMesh", &A::HeadMesh)
        .field("HeadNeck", &A::HeadNeck)
        .field("MyParent", &A::MyParent)
        .field("camTransform", &A::camTransform)
        .field("originalPos", &A::originalPos)
        .field("shakeDuration", &A::shakeDuration)
        .field("shakeAmount", &A::shakeAmount)
        .field("decreaseFactor", &A::decreaseFactor);
}

void ApparitionHorrorAction::awake() {
    if (!camTransform) camTransform = &gameObject();
}

void ApparitionHorrorAction::onEnable() {
    if (engine::GameObject* shaken = camTransform.get()) originalPos = shaken->transform().localPosition();
}

void ApparitionHorrorAction::Close() {
    // The stages aren't exclusive: at count 9.2 the first two both run, and a long frame that
    // jumps from 8.9 to 9.5 runs all three, in this order.
    if (Timer >= kRelease) {
        horror::CameraRelease();
        engine::setActiveIfAlive(EndEffect.get(), true);
    }
    if (Timer >= kHeadGone) horror::DestroyIfAlive(HeadMesh.get());
    if (Timer >= kRootGone) horror::DestroyIfAlive(MyParent.get());
}

} // namespace game
