#!/usr/bin/env python3
"""Writes the generated characters: for each, its mesh (content/meshes), clips (content/animations),
controller (content/controllers), materials and prefab (content/prefabs). Deterministic.
Run from the repository root: python3 tools/characters/build_characters.py

A character is a module with NAME, MATERIALS, controller(), prefab(skeleton, bone_objects) and a
body module giving skeleton(), figure(skeleton) and MATERIALS (the submesh order); the clips module
gives all_clips(). Adding a figure is one more entry in CHARACTERS."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import maid  # noqa: E402
import maid_body  # noqa: E402
import maid_clips  # noqa: E402
import writer  # noqa: E402

CHARACTERS = [(maid, maid_body, maid_clips)]


def build(character, body, clips):
    skeleton = body.skeleton()
    built = body.figure(skeleton).build(skeleton, body.MATERIALS)
    writer.write_mesh(character.NAME, built, skeleton)
    for clip in clips.all_clips():
        writer.write_clip(clip.to_json(skeleton))
    writer.write_controller(character.controller())
    for name, material in character.MATERIALS.items():
        writer.write_material(name, material)
    writer.write_prefab(character.NAME, character.prefab(skeleton, writer.bone_objects))
    tris = len(built["indices"]) // 3
    print("%s: %d bones, %d vertices, %d triangles" % (character.NAME, len(skeleton.bones),
                                                       len(built["positions"]), tris))


def main():
    for entry in CHARACTERS:
        build(*entry)


if __name__ == "__main__":
    main()
