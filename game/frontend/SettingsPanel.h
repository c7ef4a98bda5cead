#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace game::settings_panel {

// What the menu's settings panel and the in-game pause panel share: the controls panel (look
// sensitivity and the joystick layout preview) and the sound panel (four levels), read from and
// written to the stored settings.

using ObjectRef = engine::Handle<engine::GameObject>;
using SliderRef = engine::Handle<engine::Slider>;

// The four preview objects of the controls panel: which side each joystick sits on.
struct LayoutPreview {
    const ObjectRef& moveRight;
    const ObjectRef& lookRight;
    const ObjectRef& moveLeft;
    const ObjectRef& lookLeft;
};

struct SoundSliders {
    const SliderRef& game;
    const SliderRef& music;
    const SliderRef& footsteps;
    const SliderRef& breath;
};

void setSlider(const SliderRef& slider, float value);
// 0 for a missing slider.
float sliderValue(const SliderRef& slider);

// Swapped: move on the right, look on the left.
void showLayout(const LayoutPreview& preview, bool swapped);
// Only the exact default preview (move left, look right) is unswapped; anything else, even both
// on one side, counts as swapped.
bool layoutSwapped(const LayoutPreview& preview);

// The sliders from "Game Sound", "Music Sound", "Footsteps Sound", "Breath Sound".
void showSoundLevels(const SoundSliders& sliders);
// The four keys from the sliders.
void saveSoundLevels(const SoundSliders& sliders);
// The four keys back to 1.0, then the sliders from them.
void resetSoundLevels(const SoundSliders& sliders);

} // namespace game::settings_panel
