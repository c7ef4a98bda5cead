"""The furnishing of each room (or group of rooms): furniture, spawn targets, lamps, light switch."""
