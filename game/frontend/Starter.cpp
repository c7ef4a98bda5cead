/*
 * Makes the image on its own object opaque on creation, then lowers its alpha each frame until the
 * object can be switched off.
 */
#include "game/frontend/Starter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(Starter)
void Starter::reflect(engine::TypeBuilder<Starter>& t) {
    t.field("MyImage", &Starter::MyImage).field("tempColor", &Starter::tempColor);
}

void Starter::awake() {
    MyImage = gameObject().getComponent<engine::UiImage>();
    engine::UiImage* image = MyImage.get();
    if (!image) return;
    tempColor = image->Color;
    tempColor.a = 1.0f;
    // Only alpha is changed; the image keeps its own tint.
    image->Color = tempColor;
}

void Starter::update() {
    engine::UiImage* image = MyImage.get();
    if (!image) return;
    tempColor = image->Color;
    // Unscaled time, so a time scale of 0 does not hold the fade: a frame of 0.02 s takes off
    // 0.01.
    tempColor.a -= 0.5f * engine::Time::unscaledDeltaTime();
    image->Color = tempColor;
    if (tempColor.a <= 0.0f) gameObject().setActive(false);
}

} // namespace game
