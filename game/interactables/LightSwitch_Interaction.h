#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A wall switch for a group of lights. Every light starts off; each tap (PlayerActionActivate,
// set by the action panel) switches the group. The flame and bulb meshes are shown or hidden
// once at start, by ON, and keep that state.
class LightSwitch_Interaction : public engine::Behaviour {
    MM_COMPONENT(LightSwitch_Interaction, engine::Behaviour)

public:
    std::vector<engine::Handle<engine::Light>> lights;
    bool ON = false; // at start: whether the flame meshes show; afterwards the switch state
    float maxDistance = 2.0f;           // not read
    std::string materialON, materialOFF; // not applied
    std::vector<engine::Handle<engine::MeshRenderer>> flameRenderer;
    bool responding = false;
    engine::Vec3 originRotation{0.0f}, openRotation{0.0f}; // not read
    float r = 0.0f;      // grows by 5 per second, reset on each toggle
    bool oning = false;  // current state of the lights
    bool PlayerActionActivate = false;

    void start() override;
    void update() override;
};

} // namespace game
