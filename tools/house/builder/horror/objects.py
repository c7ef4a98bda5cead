"""The possessed things of the ground floor: the Ouija board on the dining table, the television
in the living room and the telephone in the hall."""

from ..furniture.placement import free
from ..furniture.seating import table
from ..geometry import part
from ..lights import candle
from ..plan import ROOM
from .kit import area, clip, light, sound, trigger
from .ouija_layout import BOARD_D, BOARD_W, spelled

WOOD = "house-wood-dark"


def _props(room_name):
    r = ROOM[room_name]
    return r.node.group("Horror Props", [r.cx, r.y0, r.cz])


# --- the Ouija board ----------------------------------------------------------------------------

TABLE_TOP = 0.76


def ouija(holder):
    props = _props("Dining Room")
    # On the dining table's south half, to be read from the chairs on its west side.
    b = props.child("Ouija Board", props.local([13.35, TABLE_TOP, 2.55]), rot=[0, 90, 0])
    part(b, "Board", [0, 0.006, 0], [BOARD_W, 0.012, BOARD_D], WOOD, tint=[0.85, 0.65, 0.45, 1])
    # The picture once over the board's top (a box would tile it by the metre), its top row on
    # the far side.
    part(b, "Picture", [0, 0.0125, 0], [BOARD_W, 1, BOARD_D], "house-horror-ouija", mesh="plane")
    part(b, "Rim", [0, 0.004, 0], [BOARD_W + 0.016, 0.008, BOARD_D + 0.016], WOOD, tint=[0.5, 0.35, 0.25, 1])
    pointer = b.child("Planchette", [0, 0.014, -0.02])
    part(pointer, "Heart", [0, 0.006, 0], [0.07, 0.012, 0.09], WOOD, mesh="cylinder", tint=[0.75, 0.6, 0.45, 1])
    part(pointer, "Tip", [0, 0.006, 0.05], [0.045, 0.012, 0.04], WOOD, mesh="wedge", rot=[0, 180, 0],
         tint=[0.75, 0.6, 0.45, 1])
    part(pointer, "Lens", [0, 0.013, 0.005], [0.028, 0.004, 0.028], "house-glass", mesh="cylinder",
         tint=[1.4, 1.4, 1.5, 1])
    for i, (x, z) in enumerate(((-0.31, 0.2), (0.31, 0.2), (0.31, -0.2))):
        candle(b, "Candle %d" % (i + 1), [x, 0.0, z], lit=True, light=False, height=0.1 + 0.03 * i,
               tint=[0.2, 0.18, 0.2, 1])
    glow = light(b, "Cold Light", [0, 0.25, 0], [0.55, 0.7, 1.0, 1], 0.0, 2.5, active=False)
    # The pointer spells its message, letter by letter, and leaves for GOODBYE.
    xs, zs, t, k = [(0.0, 0.0)], [(0.0, -0.02)], 0.0, 0
    for x, z, hold in spelled():
        t += 0.55
        xs.append((t, x))
        zs.append((t, z))
        t += hold
        xs.append((t, x))
        zs.append((t, z))
        k += 1
    b.comp("ClipPlayer", Clips=[clip("OuijaSpell", t, [
        ("Planchette", "localPosition.x", xs), ("Planchette", "localPosition.z", zs),
        ("Planchette", "localEulerAngles.y", [(0, 0), (t * 0.3, 14), (t * 0.6, -10), (t, 0)]),
        ("Cold Light", "active", [(0, 1)]),
        ("Cold Light", "light.intensity", [(0, 0), (1.0, 1.1), (t - 0.5, 0.9), (t, 0)]),
    ])], PlayAutomatically=False)
    assert glow
    sounds = b.child("Sounds", [0, 0.1, 0])
    whisper = sound(sounds, "Whisper", "horror/ouija_event", volume=0.9)
    scrape = sound(sounds, "Scrape", "horror/ouija_scrape", volume=0.8)
    event = holder.child("Ouija Board", [13.0, 1.1, 2.4], active=False)
    trigger(event, [2.4, 1.8, 2.4])
    event.comp("OuijaBoardHorrorAction", MyAnimation=b.path(), HeadNeck=pointer.path(),
               EventAudioSource=whisper.path(), FlechaAudioSource=scrape.path())
    # The aisle between the sideboard and the table's west chairs, down from the door.
    area(holder, "Ouija Board", (11.2, 0.3, 0.4), (12.3, 2.3, 5.6), event)


# --- the television -----------------------------------------------------------------------------

def television(holder):
    props = _props("Living Room")
    # Against the east wall, south of the door from the hall, facing the room.
    tv = props.child("Television", props.local([5.62, 0.0, 1.3]), rot=[0, 270, 0])
    tv.comp("BoxCollider", Size=[0.8, 1.05, 0.55], Center=[0, 0.525, 0])
    part(tv, "Stand", [0, 0.2, 0], [0.8, 0.4, 0.5], WOOD)
    cab = tv.child("Set", [0, 0.4, 0])
    part(cab, "Cabinet", [0, 0.3, -0.02], [0.72, 0.6, 0.5], WOOD, tint=[0.6, 0.45, 0.35, 1])
    part(cab, "Bezel", [-0.06, 0.31, 0.232], [0.52, 0.44, 0.02], "house-metal", tint=[0.3, 0.3, 0.3, 1])
    part(cab, "Screen", [-0.06, 0.31, 0.243], [0.44, 0.34, 0.01], "house-glass", tint=[1.1, 1.15, 1.2, 1])
    for i, y in enumerate((0.42, 0.3)):
        part(cab, "Knob %d" % (i + 1), [0.27, y, 0.24], [0.05, 0.03, 0.05], "house-metal", mesh="cylinder",
             rot=[90, 0, 0])
    part(cab, "Speaker", [0.27, 0.13, 0.233], [0.1, 0.12, 0.01], "house-fabric", tint=[0.2, 0.18, 0.16, 1])
    for sx in (1, -1):
        part(cab, "Antenna %s" % ("L" if sx < 0 else "R"), [0.08 * sx, 0.78, -0.1], [0.008, 0.4, 0.008], "house-metal",
             mesh="cylinder", rot=[0, 0, -28 * sx])
    picture = cab.child("Glitch Picture", [-0.06, 0.31, 0.25], active=False)
    face = picture.child("Face")
    part(face, "Frame", [0, 0, 0], [0.44, 0.34, 1], "house-horror-tv-face", mesh="quad", rot=[0, 180, 0])
    light(picture, "Screen Light", [0, 0, 0.5], [0.6, 0.75, 1.0, 1], 1.6, 4.5)
    # The face flickers in and out of the dark glass, tearing sideways.
    flips = [(0, 1), (0.35, 0), (0.45, 1), (1.1, 0), (1.2, 1), (1.25, 0), (1.4, 1), (2.0, 0), (2.15, 1)]
    picture.comp("ClipPlayer", Clips=[clip("TvGlitch", 2.4, [
        ("Face", "active", flips),
        ("Face", "localPosition.x", [(0, 0), (0.5, 0.0), (0.55, 0.03), (0.6, -0.02), (0.7, 0), (1.6, 0), (1.65, -0.04),
                                     (1.7, 0.02), (1.8, 0), (2.4, 0)]),
        ("Screen Light", "light.intensity", [(0, 1.4), (0.35, 0.6), (0.45, 1.8), (1.1, 0.5), (1.4, 1.6), (2.0, 0.7),
                                             (2.4, 1.4)]),
    ], loop=True)], PlayAutomatically=True)
    voice = sound(cab, "Voice", "horror/tv_voice", volume=1.0, on_awake=True, active=False, pos=(0.27, 0.13, 0.25))
    static = sound(cab, "Static", "horror/tv_static", volume=0.6, loop=True, on_awake=True, active=False,
                   pos=(0.27, 0.13, 0.25))
    event = holder.child("Television", [4.5, 1.1, 1.5], active=False)
    trigger(event, [2.4, 1.8, 2.6])
    event.comp("TvGlitchHorrorAction", MyMesh=picture.path(), EventAudioSource=voice.path(),
               GlitchAudioSource=static.path())
    # The floor between the door from the hall and the sofa.
    area(holder, "Television", (4.2, 0.3, 2.0), (5.6, 2.3, 5.0), event)


# --- the telephone ------------------------------------------------------------------------------

BAKELITE = [0.06, 0.05, 0.05, 1]


def _handset(parent, name, pos, rot, active=True):
    h = parent.child(name, pos, rot=rot, active=active)
    part(h, "Grip", [0, 0, 0], [0.025, 0.16, 0.025], "house-metal", mesh="capsule", rot=[0, 0, 90], tint=BAKELITE)
    for sx in (1, -1):
        part(h, "Cup %s" % ("Ear" if sx < 0 else "Mouth"), [0.085 * sx, -0.012, 0], [0.045, 0.03, 0.045], "house-metal",
             mesh="cylinder", tint=BAKELITE)
    return h


def telephone(holder, timeline):
    r = ROOM["Hall"]
    props = _props("Hall")
    # A small table against the west wall between the door to the living room and the clock.
    t = free(r, "Telephone Table", [6.3, 0.0, 4.35], 90, parent=props)
    table(t, 0.5, 0.4, 0.75)
    top = 0.75
    phone = t.node.child("Telephone", [0.05, top, 0.02])
    part(phone, "Base", [0, 0.035, 0], [0.2, 0.07, 0.17], "house-metal", tint=BAKELITE)
    part(phone, "Top", [0, 0.08, 0.01], [0.15, 0.03, 0.12], "house-metal", tint=BAKELITE)
    part(phone, "Dial", [0, 0.06, 0.087], [0.1, 0.01, 0.1], "house-metal", mesh="cylinder", rot=[70, 0, 0],
         tint=[0.75, 0.72, 0.6, 1])
    for sx in (1, -1):
        part(phone, "Hook %s" % ("L" if sx < 0 else "R"), [0.08 * sx, 0.1, 0.0], [0.015, 0.03, 0.03], "house-metal",
             tint=BAKELITE)
    on_cradle = _handset(phone, "Handset", [0, 0.125, 0.0], None)
    lifted = _handset(phone, "Handset Lifted", [-0.19, 0.014, 0.06], [0, 35, 0], active=False)
    part(lifted, "Cord", [0.11, -0.008, -0.06], [0.012, 0.012, 0.14], "house-metal", mesh="cylinder",
         rot=[90, 40, 0], tint=BAKELITE)
    c = candle(t.node, "Candle", [-0.16, top, -0.1], lit=True, light=True)
    flame = next(n for n in c.children if n.name == "Flame")
    flame_light = next(n for n in c.children if n.name == "Light")
    # The event: the phone's own solid volume (what the aim finds), its bell and the call.
    world = t.to_world([0.05, top + 0.07, 0.02])
    event = holder.child("Telephone", world, rot=[0, 90, 0], active=False, tag="Telephone")
    event.comp("BoxCollider", Size=[0.24, 0.16, 0.2])
    event.comp("AudioSource", Group="Effects", Volume=1.0, SpatialBlend=1.0, MinDistance=1.0, MaxDistance=20.0)
    voice = sound(event, "Voice", None, volume=1.0, pos=(-0.19, 0.0, 0.06), max_distance=6.0)
    event.comp("TimelinePlayer", Timeline=timeline, PlayOnAwake=False, WrapMode="None",
               Bindings=[{"Track": "Voice", "Object": voice.path()}])
    event.comp("TelephoneHorrorAction", TelephoneAudio=event.path(), StartRing=True,
               TelephoneRingSound="horror/telephone_ring", TelephoneSpeechSound="horror/telephone/english/01",
               TimelineActive=True, MyTimeline=event.path(),
               DisableObjects=[on_cradle.path(), flame.path(), flame_light.path()], ActiveObjects=[lifted.path()])
    # The hall's floor, clear of its furniture and the stairs.
    area(holder, "Telephone", (6.9, 0.3, 1.0), (9.0, 2.3, 6.8), event)
