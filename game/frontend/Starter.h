#pragma once

#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"

namespace game {

// The fade-in overlay at the start of a scene: opaque when created, it clears at 0.5 opacity per
// second of real time (two seconds, also while the game is paused) and then switches itself off.
class Starter : public engine::Behaviour {
    MM_COMPONENT(Starter, engine::Behaviour)

public:
    engine::Handle<engine::UiImage> MyImage; // on the same object, found when created
    engine::Color tempColor = engine::Color::white; // working

    void awake() override;
    void update() override;
};

} // namespace game
