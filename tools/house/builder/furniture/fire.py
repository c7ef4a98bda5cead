"""A fire in a hearth: a bed of embers, tongues of flame, sparks and a little smoke (particle
systems on the fire's node), lit by the fire's wandering light (ambience.fire_light)."""

from ..geometry import part


def _particles(node, name, local, **fields):
    n = node.child(name, local)
    n.comp("ParticleSystem", **fields)
    return n


def hearth_fire(node, centre, width, depth):
    """Embers and flames over `width` x `depth` metres around `centre` (the node's local space)."""
    x, y, z = centre
    # Glowing coals in a low heap rather than one slab.
    for i, (dx, dz, s) in enumerate([(-0.18, 0.02, 0.16), (0.0, -0.03, 0.2), (0.17, 0.03, 0.15), (0.08, 0.07, 0.12),
                                     (-0.08, -0.06, 0.13)]):
        part(node, "Coal %d" % (i + 1), [x + dx * width / 0.6, y + 0.02, z + dz], [s, 0.05, s * 0.8], "house-ember",
             mesh="sphere")
    box = [width * 0.8, 0.04, depth * 0.6]
    _particles(node, "Flames", [x, y + 0.04, z], Capacity=64, Rate=34, LifetimeMin=0.5, LifetimeMax=0.95,
               Shape="Box", ShapeSize=box, Direction=[0, 1, 0], Spread=10, SpeedMin=0.2, SpeedMax=0.4,
               Gravity=[0, 0.8, 0], Drag=1.2, SizeStart=0.32, SizeEnd=0.06, SizeJitter=0.35,
               ColorStart=[1.0, 0.78, 0.4, 0.95], ColorMid=[1.0, 0.46, 0.12, 0.75], ColorEnd=[0.6, 0.12, 0.03, 0.0],
               Intensity=3.5, Spin=20, Blend="Additive", Texture="flame")
    _particles(node, "Sparks", [x, y + 0.08, z], Capacity=24, Rate=5, LifetimeMin=0.6, LifetimeMax=1.4,
               Shape="Box", ShapeSize=box, Direction=[0, 1, 0], Spread=25, SpeedMin=0.4, SpeedMax=0.9,
               Gravity=[0, 0.25, 0], Drag=0.6, SizeStart=0.025, SizeEnd=0.01,
               ColorStart=[1.0, 0.8, 0.45, 1.0], ColorMid=[1.0, 0.5, 0.15, 0.9], ColorEnd=[0.8, 0.2, 0.05, 0.0],
               Intensity=5.0, Blend="Additive", Texture="spark")
    _particles(node, "Smoke", [x, y + 0.35, z], Capacity=16, Rate=3, LifetimeMin=1.8, LifetimeMax=2.6,
               Shape="Box", ShapeSize=[width * 0.5, 0.05, depth * 0.4], Direction=[0, 1, 0], Spread=8,
               SpeedMin=0.15, SpeedMax=0.25, Drag=0.3, SizeStart=0.25, SizeEnd=0.6,
               ColorStart=[0.12, 0.11, 0.1, 0.0], ColorMid=[0.14, 0.13, 0.12, 0.28], ColorEnd=[0.1, 0.1, 0.1, 0.0],
               Spin=15, Blend="Alpha", Texture="smoke")
