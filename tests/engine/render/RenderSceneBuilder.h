/*
 * Builds the usual test objects in one call: each helper creates an object, places it, adds one
 * component and returns that component, which the scene's object owns. Angles are in degrees, and
 * with zero angles a camera looks along +Z.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <string>

// Small helpers that put renderers, cameras and lights into a test scene.
namespace engine::test {

// Mesh and Material are given by name and written after the component is added, so the renderer
// has to resolve them later. The default is a white-scaled unit box, one unit along each axis.
inline MeshRenderer* addRenderer(Scene& scene, const std::string& name, const Vec3& position,
                                 const std::string& material = "default", const Vec3& scale = Vec3(1.0f),
                                 const std::string& mesh = "box") {
    GameObject* o = scene.createObject(name);
    o->transform().setPosition(position);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->Mesh = mesh;
    r->Material = material;
    return r;
}

inline Camera* addCamera(Scene& scene, const Vec3& position, const Vec3& euler = Vec3(0.0f),
                         const std::string& name = "Camera") {
    GameObject* o = scene.createObject(name);
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    return o->addComponent<Camera>();
}

inline Light* addLight(Scene& scene, LightType type, const Vec3& position, float range = 10.0f,
                       const Vec3& euler = Vec3(0.0f), const std::string& name = "Light") {
    GameObject* o = scene.createObject(name);
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    auto* l = o->addComponent<Light>();
    l->Type = type;
    l->Range = range;
    return l;
}

} // namespace engine::test
