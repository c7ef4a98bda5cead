#!/usr/bin/env python3
"""Writes the horror events' figures (tools/characters/horror_figures.py) as prop meshes:
content/meshes/<Name>.mesh.json, one material each, painted with vertex colours, no skin.
Deterministic. Run from the repository root: python3 tools/characters/build_horror_figures.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import horror_figures  # noqa: E402
import writer  # noqa: E402
from skeleton import Skeleton  # noqa: E402


def main():
    # A prop has no bones; the builder's weights all go to one placeholder that is not written.
    rig = Skeleton()
    rig.add("Root", None, (0, 0, 0))
    for name, (make, material) in horror_figures.FIGURES.items():
        built = make().build(rig, [material])
        writer.write_mesh(name, built, None)
        print("%s: %d vertices, %d triangles" % (name, len(built["positions"]), len(built["indices"]) // 3))


if __name__ == "__main__":
    main()
