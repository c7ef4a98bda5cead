#pragma once

namespace engine {

// Tells the animation facility about the renderer's properties, so clips can drive them:
//   "light.intensity", "light.range", "light.spotAngle", "light.color.r" / ".g" / ".b"
//       on the target object's Light;
//   "material.<name>" (a float such as "material._Fade") and "material.<name>.r" / ".g" / ".b" /
//       ".a" (a colour channel such as "material._EmissionColor.r") on the target's MeshRenderer,
//       through its own material copy so that other renderers keep theirs.
// Idempotent; the render module calls it when it starts.
void registerRenderAnimatedProperties();

} // namespace engine
