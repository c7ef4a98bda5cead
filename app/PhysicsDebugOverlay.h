#pragma once

#include "engine/render/Renderer2D.h"

// Draws the collider wireframes of `physics draw on` over the 3D view, projected through the
// main camera, as thin lines in the current 2D pass (pixels of that pass).
void drawPhysicsDebugOverlay(engine::Renderer2D& renderer, float passWidth, float passHeight);
