#include "game/player/ActionConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerManager.h"

#include <cmath>

namespace game {
namespace {

using Reply = engine::Console::Reply;

// The middle of what can be aimed at: the collider's box when it has one.
engine::Vec3 worldCentre(engine::GameObject& object) {
    if (auto* c = object.getComponent<engine::Collider>(); c && c->inWorld()) return c->bounds().center();
    return object.transform().position();
}

engine::Button* actionButton() {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) return nullptr;
    for (PlayerActionConnection* panel : s->findObjectsOfType<PlayerActionConnection>(true))
        for (engine::Button* b : panel->gameObject().getComponentsInChildren<engine::Button>(true))
            return b;
    return nullptr;
}

} // namespace

void registerActionCommands(engine::Console& console) {
    console.add("aim", "aim PATH", "turns the player's view to look at an object's centre",
                [](const auto& args) {
                    if (args.size() != 1) return Reply::failure("usage: aim PATH");
                    engine::Scene* s = engine::SceneManager::activeScene();
                    const std::string path = engine::Console::parseText(args[0]);
                    engine::GameObject* target = s ? s->findByPath(path) : nullptr;
                    if (!target) return Reply::failure("no object '" + path + "'");
                    engine::GameObject* main = PlayerManager::MyPlayerMain.get();
                    PlayerBodyController* body = main ? main->getComponent<PlayerBodyController>() : nullptr;
                    engine::Camera* cam = body ? body->cam.get() : nullptr;
                    if (!cam) return Reply::failure("no player in this scene");
                    const engine::Vec3 d = worldCentre(*target) - cam->transform().position();
                    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
                    if (flat < 1e-4f && std::abs(d.y) < 1e-4f)
                        return Reply::failure("the view is at '" + path + "'");
                    const float yaw = glm::degrees(std::atan2(d.x, d.z));
                    const float pitch = glm::degrees(-std::atan2(d.y, flat)); // down is positive
                    // The body turns about Y, the camera only pitches; the look's targets follow.
                    body->transform().setRotation(engine::mathf::euler(0.0f, yaw, 0.0f));
                    cam->transform().setLocalRotation(engine::mathf::euler(pitch, 0.0f, 0.0f));
                    body->mouseLook.Init(body->transform(), cam->transform());
                    return Reply::success(engine::Json::array({yaw, pitch}));
                });
    // "tap X Y" (the interface's pointer tap) keeps working beside "tap action".
    engine::Console::Handler screenTap;
    std::string screenUsage, screenHelp;
    if (auto it = console.commands().find("tap"); it != console.commands().end()) {
        screenTap = it->second.handler;
        screenUsage = it->second.usage + " | ";
        screenHelp = it->second.usage + ": " + it->second.help + "; tap action: ";
    }
    console.add("tap", screenUsage + "tap action",
                screenHelp + "presses the action panel's button (also while it is hidden); answers whether it was shown",
                [screenTap](const auto& args) {
                    if (args.size() != 1 || args[0] != "action") {
                        if (screenTap && args.size() != 1) return screenTap(args);
                        return Reply::failure(screenTap ? "usage: tap X Y | tap action" : "usage: tap action");
                    }
                    engine::Button* button = actionButton();
                    if (!button) return Reply::failure("no action panel in this scene");
                    button->invokeClick();
                    return Reply::success(button->gameObject().activeInHierarchy());
                });
}

} // namespace game
