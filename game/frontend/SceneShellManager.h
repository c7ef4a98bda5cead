#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// Leads out of a scene the way every scene change does (volume off, loading panel, 30 fps): back
// to the menu, or into the same scene again.
class SceneShellManager : public engine::Behaviour {
    MM_COMPONENT(SceneShellManager, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> Loading;

    void start() override;
    void ReturnToMenu();
    // Loads the active scene again.
    void Restart();

private:
    void Leave(const std::string& scene);
};

} // namespace game
