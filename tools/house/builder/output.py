"""The prefab's JSON text and the counts --stats prints."""

import json

from .materials import MATERIALS


def dumps(obj):
    return json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def stats(house):
    nodes = list(house.walk())
    meshes = sum(1 for n in nodes for c in n.components if c["type"] == "MeshRenderer")
    lights = sum(1 for n in nodes for c in n.components if c["type"] == "Light")
    lights_on = sum(1 for n in nodes for c in n.components if c["type"] == "Light" and n.active)
    colliders = sum(1 for n in nodes for c in n.components if c["type"] == "BoxCollider")
    used = sorted({c["Material"] for n in nodes for c in n.components if c["type"] == "MeshRenderer"})
    spawns = sum(1 for n in nodes if n.tag == "Object Spawn Target")
    drawers = sum(1 for n in nodes if n.name.startswith("Drawer "))
    return {"objects": len(nodes), "meshes": meshes, "lights": lights, "lights_on": lights_on,
            "box_colliders": colliders, "materials": len(used), "spawn_targets": spawns, "drawers": drawers,
            "unused_materials": sorted(set(MATERIALS) - set(used)), "undefined_materials": sorted(set(used) - set(MATERIALS))}
