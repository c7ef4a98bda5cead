/*
 * Keeps a list of enabled settings components and finds the one that applies to a scene.
 * Components join the list in onEnable and leave it in onDisable or on destruction. Lookups walk
 * it from the newest entry back, and the fog calls act on whatever the active scene's lookup
 * finds.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// One list for all scenes, in the order of enabling. It is built on first use, so it exists
// whenever the first component registers.
std::vector<Handle<RenderSettings>>& enabledSettings() {
    static std::vector<Handle<RenderSettings>> list;
    return list;
}

} // namespace

MM_REGISTER_TYPE(RenderSettings)

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
    t.field("AmbientColor", &RenderSettings::AmbientColor)
        .field("Fog", &RenderSettings::Fog)
        .field("FogColor", &RenderSettings::FogColor)
        .field("FogMode", &RenderSettings::FogMode)
        .field("FogDensity", &RenderSettings::FogDensity)
        .field("FogStartDistance", &RenderSettings::FogStartDistance)
        .field("FogEndDistance", &RenderSettings::FogEndDistance)
        .field("HemisphereAmbient", &RenderSettings::HemisphereAmbient)
        .field("AmbientGroundColor", &RenderSettings::AmbientGroundColor)
        .field("Exposure", &RenderSettings::Exposure)
        .field("BloomStrength", &RenderSettings::BloomStrength)
        .field("BloomThreshold", &RenderSettings::BloomThreshold)
        .field("Vignette", &RenderSettings::Vignette)
        .field("Grain", &RenderSettings::Grain)
        .staticOp("FogOn", +[] { setFogEnabled(true); })
        .staticOp("FogOff", +[] { setFogEnabled(false); });
}

// Covers a component destroyed while still in the list; if it has already left, this removes
// nothing of its own.
RenderSettings::~RenderSettings() {
    unregister();
}

void RenderSettings::onEnable() {
    auto& list = enabledSettings();
    // A component already listed keeps its place, so a repeated call does not move it ahead of
    // others.
    if (std::find(list.begin(), list.end(), Handle<RenderSettings>(this)) == list.end()) list.emplace_back(this);
}

void RenderSettings::onDisable() {
    unregister();
}

void RenderSettings::unregister() {
    auto& list = enabledSettings();
    const Handle<RenderSettings> self(this);
    // Sweeps out handles whose object is gone along with this one.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<RenderSettings>& h) { return h == self || !h; }),
               list.end());
}

void RenderSettings::onValidate() {
    const std::string where = "RenderSettings on " + gameObject().path() + ": ";
    // The member FogMode hides the enum of the same name, hence the full qualification.
    if (FogMode != ::engine::FogMode::Linear && FogDensity < 0.0f)
        Log::warning(where + "FogDensity below 0 is drawn as 0");
    // Written as a negated "greater than", so that equal distances and NaN also give the warning.
    // The values are left as they are.
    if (FogMode == ::engine::FogMode::Linear && !(FogEndDistance > FogStartDistance))
        Log::warning(where + "FogEndDistance must lie beyond FogStartDistance");
    auto limit = [&](float& v, float lo, float hi, const char* name) {
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        Log::warning(where + name + " lies outside " + toInvariantString(lo) + ".." + toInvariantString(hi) + "; clamped");
        // An Exposure of 20 becomes 8. NaN has no place in an ordering for clamp to use, so
        // anything not finite, infinity included, takes the low end: 0.1 for Exposure.
        v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    };
    limit(Exposure, 0.1f, 8.0f, "Exposure");
    limit(BloomStrength, 0.0f, 2.0f, "BloomStrength");
    limit(BloomThreshold, 0.1f, 16.0f, "BloomThreshold");
    limit(Vignette, 0.0f, 1.0f, "Vignette");
    limit(Grain, 0.0f, 0.2f, "Grain");
}

RenderSettings* RenderSettings::current() {
    return forScene(SceneManager::activeScene());
}

RenderSettings* RenderSettings::forScene(const Scene* active) {
    const auto& list = enabledSettings();
    // Backwards, so the last one enabled wins. Dead handles, other scenes' settings and inactive
    // components are passed over.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (RenderSettings* s = it->get(); s && s->scene() == active && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool RenderSettings::fogEnabled() {
    const RenderSettings* s = current();
    return s && s->Fog;
}

bool RenderSettings::setFogEnabled(bool on) {
    RenderSettings* s = current();
    if (!s) return false;
    s->Fog = on;
    return true;
}

} // namespace engine
