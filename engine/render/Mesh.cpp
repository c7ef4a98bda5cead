/*
 * Validates and completes mesh arrays that other code fills directly. recalculateNormals() does
 * not raise the version, so it belongs before markChanged(), which also demands one normal per
 * position.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

bool Mesh::markChanged() {
    // Raised even when the checks below fail, so the change shows to whoever compares versions.
    ++version_;
    bounds_ = {};
    for (const Vec3& p : positions) bounds_.add(p);
    const std::size_t n = positions.size();
    std::string problem;
    if (normals.size() != n) problem = "has " + std::to_string(normals.size()) + " normals for " +
                                       std::to_string(n) + " positions";
    else if (uvs.size() != n) problem = "has " + std::to_string(uvs.size()) + " uvs for " +
                                        std::to_string(n) + " positions";
    else if (!colors.empty() && colors.size() != n) problem = "has " + std::to_string(colors.size()) +
                                                          " colours for " + std::to_string(n) + " positions";
    else if (indices.size() % 3 != 0) problem = "has an index count that is not a multiple of 3";
    else {
        // Reached only when the array sizes agree. If both scans find something, the message about
        // the position replaces the one about the index.
        for (std::uint32_t i : indices)
            if (i >= n) {
                problem = "has an index past its last vertex";
                break;
            }
        for (const Vec3& p : positions)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                problem = "has a position that is not a finite number";
                break;
            }
    }
    valid_ = problem.empty();
    if (!valid_) Log::warning("Mesh '" + name_ + "' " + problem + "; it is not drawn");
    return valid_;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more.
        // Legs of 2 and 3 at a right angle add a vector of length 6.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices without triangles, or whose faces cancel out, would divide by zero; they point
        // up instead.
        n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace engine
