#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflect.h"

namespace game {

// A curtain the action button draws open or shut: Open is the wanted state (the action panel
// toggles it), and the clip player animates each change once the clip before it has finished,
// so two toggles during one clip cancel out.
class Curtain_Interaction : public engine::Behaviour {
    MM_COMPONENT(Curtain_Interaction, engine::Behaviour)

public:
    bool Active = false;     // no clip is playing
    bool Open = false;       // wanted state; a setting for the start
    bool OpenBackup = false; // the state last animated
    engine::Handle<engine::ClipPlayer> MyAnimation; // clips "Curtain Open" and "Curtain Close"

    void start() override;
    void update() override;
};

} // namespace game
