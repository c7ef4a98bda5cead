#pragma once

// The vector and rotation types every facility shares. Coordinates: left-handed, Y up,
// +Z forward, +X right; Euler angles in degrees applied Z, then X, then Y.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat; // glm's constructor order is (w, x, y, z)
using Mat4 = glm::mat4;

} // namespace engine
