"""Writes what a character is made of: the mesh file (JSON with Base64 arrays, the engine's
MeshAsset format), bone clips, the controller and the prefab. Output is deterministic: the same
definitions give the same bytes."""

import base64
import json
import os
import struct

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def _b64(fmt, values):
    return base64.b64encode(b"".join(struct.pack("<" + fmt, *v) for v in values)).decode("ascii")


def write_json(relative, data, compact=False):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        if compact:
            f.write(json.dumps(data, separators=(",", ":"), ensure_ascii=False))
        else:
            f.write(json.dumps(data, indent=1, ensure_ascii=False))
        f.write("\n")
    return path


def mesh_json(name, built, skeleton):
    n = len(built["positions"])
    wide = n > 65535
    r = lambda v: tuple(round(x, 5) for x in v)
    data = {
        "format": "marrowmere-mesh",
        "version": 1,
        "name": name,
        "vertexCount": n,
        "positions": _b64("3f", [r(p) for p in built["positions"]]),
        "normals": _b64("3f", [r(p) for p in built["normals"]]),
        "uvs": _b64("2f", [r(p) for p in built["uvs"]]),
        "colors": _b64("4B", built["colors"]),
        "indexType": "u32" if wide else "u16",
        "indices": base64.b64encode(struct.pack("<%d%s" % (len(built["indices"]), "I" if wide else "H"),
                                                *built["indices"])).decode("ascii"),
        "submeshes": [{"name": m, "material": m, "first": first, "count": count}
                      for m, first, count in built["submeshes"]],
    }
    if skeleton is not None:
        data["skin"] = {
            "bones": [{"name": b.name, "parent": b.parent, "inverseBind": skeleton.inverse_bind(b.name)}
                      for b in skeleton.bones],
            "joints": _b64("4B", built["joints"]),
            "weights": _b64("4B", built["weights"]),
        }
    return data


def write_mesh(name, built, skeleton):
    return write_json(os.path.join("content", "meshes", name + ".mesh.json"), mesh_json(name, built, skeleton))


def write_clip(clip):
    return write_json(os.path.join("content", "animations", clip["name"] + ".json"), clip, compact=True)


def write_controller(controller):
    return write_json(os.path.join("content", "controllers", controller["name"] + ".json"), controller)


def write_prefab(name, prefab):
    return write_json(os.path.join("content", "prefabs", name + ".json"), prefab)


def write_material(name, material):
    return write_json(os.path.join("content", "materials", name + ".json"), material)


def bone_objects(skeleton, root_bone):
    """The bone hierarchy as prefab objects: bind positions, no rotation."""
    def node(name):
        local = skeleton.local_position(name)
        o = {"name": name}
        if any(abs(c) > 1e-9 for c in local):
            o["position"] = [round(c, 5) for c in local]
        kids = skeleton.children(name)
        if kids:
            o["children"] = [node(k) for k in kids]
        return o
    return node(root_bone)
