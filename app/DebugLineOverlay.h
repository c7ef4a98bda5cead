#pragma once

#include "engine/render/Renderer2D.h"

// Draws the debug lines over the 3D view, projected through the main camera, as thin lines in
// the current 2D pass (pixels of that pass): the collider wireframes of `physics draw on` and
// the navigation mesh's polygon edges of `nav draw on` (where the eye sees them).
void drawDebugLineOverlays(engine::Renderer2D& renderer, float passWidth, float passHeight);
