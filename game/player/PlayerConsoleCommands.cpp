/*
 * Adds the console commands that move, turn and steer the player and report positions. Each
 * handler parses its arguments, replies with a failure if they do not fit, and otherwise acts and
 * replies with the resulting values. Teleport and look work on the body found through
 * PlayerManager, sharing face for the view. Input only sets static values that PlayerDeviceInput
 * reads in its update, so it needs no player, and pos takes the path of an object in the active
 * scene.
 */
#include "game/player/PlayerConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"

namespace game {
namespace {

using Reply = engine::Console::Reply;

// All or nothing: too few arguments, or one that is not a number, gives no result, while arguments
// past the range are ignored. From 3 with count 2 reads the fourth and fifth and so needs at least
// five.
std::optional<std::vector<float>> numbers(const std::vector<std::string>& args, std::size_t from, std::size_t count) {
    if (args.size() < from + count) return std::nullopt;
    std::vector<float> out;
    for (std::size_t i = from; i < from + count; ++i) {
        engine::Json v = engine::Console::parseValue(args[i]);
        if (!v.is_number()) return std::nullopt;
        out.push_back(v.get<float>());
    }
    return out;
}

// Looked up anew for each command, so no pointer is kept from one command to the next. Null when
// there is no main player object.
PlayerBodyController* body() {
    engine::GameObject* main = PlayerManager::MyPlayerMain.get();
    return main ? main->getComponent<PlayerBodyController>() : nullptr;
}

// Yaw goes to the body and pitch to the camera's local rotation, so the body stays upright.
// Without a camera only the yaw is applied.
void face(float yaw, float pitch) {
    PlayerBodyController* b = body();
    if (!b) return;
    b->transform().setRotation(engine::mathf::euler(0.0f, yaw, 0.0f));
    if (engine::Camera* cam = b->cam.get()) {
        cam->transform().setLocalRotation(engine::mathf::euler(pitch, 0.0f, 0.0f));
        // The look's targets follow, or its next step would turn the view back.
        b->mouseLook.Init(b->transform(), cam->transform());
    }
}

engine::Json vec(const engine::Vec3& v) { return engine::Json::array({v.x, v.y, v.z}); }

} // namespace

void registerPlayerCommands(engine::Console& console) {
    console.add("teleport", "teleport X Y Z [YAW PITCH]", "puts the player's body there (and turns the view)",
                [](const auto& args) {
                    auto p = numbers(args, 0, 3);
                    if (!p) return Reply::failure("usage: teleport X Y Z [YAW PITCH]");
                    PlayerBodyController* b = body();
                    if (!b) return Reply::failure("no player in this scene");
                    b->transform().setPosition(engine::Vec3((*p)[0], (*p)[1], (*p)[2]));
                    // Stops the body, which would otherwise carry its old motion on from the new
                    // place.
                    if (auto* rb = b->gameObject().getComponent<engine::Rigidbody>()) rb->setVelocity(engine::Vec3(0.0f));
                    // The view turns only when both angles are there; with four arguments the body
                    // moves and the view stays.
                    if (args.size() >= 5) {
                        auto a = numbers(args, 3, 2);
                        if (!a) return Reply::failure("usage: teleport X Y Z [YAW PITCH]");
                        face((*a)[0], (*a)[1]);
                    }
                    return Reply::success(vec(b->transform().position()));
                });
    console.add("look", "look YAW PITCH", "turns the player's view (degrees; pitch down is positive)",
                [](const auto& args) {
                    auto a = numbers(args, 0, 2);
                    if (!a) return Reply::failure("usage: look YAW PITCH");
                    // Checked here because face does nothing, and says nothing, without a body.
                    if (!body()) return Reply::failure("no player in this scene");
                    face((*a)[0], (*a)[1]);
                    return Reply::success(engine::Json::array({(*a)[0], (*a)[1]}));
                });
    console.add("input", "input move X Y | input look DX DY",
                "holds a joystick direction (-1..1) or a look drag in pixels per frame until changed",
                [](const auto& args) {
                    if (args.empty()) return Reply::failure("usage: input move X Y | input look DX DY");
                    // The first argument names the kind of input, so the numbers start at the
                    // second.
                    auto v = numbers(args, 1, 2);
                    if (!v) return Reply::failure("usage: input move X Y | input look DX DY");
                    const engine::Vec2 value((*v)[0], (*v)[1]);
                    if (args[0] == "move") {
                        // Each axis is checked by itself, so 1 1 is accepted; PlayerDeviceInput
                        // later shortens it to length 1. A look is in pixels and has no such
                        // limit.
                        if (std::abs(value.x) > 1.0f || std::abs(value.y) > 1.0f)
                            return Reply::failure("input move: X and Y lie in -1..1");
                        // Stays in force until the next input move; 0 0 lets the stick go.
                        PlayerDeviceInput::ConsoleMove = value;
                    } else if (args[0] == "look") {
                        PlayerDeviceInput::ConsoleLook = value;
                    } else {
                        return Reply::failure("input: expected move or look, got '" + args[0] + "'");
                    }
                    return Reply::success(engine::Json::array({value.x, value.y}));
                });
    console.add("pos", "pos PATH", "an object's world position", [](const auto& args) {
        if (args.size() != 1) return Reply::failure("usage: pos PATH");
        engine::Scene* s = engine::SceneManager::activeScene();
        // Having no active scene ends in the same reply as an unknown path.
        engine::GameObject* o = s ? s->findByPath(engine::Console::parseText(args[0])) : nullptr;
        if (!o) return Reply::failure("no object '" + engine::Console::parseText(args[0]) + "'");
        return Reply::success(vec(o->transform().position()));
    });
}

} // namespace game
