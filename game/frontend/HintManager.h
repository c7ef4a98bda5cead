#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

namespace game {

// The hint box of the game's interface: shows HintValue (written by the Book of Curses) and hides
// the box while the text is empty or a single space. Only a change of the value is redrawn.
class HintManager : public engine::Behaviour {
    MM_COMPONENT(HintManager, engine::Behaviour)

public:
    static inline std::string HintValue; // the hint the game wants shown

    engine::Handle<engine::GameObject> PlayerHint; // the hint box
    engine::Handle<engine::Label> HintText;
    bool HintScan = false;  // the box's visibility is due (working)
    std::string HintBackup; // the value last put into the label (working)

    void start() override;
    void update() override;
};

} // namespace game
