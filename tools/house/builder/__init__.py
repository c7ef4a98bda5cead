"""The cursed house as data, built by tools/house/build_house.py.

Conventions of the house (metres, left-handed, Y up, +Z forward):
- The house root sits at the origin; the front door is on the south wall (z = 0), the player
  starts in the hall looking north (+Z). Ground floor y = 0, upper floor y = 3, attic y = 6.
- Walls run on grid lines; each room owns a 0.07 m skin on its side of every line, so the two
  faces of a wall can carry different wallpaper. Exterior lines also get a 0.2 m outer shell.
- Every door is "<name>/Door Pivot/Door Leaf": the pivot sits on the hinge edge, and turning it
  by +90 degrees about Y swings the leaf into room B of "Door A-B" (the front door into the
  Hall, the Starter/Normal Door into the Enemy Room, the Red Door into the Gate Room).
  Furniture doors come in pairs "Door Pivot Left" (opens with -90) and "Door Pivot Right"
  (+90); single furniture doors are hinged on the right and open with +90.
- Drawers are "Drawer N" (numbered over the whole house), children of their carcass, sliding
  along the carcass's local +Z by their depth minus a few centimetres.
- Interactables carry their behaviours: a Door_Interaction on every door pivot and drawer, a
  LightSwitch_Interaction on every "Light Switch <Room>" wired to that room's lamps (their lights
  start off; the switch turns them on), and a SpawnTargetConnection with a small trigger volume on
  every spawn target inside furniture. Targets in drawers are built under "All Object Spawn
  Targets" at their place in the drawer; at run time the trigger meets the drawer, which adopts
  the target and hides it while shut.
"""
