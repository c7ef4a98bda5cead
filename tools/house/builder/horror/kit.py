"""What the horror events' builders share: the container they go in, the areas that hold them
back, trigger volumes, sounds and lights, and the clips they write (content/animations)."""

from ..geometry import vec

# Every clip the events' props play, by name: written by build_house.py with the prefab.
CLIPS = {}
# Every event, in the order the areas are built: (event name, area path, event path), paths
# below the house prefab's root. (The Game scene finds the areas in the prefab itself.)
EVENTS = []


def r3(v):
    return round(float(v), 3)


def clip(name, length, curves, loop=False):
    """Registers an animation clip: curves are (path, property, [(time, value), ...])."""
    CLIPS[name] = {"name": name, "length": r3(length), "loop": loop,
                   "curves": [{"path": p, "property": prop, "keys": [[r3(t), r3(v)] for t, v in keys]}
                              for p, prop, keys in curves]}
    return name


def trigger(node, size, center=(0, 0, 0)):
    node.comp("BoxCollider", Size=vec(size), Center=vec(center), IsTrigger=True)
    return node


def sound(parent, name, clip_name, volume=0.9, loop=False, on_awake=False, active=True, max_distance=14.0,
          spatial=1.0, pos=(0, 0, 0)):
    """A sound object; with on_awake it plays whenever it is activated (the events switch these)."""
    n = parent.child(name, pos, active=active)
    fields = {"Clip": clip_name} if clip_name else {}
    n.comp("AudioSource", **fields, Group="Effects", Volume=volume, Loop=loop, PlayOnAwake=on_awake,
           SpatialBlend=spatial, MinDistance=1.0, MaxDistance=max_distance)
    return n


def light(parent, name, pos, color, intensity, rng, active=True, flicker=None):
    n = parent.child(name, pos, active=active)
    n.comp("Light", Type="Point", Color=color, Intensity=intensity, Range=rng)
    if flicker:
        lo, hi = flicker
        n.comp("LightFlickerEffectStandalone", minIntensity=lo, maxIntensity=hi, smoothing=6, Colors=[[1, 1, 1, 1]])
    return n


def figure(parent, name, mesh, material, pos=(0, 0, 0), rot=None, scale=None, active=True):
    """A generated figure (content/meshes) drawn as a prop."""
    n = parent.child(name, pos, rot=rot, scale=scale, active=active)
    n.comp("MeshRenderer", Mesh=mesh, Material=material)
    return n


def container(house):
    """"Horror Actions": the group that holds every event and area; the maid and the spells switch
    it off while their effect lasts. It sits at the world origin, so its children's positions are
    world positions."""
    return house.group("Horror Actions", [0, 0, 0])


def area(holder, name, world_lo, world_hi, event):
    """The area that arms `event` (inactive until the scheduler draws it): a trigger box between
    two world corners. Each box is the open floor the player crosses in its room, clear of the
    furniture: every static collider a waiting volume overlaps costs the physics step a trigger
    pair, frame after frame, for the rest of the night."""
    centre = [(world_lo[i] + world_hi[i]) / 2 for i in range(3)]
    size = [world_hi[i] - world_lo[i] for i in range(3)]
    n = holder.child(name + " Area", centre, active=False)
    trigger(n, size)
    n.comp("HorrorActionArea", HorrorAction=event.path())
    EVENTS.append((name, n.path(), event.path()))
    return n
