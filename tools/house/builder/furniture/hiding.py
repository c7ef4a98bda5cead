"""What a hiding place carries besides its furniture: the cinematic camera that stands in for the
player's eyes while the player hides, and the button that offers the way out meanwhile.

The camera ("Hiding Camera", inactive) plays its controller's "Go" and "Back" states; the clips
(content/animations/<Kind>CameraGo/Back.json) move it in the frame of the camera's parent, from
where the player stood to the rest pose given here and back. Its child canvas is shown exactly
while the camera is, and its button is the action button of the hidden player: the Game scene
binds it to the action panel and its label to the translations."""

# The player camera's layer mask: layer 8 is the open book's, seen only by its own camera.
CULLING_MASK = -1 & ~(1 << 8)
LEAVE_COLOUR = [0.55, 0.70, 0.85, 1]


def sound(parent, name, clip, volume=0.8):
    n = parent.child(name)
    n.comp("AudioSource", Clip=clip, Group="Effects", Volume=volume, SpatialBlend=1.0, MinDistance=1.0,
           MaxDistance=12.0)
    return n


def _rect(node, anchor, pos, size):
    node.comp("RectTransform", AnchorMin=list(anchor), AnchorMax=list(anchor), Pivot=[0.5, 0.5],
              AnchoredPosition=list(pos), SizeDelta=list(size))


def _stretch(node, inset):
    node.comp("RectTransform", AnchorMin=[0, 0], AnchorMax=[1, 1], Pivot=[0.5, 0.5], AnchoredPosition=[0, 0],
              SizeDelta=[-2 * inset, -2 * inset])


def leave_controls(camera):
    """A canvas over the hiding view with one round button where the action panel sits."""
    canvas = camera.child("Hiding Controls")
    canvas.comp("Canvas", ReferenceResolution=[1920, 1080], MatchWidthOrHeight=0.5, SortingOrder=1)
    canvas.comp("InputReceiver", KeyboardFocus=False)
    button = canvas.child("Leave Button")
    _rect(button, (1, 0), (-370, 330), (180, 180))
    button.comp("Image", Color=[0.08, 0.06, 0.07, 0.6], Sprite="circle")
    button.comp("Button", NormalColor=[1, 1, 1, 1], HighlightedColor=[1.2, 1.1, 1.0, 1],
                PressedColor=[0.7, 0.6, 0.55, 1], DisabledColor=[0.5, 0.5, 0.5, 0.6], OnClick=[])
    ring = button.child("Ring")
    _stretch(ring, 14)
    ring.comp("Image", Color=LEAVE_COLOUR, Sprite="ring", RaycastTarget=False)
    text = button.child("Text")
    _stretch(text, 22)
    # One line inside the ring in every language, as the action panel's icons: long words shrink.
    text.comp("Label", Text="Hide", FontSize=34, Color=LEAVE_COLOUR, Alignment="MiddleCenter", Bold=True,
              Wrap=False, BestFit=True, BestFitMinSize=16, RaycastTarget=False)
    text.comp("LocalizationConnection", MyText=text.path(), DefaultValue="Hide")
    return canvas


def hiding_camera(parent, controller, rest_position, rest_euler):
    """The hiding place's camera in its rest pose (where the "Go" clip ends), put away."""
    cam = parent.child("Hiding Camera", rest_position, rot=rest_euler, active=False, tag="MainCamera")
    cam.comp("Camera", FieldOfView=60, NearClip=0.02, FarClip=40, BackgroundColor=[0, 0, 0, 1],
             CullingMask=CULLING_MASK)
    cam.comp("AudioListener")
    cam.comp("Animator", Controller=controller)
    leave_controls(cam)
    return cam


def hiding_fields(cam):
    """The camera fields that Wardrobe_Interaction and Bed_Interaction share."""
    return {"CinematicCamera": cam.path(), "CinematicCamera_Animator": cam.path(), "DisableObjects": []}

