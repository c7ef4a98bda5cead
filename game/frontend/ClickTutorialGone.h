#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// A one-time tap hint: shown at start until its button has been tapped once, which writes "Done"
// under Name followed by "Action" and hides it for good.
class ClickTutorialGone : public engine::Behaviour {
    MM_COMPONENT(ClickTutorialGone, engine::Behaviour)

public:
    std::string Name;
    engine::Handle<engine::GameObject> Target; // the hint

    void start() override;
    void Done();
};

} // namespace game
