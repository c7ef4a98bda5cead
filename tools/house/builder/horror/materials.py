"""The horror events' own materials: the pictures they carry (the Ouija board, the face in the
television). Their figures are the house's porcelain painted with vertex colours, the ceremony's
chalk the house's linen."""

HORROR_MATERIALS = {
    "house-horror-ouija": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "horror/ouija.png", "Smoothness": 0.35},
    "house-horror-tv-face": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "horror/tv_face.png", "Unlit": True},
}
