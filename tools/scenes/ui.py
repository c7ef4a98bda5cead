"""Small builders for interface objects in scene files (canvas units: 1920x1080 reference,
anchors and pivots with (0, 0) at the bottom-left, y up)."""

import json

WHITE = [1, 1, 1, 1]
BLOOD = [0.62, 0.05, 0.06, 1]
BONE = [0.86, 0.82, 0.74, 1]
ASH = [0.55, 0.52, 0.48, 1]
INK = [0.05, 0.04, 0.05, 1]


class Node:
    """One scene object; `path` is filled in as it is added under a parent."""

    def __init__(self, name, rect=None, components=None, children=None, active=True, tag=None, id=None):
        self.name = name
        self.rect = rect
        self.components = components or []
        self.children = []
        self.active = active
        self.tag = tag
        self.id = id
        self.path = name
        for c in children or []:
            self.add(c)

    def add(self, child):
        self.children.append(child)
        child._reparent(self.path)
        return child

    def _reparent(self, parent_path):
        self.path = parent_path + "/" + self.name
        for c in self.children:
            c._reparent(self.path)

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def to_json(self):
        o = {"name": self.name}
        if self.id:
            o["id"] = self.id
        if self.tag:
            o["tag"] = self.tag
        if not self.active:
            o["active"] = False
        for key in ("position", "rotation", "scale"):
            value = getattr(self, key, None)
            if value is not None and list(value) != ([1, 1, 1] if key == "scale" else [0, 0, 0]):
                o[key] = list(value)
        comps = []
        if self.rect is not None:
            comps.append(dict(type="RectTransform", **self.rect))
        comps.extend(self.components)
        if comps:
            o["components"] = comps
        if self.children:
            o["children"] = [c.to_json() for c in self.children]
        return o


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {
        "AnchorMin": list(anchor_min),
        "AnchorMax": list(anchor_max if anchor_max is not None else anchor_min),
        "Pivot": list(pivot),
        "AnchoredPosition": list(pos),
        "SizeDelta": list(size),
    }


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def mesh(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), rotation=None, tint=None):
    """A 3D object drawn with a procedural mesh and a material."""
    comp = {"type": "MeshRenderer", "Mesh": shape, "Material": material}
    if tint:
        comp["Tint"] = tint
    n = Node(name, None, [comp])
    n.position = pos
    n.scale = scale
    n.rotation = rotation
    return n


def image(color, sprite="white", **extra):
    return dict(type="Image", Color=color, Sprite=sprite, **extra)


def label(text, size=40, color=BONE, align="MiddleCenter", bold=False, **extra):
    return dict(type="Label", Text=text, FontSize=size, Color=color, Alignment=align, Bold=bold, **extra)


def event(target, component, method, argument=None):
    e = {"Target": target, "Component": component, "Method": method}
    if argument is not None:
        e["Argument"] = argument
    return e


def modal(dim=0.7, hide_behind=False):
    """A ModalPanel component: while its object is shown nothing behind it takes pointers, focus or
    the back key, and the screen behind is dimmed by `dim` (alpha of black) or not drawn."""
    return {"type": "ModalPanel", "Dim": [0, 0, 0, dim], "HideBehind": hide_behind}


def button(name, text, pos, size=(520, 96), events=(), anchor=(0.5, 0.5), font=40, active=True,
           color=(0.09, 0.07, 0.08, 0.92), back=False, text_color=BONE):
    comps = [image(list(color), "rounded"),
             {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.25, 0.95, 0.95, 1],
              "PressedColor": [0.7, 0.55, 0.55, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6],
              "OnClick": list(events)}]
    if back:
        comps.append({"type": "BackAction"})
    node = Node(name, rect(anchor, None, pos, size), comps, active=active)
    if text is not None:
        node.add(Node("Text", stretch(8), [label(text, font, text_color)]))
    return node


def slider(name, pos, size=(620, 44), events=(), anchor=(0.5, 0.5), value=1.0):
    s = Node(name, rect(anchor, None, pos, size), [])
    s.add(Node("Background", stretch(), [image([0.16, 0.13, 0.13, 1], "rounded")]))
    area = s.add(Node("Fill Area", rect((0, 0), (1, 1), (0, 0), (-20, -12))))
    area.add(Node("Fill", rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), [image(BLOOD, "rounded")]))
    handle_area = s.add(Node("Handle Area", rect((0, 0), (1, 1), (0, 0), (-40, 0))))
    handle_area.add(Node("Handle", rect((0, 0.5), (0, 0.5), (0, 0), (44, 44)), [image(BONE, "circle")]))
    s.components.append({"type": "Slider", "MinValue": 0, "MaxValue": 1, "Value": value,
                         "FillRect": s.path + "/Fill Area/Fill",
                         "HandleRect": s.path + "/Handle Area/Handle",
                         "OnValueChanged": list(events)})
    return s


def fix_slider_paths(root):
    """Slider references are written with the slider's own path, which is only known once the
    node sits in the tree; call after building."""
    for n in root.walk():
        for c in n.components:
            if c.get("type") == "Slider":
                c["FillRect"] = n.path + "/Fill Area/Fill"
                c["HandleRect"] = n.path + "/Handle Area/Handle"


def write_scene(path, name, roots):
    scene = {"name": name, "objects": [r.to_json() for r in roots]}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
