"""A character's bones: names, parents and bind positions. Bind rotations are all identity, so a
clip's rotation of a bone is its rotation away from the bind pose, and a bone's inverse bind
matrix is the translation back from its bind position."""


class Bone:
    def __init__(self, name, parent, position):
        self.name = name
        self.parent = parent  # index of an earlier bone, or -1
        self.position = position  # world bind position, metres


class Skeleton:
    def __init__(self):
        self.bones = []
        self.index = {}

    def add(self, name, parent, position):
        """Adds a bone at a world bind position below `parent` (a bone name, or None for a root)."""
        assert name not in self.index, name
        p = -1 if parent is None else self.index[parent]
        self.index[name] = len(self.bones)
        self.bones.append(Bone(name, p, tuple(float(c) for c in position)))
        return name

    def __getitem__(self, name):
        return self.bones[self.index[name]]

    def local_position(self, name):
        b = self[name]
        if b.parent < 0:
            return b.position
        p = self.bones[b.parent].position
        return tuple(b.position[i] - p[i] for i in range(3))

    def path(self, name):
        """The bone's object path below the character root ("Hips/Spine/Chest")."""
        parts = []
        i = self.index[name]
        while i >= 0:
            parts.append(self.bones[i].name)
            i = self.bones[i].parent
        return "/".join(reversed(parts))

    def children(self, name):
        i = self.index[name]
        return [b.name for b in self.bones if b.parent == i]

    def inverse_bind(self, name):
        """Column-major 4x4: the translation from the bone's bind position to its origin."""
        x, y, z = self[name].position
        return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
