"""What makes the house feel alive between the scares: lamps that flicker (always, in two
corridors; or when the maid comes near, everywhere else), the fire's wandering light, candle
flames, and random creaks, knocks and wind. Kept apart from the rooms: add_ambience() walks the
finished house and dresses what is there."""

# The corridors whose lit sconces flicker all the time (a failing wire).
FLICKER_ROOMS = ("Corridor West", "Corridor East Up")
FLICKER_TINT = [1.0, 0.62, 0.32, 1]


def fire_light(parent, local, color, rng):
    """A fire's light: the wandering light sits one unit above its anchor (see FireLightDouble)."""
    anchor = parent.child("Fire Light", [local[0], local[1] - 1.0, local[2]])
    light = anchor.child("Flame Light", [0, 1, 0])
    light.comp("Light", Type="Point", Color=color, Intensity=1.0, Range=rng)
    light.comp("FireLightDouble")
    return anchor


def _walk(node):
    yield node
    for c in node.children:
        yield from _walk(c)


def _has(node, type_name):
    return any(c["type"] == type_name for c in node.components)


def _lamp_lights(house):
    """(lamp node, its "Light" child) of every lamp of the house."""
    for n in _walk(house):
        if n.name.startswith("Lamp ") and n.parent is not None and n.parent.name == "Lamps":
            for c in n.children:
                if c.name == "Light" and _has(c, "Light"):
                    yield n, c


def _room_of(node):
    n = node
    while n.parent is not None and n.parent.parent is not None:
        if n.parent.name == "Lamps":
            return n.parent.parent.name
        n = n.parent
    return None


def flicker_lamps(house):
    for lamp, light in _lamp_lights(house):
        bulb = next((c for c in lamp.children if c.name == "Bulb"), None)
        if _room_of(lamp) in FLICKER_ROOMS and light.active:
            light.comp("LightFlickerEffectStandalone", minIntensity=0.1, maxIntensity=1.1, smoothing=4,
                       Colors=[[1, 1, 1, 1], FLICKER_TINT, FLICKER_TINT],
                       MyLightMaterial=bulb.path() if bulb else None)
        else:
            # Steady, until the maid is within 6 units: then it stutters, harder the closer she is.
            light.comp("LightFlickerEffect", EnemySensor=True, EnemyTag="Maid", EnemyDistanceAlarm=6.0,
                       minIntensity=0.0, maxIntensity=1.2)


def flicker_candles(house):
    for n in _walk(house):
        if n.name == "Light" and n.parent is not None and n.parent.name.startswith("Candle") and _has(n, "Light"):
            n.comp("LightFlickerEffectStandalone", minIntensity=0.35, maxIntensity=0.65, smoothing=8,
                   Colors=[[1, 1, 1, 1]])


# (floor, name, world position, clips, pause range in s): heard from a few rooms away, never on cue.
RANDOM_SOUNDS = [
    ("Ground Floor", "Creaks Hall", [8.2, 2.4, 3.5], ["house_creak"], 10, 30),
    ("Ground Floor", "Knocks Kitchen", [13.5, 1.5, 12.0], ["distant_knock"], 25, 60),
    ("Ground Floor", "Wind Living Room", [1.0, 1.8, 2.5], ["wind_gust"], 15, 40),
    ("Upper Floor", "Creaks Corridor", [3.0, 1.2, 6.7], ["house_creak", "house_creak", "distant_knock"], 12, 35),
    ("Upper Floor", "Knocks Nursery", [13.0, 1.5, 3.0], ["distant_knock"], 30, 70),
    ("Attic", "Wind Attic", [9.0, 1.5, 10.5], ["wind_gust"], 12, 30),
]


def random_sounds(floors):
    for level, name, world, clips, lo, hi in RANDOM_SOUNDS:
        # The floor groups sit at (0, storey height, 0): x and z are world, y above that floor.
        n = floors[level].child(name, [world[0], world[1], world[2]])
        n.comp("AudioSource", SpatialBlend=1.0, MinDistance=2.0, MaxDistance=18.0, Volume=0.7, Group="Effects")
        n.comp("RandomSoundSystem", MyAudio=n.path(), MySounds=clips, TimerMin=float(lo), TimerMax=float(hi))


def add_ambience(house, floors):
    flicker_lamps(house)
    flicker_candles(house)
    random_sounds(floors)
