#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

namespace game {

// A short notice: for 5 s of real time (paused or not) after the behaviour first runs, Warning is
// shown with WarningNote in WarningText; then it stays hidden.
class WarningSystem : public engine::Behaviour {
    MM_COMPONENT(WarningSystem, engine::Behaviour)

public:
    static constexpr float kShowSeconds = 5.0f;
    static inline bool WarningActive = false;
    static inline std::string WarningNote;

    engine::Handle<engine::GameObject> Warning; // the notice panel
    engine::Handle<engine::Label> WarningText;
    float Timer = 0.0f;

    void start() override;
    void update() override;
};

} // namespace game
