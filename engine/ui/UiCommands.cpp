/*
 * Registers console commands that drive and inspect the interface. The click and text commands
 * find an object by path in the active scene and use its component directly, while tap and ui go
 * through the UiModule, which is captured by reference and so must outlive them. Wrong usage comes
 * back as a failure reply, but a missing scene or object is thrown as a FieldError.
 */
#include "engine/ui/UiCommands.h"

#include <cmath>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

using Reply = Console::Reply;

// A path given quoted, or bare over several words (object names have spaces).
std::string pathArgument(const std::vector<std::string>& args) {
    // A lone argument goes through parseText(); several are joined with single spaces, so the
    // arguments Main and Menu/Play become the path Main Menu/Play.
    if (args.size() == 1) return Console::parseText(args[0]);
    std::string path;
    for (std::size_t i = 0; i < args.size(); ++i) path += (i ? " " : "") + args[i];
    return path;
}

// Callers can use the result unchecked, because every failed lookup throws instead of returning.
GameObject& requireObject(const std::string& path) {
    Scene* scene = SceneManager::activeScene();
    if (!scene) throw FieldError("no scene is loaded");
    GameObject* o = scene->findByPath(path);
    if (!o) throw FieldError("no object '" + path + "'");
    return *o;
}

Json rectJson(const RectF& r) { return Json::array({r.x, r.y, r.width, r.height}); }

} // namespace

void registerUiCommands(Console& console, UiModule& ui) {
    console.add("click", "click PATH", "invokes the click handlers of the button at PATH", [](const auto& args) {
        if (args.empty()) return Reply::failure("usage: click PATH");
        const std::string path = pathArgument(args);
        GameObject& o = requireObject(path);
        Button* button = o.getComponent<Button>();
        if (!button) return Reply::failure("'" + path + "' has no Button");
        // No pointer or hit test is involved in this command, so these states are refused here,
        // each with its own reason.
        if (!o.activeInHierarchy()) return Reply::failure("'" + path + "' is inactive");
        if (!button->isInteractable()) return Reply::failure("'" + path + "' is not interactable");
        button->invokeClick();
        return Reply::success(true);
    });

    console.add("tap", "tap X Y", "presses and releases a pointer at window pixels X Y", [&ui](const auto& args) {
        if (args.size() != 2) return Reply::failure("usage: tap X Y");
        const Json x = Console::parseValue(args[0]), y = Console::parseValue(args[1]);
        // The type check alone would let infinity and NaN through, so finiteness is tested
        // separately.
        if (!x.is_number() || !y.is_number() || !std::isfinite(x.get<double>()) || !std::isfinite(y.get<double>()))
            return Reply::failure("tap: X and Y must be numbers");
        const Vec2 point(x.get<float>(), y.get<float>());
        // Looked up before the tap is issued, so the answer names what lay under the point before
        // any handler could change the scene. A point over nothing answers null for both entries.
        const auto hit = ui.hitTest(point);
        Json reached = Json::object();
        reached["target"] = hit && hit->target ? Json(hit->target->path()) : Json(nullptr);
        reached["hit"] = hit && hit->hit ? Json(hit->hit->path()) : Json(nullptr);
        ui.tap(kConsolePointerId, point, 1);
        Reply r;
        r.waitFrames = 2; // the press, then the release
        // Captured by value, since the local is gone by the time the reply is completed after the
        // wait.
        r.then = [reached] { return Reply::success(reached); };
        return r;
    });

    console.add("ui", "ui widgets", "the interactive widgets on screen with their window rectangles", [&ui](const auto& args) {
        if (args.size() != 1 || Console::parseText(args[0]) != "widgets") return Reply::failure("usage: ui widgets");
        Json list = Json::array();
        for (const auto& w : ui.widgets()) {
            list.push_back(Json{{"path", w.object->path()},
                                {"type", w.type},
                                {"rect", rectJson(w.screenRect)},
                                {"interactable", w.interactable},
                                {"input", w.receivesInput}});
        }
        return Reply::success(list);
    });

    console.add("text", "text PATH", "the text of the label at PATH", [](const auto& args) {
        if (args.empty()) return Reply::failure("usage: text PATH");
        const std::string path = pathArgument(args);
        GameObject& o = requireObject(path);
        const Label* label = o.getComponent<Label>();
        if (!label) return Reply::failure("'" + path + "' has no Label");
        return Reply::success(label->text());
    });
}

} // namespace engine
