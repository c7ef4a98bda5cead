#pragma once

#include <cstdint>

namespace game {

// The bot's own generator (PCG32), seeded from the bot's seed: its choices repeat with the seed
// and never draw from the game's generator, so the night it plays is the night a player with
// that seed would get.
class BotRandom {
public:
    explicit BotRandom(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed) {
        state_ = 0;
        next();
        state_ += 0x853C49E6748FEA9BULL ^ seed;
        next();
    }
    uint32_t next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // 0..1, both ends included.
    float value() { return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u); }
    float range(float a, float b) { return a + (b - a) * value(); }
    // 0 <= n < count (count > 0).
    int below(int count) { return count > 0 ? static_cast<int>(next() % static_cast<uint32_t>(count)) : 0; }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

} // namespace game
