#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Re-applies a streamed renderer's baked lightmap assignment (index and scale-offset, written when
// the level is baked) whenever it appears: on start, enable and disable. Index -1 leaves the
// renderer alone. The engine has no terrains: IsTerrain is reported once and ignored.
class MemoryLightmapConnection : public engine::Behaviour {
    MM_COMPONENT(MemoryLightmapConnection, engine::Behaviour)

public:
    engine::Handle<engine::MeshRenderer> MyRenderer; // own if not set
    engine::Vec4 RendererLightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    bool IsTerrain = false;
    engine::Handle<engine::GameObject> MyTerrain;
    engine::Vec4 TerrainLightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    int LightmapIndexBackup = -1;

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void apply();
    bool warnedTerrain_ = false;
};

} // namespace game
