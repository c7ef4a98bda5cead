#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

namespace game {

// The panel behind the subtitles: fades in while the subtitle label holds text and out while it
// is empty, at 3 opacity per second of real time (so also while the game is paused), towards 0.5.
class SubtitleBackground : public engine::Behaviour {
    MM_COMPONENT(SubtitleBackground, engine::Behaviour)

public:
    engine::Handle<engine::UiImage> MyImage;      // on the same object, found when created
    engine::Handle<engine::Label> SubtitleText;   // the subtitle's label

    void awake() override;
    void update() override;
};

} // namespace game
