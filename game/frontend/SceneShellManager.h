#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// Runs a scene whose own content is still to come (the story, the house): it shows a line of text
// and leads back to the menu the way every scene change does (volume off, loading panel, 30 fps).
class SceneShellManager : public engine::Behaviour {
    MM_COMPONENT(SceneShellManager, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> Loading;

    void start() override;
    void ReturnToMenu();
    // Loads the active scene again.
    void Restart();
    // Lets the game run on (closing the first-run tutorial): time scale 1, the stored game volume.
    void Continue();

private:
    void Leave(const std::string& scene);
};

} // namespace game
