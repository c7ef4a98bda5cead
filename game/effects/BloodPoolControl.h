#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A pool of blood spreading over the floor (a decal drawn with the "Pool" surface program): it
// grows ever more slowly, its depth flattens, and once it has almost stopped it fades out and
// its object is destroyed. The material's "_MeshScale", "_Depth1", "_Depth2" and "_Fade" follow
// the fields; the renderer's own copy of the material is changed, so other pools keep theirs.
class BloodPoolControl : public engine::Behaviour {
    MM_COMPONENT(BloodPoolControl, engine::Behaviour)

public:
    engine::Handle<engine::MeshRenderer> rend; // own if not set
    float size = 0.0f;                        // from "_MeshScale" at start
    float spreadRate = 4.0f;                  // size per second
    float spreadDecay = 0.1f;                 // per second
    bool fadeAndDestory = true;
    float fadeSpeed = 0.0025f;                // per second
    float fadeAmount = 0.0f;                  // from "_Fade" at start; 1 = gone
    float depth1 = 0.0f, depth2 = 0.0f;       // from "_Depth1", "_Depth2" at start
    float DepthFXAmount = 1.0f;               // share of the full depth still shown
    float DepthFXFadeRate = 0.01f;            // per second

    void start() override;
    void update() override;
};

} // namespace game
