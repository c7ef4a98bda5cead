/*
 * Refers to the type record of each listed component so that the linker has a reason to bring in
 * the code behind it. A linker takes an object file out of a static library only when something
 * already linked needs a symbol from it, so a type that is known just by name in scene data would
 * otherwise be dropped without an error.
 */
#include "game/core/EngineTypes.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActivationSwitch.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/WorldLabel.h"

namespace game {

// The references do their work at link time, and the body leaves no state behind when it runs. If
// this code is itself in a static library, something linked must refer to this function, or the
// list is dropped too.
void keepEngineTypes() {
    // The order of the entries has no effect, as the loop discards each pointer. A component newly
    // used by scene files needs an entry here and an include that declares it; AudioListener shows
    // that the header need not carry the type's name.
    for (const engine::TypeInfo* type : {
             &engine::ClipPlayer::staticType(),
             &engine::TimelinePlayer::staticType(),
             &engine::AudioSource::staticType(),
             &engine::AudioListener::staticType(),
             &engine::ActivationSwitch::staticType(),
             &engine::NavMeshAgent::staticType(),
             &engine::NavMeshModifier::staticType(),
             &engine::NavMeshSurface::staticType(),
             &engine::BoxCollider::staticType(),
             &engine::CapsuleCollider::staticType(),
             &engine::MeshCollider::staticType(),
             &engine::Rigidbody::staticType(),
             &engine::SphereCollider::staticType(),
             &engine::Camera::staticType(),
             &engine::Light::staticType(),
             &engine::MeshRenderer::staticType(),
             &engine::RenderSettings::staticType(),
             &engine::BackAction::staticType(),
             &engine::Button::staticType(),
             &engine::Canvas::staticType(),
             &engine::FloatingJoystick::staticType(),
             &engine::InputReceiver::staticType(),
             &engine::Label::staticType(),
             &engine::RawImage::staticType(),
             &engine::RectTransform::staticType(),
             &engine::Slider::staticType(),
             &engine::Toggle::staticType(),
             &engine::TouchField::staticType(),
             &engine::UiImage::staticType(),
             &engine::WorldLabel::staticType(),
         })
        (void)type;
}

} // namespace game
