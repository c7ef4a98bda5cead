#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

class Door_Interaction;

// On a spawn target that sits inside furniture: the first collider its trigger volume meets
// decides where it belongs. A door or drawer adopts it (it rides along and is hidden with the
// contents); a drawer is also moved under the spawn targets' common parent, its two slide
// positions re-expressed there. Anything else settles it where it is.
class SpawnTargetConnection : public engine::Behaviour {
    MM_COMPONENT(SpawnTargetConnection, engine::Behaviour)

public:
    bool Setup = false;
    engine::Handle<engine::GameObject> AllSpawnTargetsParent;
    // The door this target rides with, or the target itself when it has none; empty until decided.
    engine::Handle<engine::GameObject> DoorTarget;
    std::string ID;           // not read
    std::string DoorTargetID; // not read
    engine::Handle<engine::GameObject> DoorTargetParentBackup; // the drawer's parent while converting
    engine::Vec3 startingPosition{0.0f}; // the drawer's positions under AllSpawnTargetsParent
    engine::Vec3 endingPosition{0.0f};

    static constexpr const char* kSpawnRootName = "All Object Spawn Targets";

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void lateUpdate() override;

private:
    void convertDrawer(Door_Interaction& drawer);
};

} // namespace game
