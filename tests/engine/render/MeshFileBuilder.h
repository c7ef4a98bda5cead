#pragma once

#include "engine/core/Json.h"
#include "engine/core/Types.h"
#include "engine/platform/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writes mesh files (the MeshAsset format) from arrays, so tests can make good and broken ones.
namespace engine::test {

struct MeshFileBuilder {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint16_t> indices;
    struct Bone {
        std::string name;
        int parent;
        Vec3 bindPosition;
    };
    std::vector<Bone> bones;
    std::vector<std::array<std::uint8_t, 4>> joints, weights;

    template <class T> static std::string pack(const std::vector<T>& v) {
        std::vector<std::uint8_t> bytes(v.size() * sizeof(T));
        if (!v.empty()) std::memcpy(bytes.data(), v.data(), bytes.size());
        return Base64::encode(bytes);
    }

    // A quad facing -Z (toward a camera looking +Z), from (x0, y0) to (x1, y1) at z, with one bone.
    void quad(float x0, float y0, float x1, float y1, float z, std::uint8_t bone) {
        const auto base = static_cast<std::uint16_t>(positions.size());
        for (Vec3 p : {Vec3(x0, y0, z), Vec3(x1, y0, z), Vec3(x1, y1, z), Vec3(x0, y1, z)}) {
            positions.push_back(p);
            normals.emplace_back(0, 0, -1);
            uvs.emplace_back(0, 0);
            joints.push_back({bone, 0, 0, 0});
            weights.push_back({255, 0, 0, 0});
        }
        // Clockwise seen from -Z: cross(b - a, c - a) points to -Z.
        for (int i : {0, 2, 1, 0, 3, 2}) indices.push_back(std::uint16_t(base + i));
    }

    Json json() const {
        Json j = {{"format", "marrowmere-mesh"}, {"version", 1}, {"name", "Test"},
                  {"vertexCount", positions.size()}, {"positions", pack(positions)}, {"normals", pack(normals)},
                  {"uvs", pack(uvs)}, {"indexType", "u16"}, {"indices", pack(indices)}};
        if (!bones.empty()) {
            Json list = Json::array();
            for (const Bone& b : bones) {
                Json m = Json::array({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -b.bindPosition.x, -b.bindPosition.y,
                                      -b.bindPosition.z, 1});
                list.push_back({{"name", b.name}, {"parent", b.parent}, {"inverseBind", m}});
            }
            j["skin"] = {{"bones", list}, {"joints", pack(joints)}, {"weights", pack(weights)}};
        }
        return j;
    }
    std::string text() const { return json().dump(); }
};

} // namespace engine::test
