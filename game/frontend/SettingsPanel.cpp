/*
 * Moves values between the stored settings and the widgets of the two settings panels. Showing
 * reads storage into the widgets and saving does the reverse, while a reset writes storage first
 * and then shows it. Missing widgets are tolerated.
 */
#include "game/frontend/SettingsPanel.h"

#include "game/core/GameDataManager.h"

namespace game::settings_panel {

namespace {
// The order must match the order arrays in showSoundLevels() and saveSoundLevels(), which pair key
// and slider by index.
constexpr const char* kSoundKeys[] = {"Game Sound", "Music Sound", "Footsteps Sound", "Breath Sound"};
}

void setSlider(const SliderRef& slider, float value) {
    if (engine::Slider* s = slider.get()) s->setValue(value);
}

float sliderValue(const SliderRef& slider) {
    const engine::Slider* s = slider.get();
    return s ? s->value() : 0.0f;
}

void showLayout(const LayoutPreview& preview, bool swapped) {
    engine::setActiveIfAlive(preview.moveRight, swapped);
    engine::setActiveIfAlive(preview.lookLeft, swapped);
    engine::setActiveIfAlive(preview.lookRight, !swapped);
    engine::setActiveIfAlive(preview.moveLeft, !swapped);
}

bool layoutSwapped(const LayoutPreview& preview) {
    // One object out of its default state is enough: with both left previews active and both right
    // ones off, the lookRight test already makes this true.
    return engine::activeSelfIfAlive(preview.moveRight) || !engine::activeSelfIfAlive(preview.lookRight) ||
           !engine::activeSelfIfAlive(preview.moveLeft) || engine::activeSelfIfAlive(preview.lookLeft);
}

void showSoundLevels(const SoundSliders& sliders) {
    const SliderRef* order[] = {&sliders.game, &sliders.music, &sliders.footsteps, &sliders.breath};
    for (int i = 0; i < 4; ++i) setSlider(*order[i], GameDataManager::GetFloat(kSoundKeys[i]));
}

void saveSoundLevels(const SoundSliders& sliders) {
    const SliderRef* order[] = {&sliders.game, &sliders.music, &sliders.footsteps, &sliders.breath};
    for (int i = 0; i < 4; ++i) GameDataManager::SetFloat(kSoundKeys[i], sliderValue(*order[i]));
}

void resetSoundLevels(const SoundSliders& sliders) {
    // Keys first, because showSoundLevels() fills the sliders from them.
    for (const char* key : kSoundKeys) GameDataManager::SetFloat(key, 1.0f);
    showSoundLevels(sliders);
}

} // namespace game::settings_panel
