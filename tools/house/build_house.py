#!/usr/bin/env python3
"""Builds the cursed house as data: content/prefabs/House.json and content/materials/house-*.json.

Usage:
    python3 tools/house/build_house.py              write the prefab and materials into content/
    python3 tools/house/build_house.py --stats      also print object, mesh, light and material counts
    python3 tools/house/build_house.py --check      write nothing; exit 1 if the files on disk differ
    python3 tools/house/build_house.py --content-dir DIR   use another content folder

The output is deterministic: the same script always writes the same bytes, so a diff of
House.json shows exactly what a change to the builder did.

The builder itself is the package builder/ beside this script: one module per kind of part
(walls, doors, windows, lamps...), per kind of furniture (builder/furniture/) and per room
(builder/rooms/); builder/__init__.py holds the conventions of the house.
"""

import argparse
import os
import sys

from builder.assembly import build
from builder.materials import MATERIALS
from builder.output import dumps, stats
from builder.streaming import split_dressing


def scene_paths(content):
    """Object paths the Game scene names (its references into the house stay in the house)."""
    try:
        with open(os.path.join(content, "scenes", "Game.json"), encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return []
    import json
    out = []

    def scan(o):
        if isinstance(o, dict):
            for v in o.values():
                scan(v)
        elif isinstance(o, list):
            for v in o:
                scan(v)
        elif isinstance(o, str) and o.startswith("House/"):
            out.append(o)

    scan(json.loads(text))
    return out


def main(argv):
    ap = argparse.ArgumentParser(description="Write the house prefab and its materials.")
    default_content = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
    ap.add_argument("--content-dir", default=default_content, help="content folder (default: the repository's)")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    ap.add_argument("--stats", action="store_true", help="print counts")
    args = ap.parse_args(argv)

    house = build()
    dressing = split_dressing(house, scene_paths(default_content))
    st = stats(house)
    if st["undefined_materials"]:
        print("error: materials used but not defined: %s" % ", ".join(st["undefined_materials"]), file=sys.stderr)
        return 2
    files = {os.path.join("prefabs", "House.json"): dumps(house.to_json())}
    for floor, part in dressing.items():
        if not part.children:
            continue
        files[os.path.join("prefabs", part.name.replace(" ", "") + ".json")] = dumps(part.to_json())
    for name, props in sorted(MATERIALS.items()):
        files[os.path.join("materials", name + ".json")] = dumps(props)

    content = os.path.abspath(args.content_dir)
    if not os.path.isdir(content):
        print("error: content folder not found: %s" % content, file=sys.stderr)
        return 2
    # house-*.json materials this script no longer writes (renamed or dropped ones)
    mat_dir = os.path.join(content, "materials")
    leftovers = sorted(f for f in (os.listdir(mat_dir) if os.path.isdir(mat_dir) else [])
                       if f.startswith("house-") and f.endswith(".json") and f[:-5] not in MATERIALS)
    if args.check:
        stale = [os.path.join("materials", f) + " (no longer written)" for f in leftovers]
        for rel, text in files.items():
            path = os.path.join(content, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        if stale:
            print("out of date: %s (run tools/house/build_house.py)" % ", ".join(stale), file=sys.stderr)
            return 1
    else:
        for f in leftovers:
            os.remove(os.path.join(mat_dir, f))
        for rel, text in files.items():
            path = os.path.join(content, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(tmp, path)
    if args.stats:
        for k, v in st.items():
            print("%s: %s" % (k, v))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
