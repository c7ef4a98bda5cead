#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Turns an ImageDraw into triangles: a quad, a cropped quad for horizontal and vertical fills,
// or a triangle fan for radial fills (the sector of the fill clipped to the rectangle), then
// rotated about the pivot. Pure CPU, shared by every renderer.
class ImageGeometry {
public:
    ImageGeometry() = delete;

    // Appends vertices (with `color` as given) and triangle indices (offset by the vertices
    // already present). Returns the number of triangles added; 0 for an empty rect or fill.
    static int build(const ImageDraw& draw, const Vec4& color, std::vector<Vertex2D>& vertices,
                     std::vector<std::uint16_t>& indices);

    // Corner count of the fan a radial fill produces (tests and batch sizing); at most 7.
    static constexpr int kMaxFanPoints = 7;
};

} // namespace engine
