#pragma once

namespace engine {

// Which GL flavour a context speaks. Shaders differ only in their #version line.
enum class GraphicsApi { GLES3, DesktopGL33 };

} // namespace engine
