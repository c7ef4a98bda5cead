#pragma once

namespace engine {

// Links the render components that only scene files name (no engine code calls them), so that
// they register themselves in every program that draws meshes or runs the render module.
void linkRenderComponents();

} // namespace engine
