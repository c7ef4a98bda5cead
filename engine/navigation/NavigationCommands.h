#pragma once

namespace engine {

class Console;

// Console commands of the navigation facility:
//   nav                          {"available", "polygons", "vertices", "triangles", "bakeMs", "cacheHit"}
//                                (and "problem" when the scene asked for a mesh and got none)
//   nav path X Y Z X Y Z         {"status", "corners": [[x, y, z], ...], "length"}
//   nav nearest X Y Z [RADIUS]   the nearest mesh point within RADIUS (default 2) as [x, y, z], or null
//   nav draw on|off              polygon edges over the view in the window; answers the new state
void registerNavigationCommands(Console& console);

} // namespace engine
