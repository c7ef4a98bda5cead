"""Object spawn targets: in plain sight, on surfaces, and inside drawers and cupboards."""

from . import state
from .geometry import vec


def spawn_world(p):
    """A spawn target in plain sight or on a surface: a child of All Object Spawn Targets."""
    state.COUNT.spawn += 1
    root = state.SPAWN_ROOT
    return root.child("Spawn Target %d" % state.COUNT.spawn, root.local(p), tag="Object Spawn Target")


def connect_spawn(target, trigger_size=0.04):
    """A trigger volume resting on the target's point, and the behaviour that ties the target at
    run time to the door or drawer the volume meets (or settles it where nothing is a door)."""
    # reaches a centimetre below the point, into the board or drawer bottom it rests on
    target.comp("BoxCollider", Size=vec([trigger_size] * 3), Center=vec([0, trigger_size / 2 - 0.01, 0]),
                IsTrigger=True)
    target.comp("SpawnTargetConnection", AllSpawnTargetsParent=state.SPAWN_ROOT.path())
    return target


def spawn_in(parent, local):
    """A spawn target inside a drawer: built under All Object Spawn Targets where it lies in the
    drawer; its trigger volume, wholly inside the drawer's box, meets only the drawer."""
    t = spawn_world(parent.world_point(local))
    return connect_spawn(t)
