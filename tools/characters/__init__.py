"""Generated characters: skeletons, skinned meshes, bone clips, controllers and prefabs.
Run from the repository root: python3 tools/characters/build_characters.py"""
