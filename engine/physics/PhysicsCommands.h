#pragma once

namespace engine {

class Console;

// Console commands of the physics facility:
//   physics draw on|off   collider wireframes for the renderer; answers the new state
//   physics stats         {"bodies", "colliders", "triggers", "contacts", "triggerPairs", "steps"}
//   raycast X Y Z DX DY DZ [MAXDIST]   {"object": path, "point", "normal", "distance"} or null
void registerPhysicsCommands(Console& console);

} // namespace engine
