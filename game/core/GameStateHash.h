#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A digest of the game's state, for replays (and the bot's runs): two runs that took the same
// input must hash alike after every frame, and the part that differs says where to look.
// It covers what the night is about and nothing that only the screen or the speakers show:
// - player: the body's position and rotation, the view's pitch and every class-level field of
//   the player (health, posture, killed flags, lantern) and the move and look it holds;
// - enemies: every object under the scene root "Enemies" (whatever the enemies are built of):
//   name, active flag, position, rotation, and each component's enabled flag and settings;
// - clock: every night clock's fields;
// - collected: the game manager's "..._Received" counts and its class-level fields;
// - world: the scene's name, the game time and the time scale.
// The random generator's state is left out: a different draw matters once it moves something
// above, and there it shows.
class GameStateHash {
public:
    enum Part { Player, Enemies, Clock, Collected, World, PartCount };

    static GameStateHash ofActiveScene();

    std::uint64_t part(Part p) const { return parts_[p]; }
    void setPart(Part p, std::uint64_t value) { parts_[p] = value; } // as read back from a recording
    std::uint64_t total() const;
    static std::string_view partName(Part p);

    // 16 lower-case hex digits.
    static std::string hex(std::uint64_t value);

    bool operator==(const GameStateHash&) const = default;

private:
    std::array<std::uint64_t, PartCount> parts_{};
};

} // namespace game
