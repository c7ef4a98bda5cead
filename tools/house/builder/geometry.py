"""The scene-object tree (Node) and the primitives built on it: parts, world boxes, blockers."""

import math



def r4(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


def vec(v):
    return [r4(c) for c in v]


class Node:
    """One scene object. `origin` is its world position while every ancestor is a pure
    translation (rooms, groups); the world-space builders below rely on it."""

    def __init__(self, name, pos=(0, 0, 0), rot=None, scale=None, tag=None, active=True, origin=None):
        self.name = name
        self.pos = list(pos)
        self.rot = list(rot) if rot else None
        self.scale = list(scale) if scale is not None else None
        self.tag = tag
        self.active = active
        self.components = []
        self.children = []
        self.origin = origin
        self.parent = None

    def child(self, name, pos=(0, 0, 0), rot=None, scale=None, tag=None, active=True):
        origin = None
        if self.origin is not None and not rot:
            origin = [self.origin[i] + pos[i] for i in range(3)]
        n = Node(name, pos, rot, scale, tag, active, origin)
        n.parent = self
        self.children.append(n)
        return n

    def group(self, name, world=(0, 0, 0), tag=None, active=True):
        """A translation-only child placed at a world position."""
        assert self.origin is not None, name
        return self.child(name, [world[i] - self.origin[i] for i in range(3)], tag=tag, active=active)

    def local(self, world):
        return [world[i] - self.origin[i] for i in range(3)]

    def path(self):
        """The reference path inside the prefab: from below the root, names joined by "/"."""
        names = []
        n = self
        while n.parent is not None:
            names.append(n.name)
            n = n.parent
        return "/".join(reversed(names))

    def world_point(self, local):
        """World position of a point in this node's space; the chain may only turn about Y."""
        p = list(local)
        n = self
        while n is not None:
            if n.scale is not None:
                p = [p[i] * n.scale[i] for i in range(3)]
            if n.rot:
                assert abs(n.rot[0]) < 1e-9 and abs(n.rot[2]) < 1e-9, n.name
                p = world_of([0, 0, 0], p, n.rot[1])
            p = [p[i] + n.pos[i] for i in range(3)]
            n = n.parent
        return p

    def comp(self, type_name, **fields):
        c = {"type": type_name}
        c.update(fields)
        self.components.append(c)
        return self

    def to_json(self):
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if not self.active:
            out["active"] = False
        if any(abs(c) > 1e-9 for c in self.pos):
            out["position"] = vec(self.pos)
        if self.rot and any(abs(c) > 1e-9 for c in self.rot):
            out["rotation"] = vec(self.rot)
        if self.scale is not None:
            out["scale"] = vec(self.scale)
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def renderer(mat, mesh="box", tint=None, world_uv=False, uv=None, visible=True, steps=None):
    fields = {"Mesh": mesh, "Material": mat}
    if steps is not None:
        fields["Steps"] = steps
    if tint is not None:
        fields["Tint"] = vec(tint)
    if uv is not None:
        fields["TextureScale"] = vec(uv)
    if world_uv:
        fields["WorldUV"] = True
    elif mesh == "box":
        # Grain, wallpaper and tiles at their true size on a box of any shape, moving with it.
        fields["ObjectUV"] = True
    if not visible:
        fields["Visible"] = False
    return fields


def part(parent, name, center, size, mat, mesh="box", collider=False, rot=None, tint=None,
         world_uv=False, uv=None, visible=True, tag=None, trigger=False):
    """A scaled primitive in the parent's local space, with an optional unit box collider."""
    n = parent.child(name, center, rot=rot, scale=size, tag=tag)
    if mat is not None:
        n.comp("MeshRenderer", **renderer(mat, mesh, tint, world_uv, uv, visible))
    if collider:
        col = {"Size": [1, 1, 1]}
        if trigger:
            col["IsTrigger"] = True
        n.comp("BoxCollider", **col)
    return n


def wbox(parent, name, lo, hi, mat, collider=True, world_uv=True, tint=None, uv=None):
    """A static box between two world corners, under a translation-only parent."""
    size = [hi[i] - lo[i] for i in range(3)]
    if min(size) <= 1e-4:
        return None
    center = parent.local([(lo[i] + hi[i]) / 2 for i in range(3)])
    return part(parent, name, center, size, mat, collider=collider, world_uv=world_uv, tint=tint, uv=uv)


def blocker(parent, name, center, size, rot=None):
    """An invisible solid volume (railings, banisters)."""
    n = parent.child(name, center, rot=rot)
    n.comp("BoxCollider", Size=vec(size))
    return n


def world_of(node_chain_origin, local, yaw):
    """World position of a point in a yawed furniture frame whose origin is known."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, y, z = local
    return [node_chain_origin[0] + x * c + z * s, node_chain_origin[1] + y, node_chain_origin[2] - x * s + z * c]
