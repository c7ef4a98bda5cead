#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

#include <string>

namespace game {

class GameManager;
class HealConnection;

// The behaviour on the action panel: remembers what the aim has selected, shows the icon of the
// action a tap would do, and does it when the panel's button is tapped — toggles doors, switches
// and curtains, enters and leaves hiding places, answers the telephone, opens the safe screen,
// heals, and picks up the Book of Curses and the items it lists.
class PlayerActionConnection : public engine::Behaviour {
    MM_COMPONENT(PlayerActionConnection, engine::Behaviour)

public:
    engine::Handle<GameManager> MyGameManager;
    engine::Handle<engine::GameObject> MyDoor, MyLightSwitch;
    engine::Handle<engine::GameObject> MyWardrobe;       // a wardrobe the player may enter
    engine::Handle<engine::GameObject> MyWardrobeBackup; // the wardrobe entered (the way out)
    engine::Handle<engine::GameObject> MyBed, MyBedBackup;
    engine::Handle<engine::GameObject> MyTelephone;
    engine::Handle<engine::GameObject> MyHeal;
    engine::Handle<HealConnection> MyHealConnection;
    engine::Handle<engine::GameObject> MyCurtain;
    engine::Handle<engine::GameObject> MyBookOfCurses, MyBookOfCursesTool;
    bool SafeBoxActive = false;
    // The object carrying the safe screen's SafeInputManager.
    engine::Handle<engine::GameObject> SafeBoxManager;
    engine::Handle<engine::GameObject> HandIcon, DoorIcon, LightSwitchIcon, WardrobeIcon, BedIcon, HealIcon,
        CurtainIcon;
    engine::Handle<engine::AudioSource> OpenDoor, CloseDoor, OpenDrawer, CloseDrawer, ClickLightSwitch,
        WardrobeGo, WardrobeBack, BedGo, BedBack, Healing, OpenCurtain, CloseCurtain;

    void awake() override;

    // The tap (the click handler of the panel's button).
    void PlayerActionActivate();
    // Shows exactly one icon: the first action that applies.
    void IconRefresh();
    // Tells the safe screen whether a safe is aimed at.
    void SafeBoxRefresh();

    // Applies the names of a listed item to the collected counts and flags (every name that the
    // item's name contains counts).
    static void ApplyItemName(GameManager& manager, const std::string& itemName);

private:
    void DoorAction();
    void LightSwitchAction();
    // Sends a hiding place its tap request when its enterable flag reads `enterable` and no
    // sequence is running; plays the come-out or go-in sound. True when the request was sent.
    bool RequestHidingPlace(engine::GameObject* place, const char* typeName, const char* enterableField,
                            bool enterable, engine::AudioSource* back, engine::AudioSource* go);
    void TelephoneAction();
    void HealAction();
    void CurtainAction();
    void BookOfCursesAction();
    void BookOfCursesToolAction();
    GameManager* Manager();
};

} // namespace game
