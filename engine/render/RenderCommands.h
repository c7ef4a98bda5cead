#pragma once

namespace engine {

class Console;
class RenderModule;

// The renderer's console commands:
//   stats          -> ok {"drawCalls":..,"triangles":..,"objects":..,"culled":..,"lights":..,
//                         "lightsCulled":..,"renderScale":..,"cameras":..,"batches":..,"shadowMaps":..,
//                         "shadowDrawCalls":..,"postDrawCalls":..,"backend":".."}
//                     (the last rendered frame; drawCalls counts the shadow and post draws too)
//   fog on|off     -> switches the active scene's fog (error when it has no RenderSettings)
//   graphics [quality low|high] [bloom|vignette|grain|shadows on|off]
//                  -> ok {"quality":..,"bloom":..,"vignette":..,"grain":..,"shadows":..,"postPasses":..}
//   renderscale S  -> sets the 3D resolution scale (0.1..1) and answers the value in use
void registerRenderCommands(Console& console, RenderModule& module);

} // namespace engine
