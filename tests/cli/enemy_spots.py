#!/usr/bin/env python3
"""Prints where a player stands on each spot the house's ambushers come out at ("X Y Z" a line,
at eye height), read from the house prefab, so that scripts can walk them in turn."""
import json
import sys

house = json.load(open(sys.argv[1]))
spots = next(c for c in house["children"] if c["name"] == "Enemy Spots")
origin = spots.get("position", [0, 0, 0])
for group in spots["children"]:
    g = group.get("position", [0, 0, 0])
    for s in group["children"]:
        p = s.get("position", [0, 0, 0])
        x, y, z = (origin[i] + g[i] + p[i] for i in range(3))
        print("%.2f %.2f %.2f" % (x, y + 1.15, z))
