"""The house's materials, one file each: content/materials/<name>.json."""

MATERIALS = {
    # The procedural textures carry their own colours; "Color" tints them (dust, age, paint).
    "house-wallpaper": {"Color": [0.86, 0.86, 0.8, 1], "Texture": "wallpaper", "Smoothness": 0.05,
                        "Tiling": [1.7, 1.7]},
    "house-wallpaper-red": {"Color": [0.82, 0.76, 0.74, 1], "Texture": "wallpaper-stripes", "Smoothness": 0.05,
                            "Tiling": [1.5, 1.5]},
    "house-paint-blue": {"Color": [0.55, 0.64, 0.8, 1], "Texture": "plaster", "Smoothness": 0.05, "TextureSeed": 2},
    "house-plaster": {"Color": [0.8, 0.78, 0.74, 1], "Texture": "plaster", "Smoothness": 0.02},
    "house-plaster-dark": {"Color": [0.46, 0.44, 0.43, 1], "Texture": "plaster", "Smoothness": 0.02, "TextureSeed": 5},
    "house-floor": {"Color": [0.82, 0.78, 0.74, 1], "Texture": "wood-planks", "Smoothness": 0.25},
    "house-wood-dark": {"Color": [1.0, 0.94, 0.9, 1], "Texture": "wood-dark", "Smoothness": 0.3,
                        "Tiling": [2.0, 2.0]},
    "house-wood-raw": {"Color": [0.72, 0.7, 0.66, 1], "Texture": "wood-planks", "Smoothness": 0.05, "TextureSeed": 3},
    # Old tiles gone grey: a bathroom of new white ones stood out as the one bright room of the
    # house, and the lantern burnt them white up close.
    "house-tiles": {"Color": [0.64, 0.64, 0.61, 1], "Texture": "tiles", "Smoothness": 0.5, "Tiling": [1.4, 1.4]},
    "house-carpet": {"Color": [0.85, 0.82, 0.82, 1], "Texture": "carpet", "Smoothness": 0.0, "Tiling": [1.5, 1.5]},
    "house-fabric": {"Color": [0.78, 0.32, 0.3, 1], "Texture": "fabric", "Smoothness": 0.05, "Tiling": [2.0, 2.0]},
    "house-linen": {"Color": [1.0, 0.98, 0.94, 1], "Texture": "fabric", "Smoothness": 0.05, "TextureSeed": 1},
    "house-stone": {"Color": [0.85, 0.84, 0.82, 1], "Texture": "stone", "Smoothness": 0.1},
    "house-brick": {"Color": [0.8, 0.78, 0.76, 1], "Texture": "brick", "Smoothness": 0.05},
    "house-metal": {"Color": [0.62, 0.62, 0.64, 1], "Texture": "metal", "Smoothness": 0.6},
    # Worn paint: a soft sheen, not a mirror that throws the lantern back as a white disc.
    "house-red-door": {"Color": [0.46, 0.05, 0.045, 1], "Texture": "paper", "Smoothness": 0.1, "TextureSeed": 4},
    # The moon shines through the glass (it casts no shadow); the panes themselves hold a little
    # of the night sky's blue.
    "house-glass": {"Color": [0.04, 0.05, 0.07, 1], "Texture": "white", "Smoothness": 0.95,
                    "EmissionColor": [0.05, 0.07, 0.12, 1], "CastShadows": False},
    # Standing water: see-through and glossy, the tub's bottom showing through a grey-green tint.
    # Dense enough to read as water over the pale tub rather than as a haze.
    "house-water": {"Color": [0.16, 0.24, 0.22, 0.66], "Texture": "white", "Smoothness": 0.92, "Transparent": True},
    # Yellowed enamel: kept below white so a tub lit by the lantern at arm's length keeps its shape.
    "house-porcelain": {"Color": [0.68, 0.67, 0.62, 1], "Texture": "white", "Smoothness": 0.7},
    "house-paper": {"Color": [0.92, 0.9, 0.84, 1], "Texture": "paper", "Smoothness": 0.05},
    "house-shade": {"Color": [1.0, 0.94, 0.82, 1], "Texture": "fabric", "Smoothness": 0.05, "TextureSeed": 2},
    # Bulbs and flames glow past white (and bloom) while their light shines; a bulb whose lamp is
    # off shows "house-bulb-dark" (LightGlow swaps them).
    "house-bulb": {"Color": [1.0, 0.86, 0.62, 1], "Texture": "white", "EmissionColor": [1.0, 0.72, 0.4, 1],
                   "EmissionStrength": 5.0, "Unlit": True},
    "house-bulb-dark": {"Color": [0.42, 0.4, 0.36, 1], "Texture": "white", "Smoothness": 0.85},
    "house-flame": {"Color": [1.0, 0.62, 0.22, 1], "Texture": "white", "EmissionColor": [1.0, 0.55, 0.15, 1],
                    "EmissionStrength": 3.5, "Unlit": True},
    "house-ember": {"Color": [0.9, 0.32, 0.08, 1], "Texture": "white", "EmissionColor": [0.9, 0.3, 0.05, 1],
                    "EmissionStrength": 1.6, "Unlit": True},
    "house-wax": {"Color": [0.86, 0.83, 0.74, 1], "Texture": "white", "Smoothness": 0.2},
}

# The horror events' own (tools/house/builder/horror).
from .horror.materials import HORROR_MATERIALS  # noqa: E402

MATERIALS.update(HORROR_MATERIALS)

from .blood_stains import BLOOD_MATERIALS  # noqa: E402

MATERIALS.update(BLOOD_MATERIALS)
