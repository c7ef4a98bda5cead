/*
 * Puts the saved lightmap index and scale-offset back on a mesh renderer. All three lifecycle
 * callbacks run the same step, which may be repeated with the same result; only the terrain branch
 * remembers something, namely that it has warned.
 */
#include "game/world/MemoryLightmapConnection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

MM_REGISTER_TYPE(MemoryLightmapConnection)
void MemoryLightmapConnection::reflect(engine::TypeBuilder<MemoryLightmapConnection>& t) {
    using M = MemoryLightmapConnection;
    t.field("MyRenderer", &M::MyRenderer)
        .field("RendererLightmapTilingOffset", &M::RendererLightmapTilingOffset)
        .field("IsTerrain", &M::IsTerrain)
        .field("MyTerrain", &M::MyTerrain)
        .field("TerrainLightmapTilingOffset", &M::TerrainLightmapTilingOffset)
        .field("LightmapIndexBackup", &M::LightmapIndexBackup);
}

void MemoryLightmapConnection::start() { apply(); }
void MemoryLightmapConnection::onEnable() { apply(); }
void MemoryLightmapConnection::onDisable() { apply(); }

void MemoryLightmapConnection::apply() {
    if (IsTerrain) {
        if (!warnedTerrain_)
            engine::Log::warning("MemoryLightmapConnection on '" + gameObject().path() +
                                 "': there are no terrains; the lightmap setting is ignored");
        warnedTerrain_ = true;
        return;
    }
    // An empty handle is filled from this object's own components; a search that finds nothing is
    // repeated on the next call.
    if (!MyRenderer) MyRenderer = gameObject().getComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = MyRenderer.get();
    // Index 0 is a real assignment, so only negative values skip the write.
    if (!renderer || LightmapIndexBackup < 0) return;
    renderer->LightmapIndex = LightmapIndexBackup;
    renderer->LightmapScaleOffset = RendererLightmapTilingOffset;
}

} // namespace game
