"""Furniture by kind, each built in its own local frame and put in a room by placement.place/free."""
