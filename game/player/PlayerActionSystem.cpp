/*
 * Each physics step aims one ray from the player's camera through the crosshair and casts it
 * twice, first far for the maid and then short for things within reach. The short hit goes to
 * Select, which matches its tag, stores the object here and copies it to the panel's
 * PlayerActionConnection; when nothing matches, ClearSelection empties both sides. Most of the
 * selection handles are static, so every instance shares them. SelectionExit ties the two
 * together: Select lowers it and ClearSelection raises it, so the clearing runs once per lost
 * target and not in every step.
 */
#include "game/player/PlayerActionSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/player/HealConnection.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerManager.h"

#include <iterator>

namespace game {

MM_REGISTER_TYPE(PlayerActionSystem)
void PlayerActionSystem::reflect(engine::TypeBuilder<PlayerActionSystem>& t) {
    using S = PlayerActionSystem;
    t.field("MyPlayerManager", &S::MyPlayerManager)
        .field("PlayerAction", &S::PlayerAction)
        .staticField("MaidCameraSensor", &S::MaidCameraSensor)
        .staticField("MyDoor", &S::MyDoor)
        .staticField("MyLightSwitch", &S::MyLightSwitch)
        .staticField("MyWardrobe", &S::MyWardrobe)
        .staticField("MyBed", &S::MyBed)
        .field("MyTelephone", &S::MyTelephone)
        .staticField("MyBookOfCurses", &S::MyBookOfCurses)
        .staticField("MyBookOfCursesTool", &S::MyBookOfCursesTool)
        .staticField("MyHeal", &S::MyHeal)
        .staticField("MyCurtain", &S::MyCurtain)
        .field("Crosshair", &S::Crosshair)
        .field("SelectionExit", &S::SelectionExit)
        .field("selection", &S::selection);
}

void PlayerActionSystem::start() {
    engine::setActiveIfAlive(PlayerAction, false);
}

PlayerActionConnection* PlayerActionSystem::Panel() const {
    engine::GameObject* panel = PlayerAction.get();
    return panel ? panel->getComponent<PlayerActionConnection>() : nullptr;
}

std::optional<engine::Ray> PlayerActionSystem::AimRay() const {
    engine::Camera* cam = PlayerManager::MyPlayerCamera.get();
    if (!cam) return std::nullopt;
    // The crosshair's place as a fraction of its canvas is the same fraction of the view.
    engine::Vec2 viewport(0.5f, 0.5f);
    // Without a crosshair or a canvas the aim stays at the middle of the view. The test for an
    // empty screen also keeps the divisions below away from zero.
    if (engine::RectTransform* cross = Crosshair.get()) {
        if (engine::Canvas* canvas = engine::Canvas::rootOf(cross->gameObject())) {
            const engine::RectF screen = canvas->frame().pixelBounds();
            const engine::RectF r = cross->screenRect();
            if (!screen.empty()) {
                // The crosshair's centre counts, not its corner: on a screen 1920 wide starting at
                // 0, a crosshair 40 wide at x 940 has its centre at 960 and gives 0.5. The y
                // fraction is turned over, so a centre a quarter of the way along the rectangle's
                // y gives 0.75.
                viewport.x = (r.x + r.width * 0.5f - screen.x) / screen.width;
                viewport.y = 1.0f - (r.y + r.height * 0.5f - screen.y) / screen.height;
            }
        }
    }
    return cam->viewportPointToRay(viewport);
}

void PlayerActionSystem::fixedUpdate() {
    PlayerActionConnection* panel = Panel();
    const std::optional<engine::Ray> aim = AimRay();
    // Without a camera the last ray is kept, but both casts test aim and not ray, so a stale ray
    // hits nothing.
    if (aim) ray = *aim;

    hit = aim ? engine::Physics::raycast(ray.origin, ray.direction, kMaidSight) : std::nullopt;
    if (hit) {
        selection = hit->gameObject;
        if (hit->gameObject->compareTag("Maid")) MaidCameraSensor = true;
    } else {
        MaidCameraSensor = false;
    }

    // Replaces the far hit. An object 5 units away is therefore still recorded in selection by the
    // first cast, but this one misses it and the panel is not offered.
    hit = aim ? engine::Physics::raycast(ray.origin, ray.direction, kReach) : std::nullopt;
    if (hit) {
        selection = hit->gameObject;
        if (Select(*hit->gameObject, panel)) return;
    }
    // SelectionExit starts false, so the first step without a target clears once even if nothing
    // was ever selected.
    if (!SelectionExit) ClearSelection(panel);
}

bool PlayerActionSystem::Select(engine::GameObject& target, PlayerActionConnection* panel) {
    // The position in this table is the case number in the switch below, so the two must change
    // together. The last entry, Curtain, is number 9 and falls to the default case; a tag added
    // after it would land there too.
    static constexpr const char* kTags[] = {
        "Door",           "Light Switch",        "Wardrobe", "Bed",  "Telephone",
        "Book of Curses", "Book of Curses Tool", "Safe Box", "Heal", "Curtain"};
    int match = -1;
    for (int i = 0; i < static_cast<int>(std::size(kTags)) && match < 0; ++i)
        if (target.compareTag(kTags[i])) match = i;
    // A door is not offered while the book or a listed item is selected.
    if (match < 0 || (match == 0 && (MyBookOfCurses || MyBookOfCursesTool))) return false;

    engine::setActiveIfAlive(PlayerAction, true);
    SelectionExit = false;
    const engine::Handle<engine::GameObject> object(&target);
    switch (match) {
    case 0:
        MyDoor = object;
        if (panel) panel->MyDoor = object;
        break;
    case 1:
        MyLightSwitch = object;
        if (panel) panel->MyLightSwitch = object;
        break;
    case 2:
        MyWardrobe = object;
        if (panel) panel->MyWardrobe = object;
        break;
    case 3:
        MyBed = object;
        // A bed also drops the panel's wardrobe and its backup. The other cases leave the handles
        // of other kinds as they were.
        if (panel) {
            panel->MyBed = object;
            panel->MyWardrobe.reset();
            panel->MyWardrobeBackup.reset();
        }
        break;
    case 4:
        MyTelephone = object;
        if (panel) panel->MyTelephone = object;
        break;
    case 5:
        MyBookOfCurses = object;
        if (panel) panel->MyBookOfCurses = object;
        break;
    case 6:
        MyBookOfCursesTool = object;
        if (panel) panel->MyBookOfCursesTool = object;
        break;
    case 7:
        // A safe box has no handle, only the panel's flag, so without a panel component its
        // selection does no more than activate PlayerAction.
        if (panel) {
            panel->SafeBoxActive = true;
            panel->SafeBoxRefresh();
        }
        break;
    case 8:
        MyHeal = object;
        if (panel) {
            panel->MyHeal = object;
            panel->MyHealConnection = target.getComponent<HealConnection>();
        }
        break;
    default:
        MyCurtain = object;
        if (panel) panel->MyCurtain = object;
        break;
    }
    // Comes after the switch so that the icon is worked out from the new handles. It runs in each
    // step that the target stays under the crosshair, not only when the target changes.
    if (panel) panel->IconRefresh();
    return true;
}

void PlayerActionSystem::ClearSelection(PlayerActionConnection* panel) {
    engine::setActiveIfAlive(PlayerAction, false);
    for (auto* shared : {&MyDoor, &MyLightSwitch, &MyWardrobe, &MyBed, &MyBookOfCurses, &MyBookOfCursesTool,
                         &MyHeal, &MyCurtain, &MyTelephone})
        shared->reset();
    if (panel) {
        for (auto* field :
             {&panel->MyDoor, &panel->MyLightSwitch, &panel->MyWardrobe, &panel->MyWardrobeBackup,
              &panel->MyBed, &panel->MyBedBackup, &panel->MyTelephone, &panel->MyBookOfCurses,
              &panel->MyBookOfCursesTool, &panel->MyHeal, &panel->MyCurtain})
            field->reset();
        // The handles and the safe box flag are emptied before the two refreshes, which would
        // otherwise run on the old selection.
        panel->MyHealConnection.reset();
        panel->SafeBoxActive = false;
        panel->SafeBoxRefresh();
        panel->IconRefresh();
    }
    SelectionExit = true;
}

} // namespace game
