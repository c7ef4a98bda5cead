#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace game {

// Once a second of unscaled time, looks at every transform of the scene for a position,
// rotation or scale that is not a finite number (a body flung to NaN, a division by zero in a
// look). Counts what it finds and remembers the first.
class BotWatchdog {
public:
    void update(engine::Scene* scene, double unscaledTime);
    // Checks now; returns how many transforms were bad.
    int check(engine::Scene& scene);

    int bad() const { return bad_; }
    const std::string& first() const { return first_; }
    std::uint64_t checks() const { return checks_; }

private:
    double next_ = 0.0;
    int bad_ = 0;
    std::string first_;
    std::uint64_t checks_ = 0;
};

} // namespace game
