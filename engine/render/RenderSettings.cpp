#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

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
        .staticOp("FogOn", +[] { setFogEnabled(true); })
        .staticOp("FogOff", +[] { setFogEnabled(false); });
}

RenderSettings::~RenderSettings() {
    unregister();
}

void RenderSettings::onEnable() {
    auto& list = enabledSettings();
    if (std::find(list.begin(), list.end(), Handle<RenderSettings>(this)) == list.end()) list.emplace_back(this);
}

void RenderSettings::onDisable() {
    unregister();
}

void RenderSettings::unregister() {
    auto& list = enabledSettings();
    const Handle<RenderSettings> self(this);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<RenderSettings>& h) { return h == self || !h; }),
               list.end());
}

void RenderSettings::onValidate() {
    const std::string where = "RenderSettings on " + gameObject().path() + ": ";
    if (FogMode != ::engine::FogMode::Linear && FogDensity < 0.0f)
        Log::warning(where + "FogDensity below 0 is drawn as 0");
    if (FogMode == ::engine::FogMode::Linear && !(FogEndDistance > FogStartDistance))
        Log::warning(where + "FogEndDistance must lie beyond FogStartDistance");
}

RenderSettings* RenderSettings::current() {
    return forScene(SceneManager::activeScene());
}

RenderSettings* RenderSettings::forScene(const Scene* active) {
    const auto& list = enabledSettings();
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
