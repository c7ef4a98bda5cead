/*
 * Colour and brightness are drawn independently on each update: the colour is applied as drawn,
 * while the brightness goes through the moving average. start() empties the queue and its sum
 * together, since the average is right only while they agree.
 */
#include "game/effects/LightFlickerEffectStandalone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/effects/FlickerSmoothing.h"

namespace game {

MM_REGISTER_TYPE(LightFlickerEffectStandalone)
void LightFlickerEffectStandalone::reflect(engine::TypeBuilder<LightFlickerEffectStandalone>& t) {
    using L = LightFlickerEffectStandalone;
    t.field("light", &L::light)
        .field("minIntensity", &L::minIntensity)
        .field("maxIntensity", &L::maxIntensity)
        .field("smoothing", &L::smoothing)
        .field("MyLightMaterial", &L::MyLightMaterial)
        .field("Colors", &L::Colors)
        .field("lastSum", &L::lastSum);
}

void LightFlickerEffectStandalone::start() {
    smoothQueue.clear();
    lastSum = 0.0f;
    if (!light) light = gameObject().getComponent<engine::Light>();
    if (engine::Light* l = light.get()) {
        // Slot 0 is reserved for the light's own colour, so an empty list still gets one entry and
        // the lamp then flickers in brightness alone.
        if (Colors.empty()) Colors.push_back(l->Color);
        else Colors[0] = l->Color;
    }
}

void LightFlickerEffectStandalone::update() {
    engine::Light* l = light.get();
    if (!l) return;
    if (!Colors.empty()) {
        // The index relies on rangeInt() leaving out its upper bound: three colours need 0 to 2.
        const engine::Color colour = Colors[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(Colors.size())))];
        l->Color = colour;
        if (engine::MeshRenderer* bulb = MyLightMaterial.get())
            if (auto material = bulb->material()) material->setColor("_EmissionColor", colour);
    }
    // Trimming first makes room for the new sample: with a smoothing of 5, at most 4 stay and the
    // fifth is added below.
    FlickerSmoothing::trim(smoothQueue, lastSum, smoothing, FlickerSmoothing::Keep::Window);
    l->Intensity = FlickerSmoothing::add(smoothQueue, lastSum, engine::Random::range(minIntensity, maxIntensity));
}

} // namespace game
