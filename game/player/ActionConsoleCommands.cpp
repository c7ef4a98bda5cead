/*
 * Drives the player's view and the action button from the console. registerActionCommands adds
 * three commands whose handlers look up the scene's panel or the player afresh on each call, so no
 * pointer is kept between calls. hide works in steps: it finds the hiding place, reads its flags,
 * clicks the button, then reads the flags again to tell an accepted request from a refused one.
 */
#include "game/player/ActionConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/InteractableFields.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerManager.h"

#include <cmath>

namespace game {
namespace {

using Reply = engine::Console::Reply;

// The middle of what can be aimed at: the collider's box when it has one.
engine::Vec3 worldCentre(engine::GameObject& object) {
    // A collider that is not in the world counts as none, and the object's position is used.
    if (auto* c = object.getComponent<engine::Collider>(); c && c->inWorld()) return c->bounds().center();
    return object.transform().position();
}

// Takes the first panel found, inactive ones included; null without a scene or a panel.
PlayerActionConnection* actionPanel() {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) return nullptr;
    for (PlayerActionConnection* panel : s->findObjectsOfType<PlayerActionConnection>(true))
        return panel;
    return nullptr;
}

// Takes the first button found under the panel, so another button placed ahead of the action
// button would be pressed instead.
engine::Button* actionButton() {
    PlayerActionConnection* panel = actionPanel();
    if (!panel) return nullptr;
    for (engine::Button* b : panel->gameObject().getComponentsInChildren<engine::Button>(true))
        return b;
    return nullptr;
}

// The hiding place a tap of the action button would enter or leave: the one the player is in,
// else the one the aim has selected.
struct HidingPlace {
    // Null when there is no hiding place; the two names are then null too.
    engine::GameObject* object = nullptr;
    // The component type that holds the place's flags.
    const char* type = nullptr;
    // The flag quoted in the last error text of hide; it does not decide whether the tap is made.
    const char* enterable = nullptr;
};

// The order matters: the backups stand for the place the player is in and are tried before the
// aimed ones, so hide leaves one place before it enters another. Within each pair the wardrobe
// wins over the bed.
HidingPlace hidingPlaceOf(const PlayerActionConnection& panel) {
    if (engine::GameObject* o = panel.MyWardrobeBackup.get()) return {o, "Wardrobe_Interaction", "WardrobeActive"};
    if (engine::GameObject* o = panel.MyBedBackup.get()) return {o, "Bed_Interaction", "BedActive"};
    if (engine::GameObject* o = panel.MyWardrobe.get()) return {o, "Wardrobe_Interaction", "WardrobeActive"};
    if (engine::GameObject* o = panel.MyBed.get()) return {o, "Bed_Interaction", "BedActive"};
    return {};
}

Reply hide() {
    PlayerActionConnection* panel = actionPanel();
    engine::Button* button = actionButton();
    if (!panel || !button) return Reply::failure("no action panel in this scene");
    const HidingPlace place = hidingPlaceOf(*panel);
    if (!place.object)
        return Reply::failure("no hiding place in front of the player (aim at a bed, or into a wardrobe "
                              "with both doors open)");
    engine::Component* behaviour = InteractableFields::find(place.object, place.type);
    if (!behaviour) return Reply::failure("'" + place.object->path() + "' has no " + place.type);
    const std::string path = behaviour->gameObject().path();
    // A field that cannot be read counts as false.
    const auto flag = [behaviour](const char* field) {
        return InteractableFields::readBool(behaviour, field).value_or(false);
    };
    // Tested before the click, since afterwards an older request would look like one made by this
    // tap.
    if (flag("PlayerActionActivate")) return Reply::failure("'" + path + "' has a request pending");
    // Read before the click, so the reply describes the action by where the player was when the
    // command came.
    const bool inside = flag("PlayerInside");
    button->invokeClick(); // the same tap as the player's, with everything else it selects
    // The flag was false before the click, so true here means that the tap made the request.
    if (flag("PlayerActionActivate"))
        return Reply::success(engine::Json{{"place", path}, {"action", inside ? "come out" : "go in"}});
    // From here on the tap was refused; the remaining flags only serve to name a reason.
    if (flag("PlayerInside_Action"))
        return Reply::failure("'" + path + "' is still moving " + (inside ? "in" : "out"));
    if (MaidSystem::MaidAttacking) return Reply::failure("the maid is attacking");
    return Reply::failure("'" + path + "' cannot be " + (inside ? "left" : "entered") + " now (" +
                          place.enterable + " is " + (flag(place.enterable) ? "true" : "false") + ")");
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
                    // Too close to give a direction: the angles would come from offsets near zero.
                    if (flat < 1e-4f && std::abs(d.y) < 1e-4f)
                        return Reply::failure("the view is at '" + path + "'");
                    // Measured from +Z towards +X: an offset of (1, 0, 1) gives a yaw of 45.
                    const float yaw = glm::degrees(std::atan2(d.x, d.z));
                    // An offset of (0, -1, 1) has a flat length of 1 and gives a pitch of 45,
                    // looking down.
                    const float pitch = glm::degrees(-std::atan2(d.y, flat)); // down is positive
                    // The body turns about Y, the camera only pitches; the look's targets follow.
                    body->transform().setRotation(engine::mathf::euler(0.0f, yaw, 0.0f));
                    cam->transform().setLocalRotation(engine::mathf::euler(pitch, 0.0f, 0.0f));
                    // Comes after both rotations are set, because it starts from the transforms as
                    // they are now.
                    body->mouseLook.Init(body->transform(), cam->transform());
                    return Reply::success(engine::Json::array({yaw, pitch}));
                });
    console.add("tap", "tap action",
                "presses the action panel's button (also while it is hidden); answers whether it was shown",
                [](const auto& args) {
                    if (args.size() != 1 || args[0] != "action") return Reply::failure("usage: tap action");
                    engine::Button* button = actionButton();
                    if (!button) return Reply::failure("no action panel in this scene");
                    button->invokeClick();
                    return Reply::success(button->gameObject().activeInHierarchy());
                });
    console.add("hide", "hide",
                "enters the wardrobe or bed the aim has selected, or leaves the one the player is in, by "
                "tapping the action button; answers the place and the action requested",
                [](const auto& args) {
                    if (!args.empty()) return Reply::failure("usage: hide");
                    return hide();
                });
}

} // namespace game
