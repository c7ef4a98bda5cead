"""The horror events' materials. The figures are painted with vertex colours over white."""

HORROR_MATERIALS = {
    "house-horror-porcelain": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "white", "Smoothness": 0.65},
    "house-horror-flesh": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "white", "Smoothness": 0.2},
    "house-horror-ghost": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "white", "Smoothness": 0.4,
                           "EmissionColor": [0.1, 0.12, 0.16, 1]},
    "house-horror-gold": {"Color": [0.9, 0.7, 0.35, 1], "Texture": "metal", "Smoothness": 0.8},
    "house-horror-mist": {"Color": [0.05, 0.04, 0.06, 0.55], "EmissionColor": [0.02, 0.01, 0.03, 1], "Unlit": True,
                          "Transparent": True},
    "house-horror-ouija": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "horror/ouija.png", "Smoothness": 0.35},
    "house-horror-tv-face": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "horror/tv_face.png", "Unlit": True},
    "house-horror-tv-snow": {"Color": [1.0, 1.0, 1.0, 1], "Texture": "horror/tv_snow.png", "Unlit": True},
    "house-horror-chalk": {"Color": [1.0, 1.0, 1.0, 0.85], "Texture": "horror/pentagram.png", "Transparent": True,
                           "Smoothness": 0.0},
    "house-horror-chalk-glow": {"Color": [1.0, 0.25, 0.12, 0.9], "Texture": "horror/pentagram.png",
                                "Transparent": True, "Unlit": True, "EmissionColor": [1.0, 0.15, 0.05, 1]},
}
