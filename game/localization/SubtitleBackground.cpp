/*
 * Fades one image: awake finds it on the same object, and each update tests whether the label's
 * text is empty and moves the image's alpha up or down by a step sized by the frame's duration.
 */
#include "game/localization/SubtitleBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(SubtitleBackground)
void SubtitleBackground::reflect(engine::TypeBuilder<SubtitleBackground>& t) {
    t.field("MyImage", &SubtitleBackground::MyImage).field("SubtitleText", &SubtitleBackground::SubtitleText);
}

void SubtitleBackground::awake() { MyImage = gameObject().getComponent<engine::UiImage>(); }

void SubtitleBackground::update() {
    engine::UiImage* image = MyImage.get();
    const engine::Label* label = SubtitleText.get();
    if (!image || !label) return;
    // At 60 frames a second a step is 0.05, so a full fade takes about ten frames.
    const float step = 3.0f * engine::Time::unscaledDeltaTime();
    // Not clamped: a step may end a little past 0.5 or below 0.
    if (!label->text().empty()) {
        if (image->Color.a < 0.5f) image->Color.a += step;
    } else if (image->Color.a > 0.0f) {
        image->Color.a -= step;
    }
}

} // namespace game
