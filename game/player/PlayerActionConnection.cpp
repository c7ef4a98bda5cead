/*
 * Keeps one handle per kind of selected object and turns a tap into the matching actions.
 * IconRefresh() chooses the icon from these handles, while PlayerActionActivate() runs the actions
 * in a fixed order, each doing nothing when its handle is empty. Doors, switches, hiding places,
 * curtains, the telephone and the safe are driven by field name through InteractableFields, mostly
 * by raising a request flag; pickups change the player's health or the GameManager directly. Most
 * actions drop their selection afterwards, but hiding places move theirs to a backup handle that
 * serves as the way out.
 */
#include "game/player/PlayerActionConnection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/player/HealConnection.h"
#include "game/player/InteractableFields.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

#include <string_view>

namespace game {

MM_REGISTER_TYPE(PlayerActionConnection)
void PlayerActionConnection::reflect(engine::TypeBuilder<PlayerActionConnection>& t) {
    using C = PlayerActionConnection;
    t.field("MyGameManager", &C::MyGameManager)
        .field("MyDoor", &C::MyDoor)
        .field("MyLightSwitch", &C::MyLightSwitch)
        .field("MyWardrobe", &C::MyWardrobe)
        .field("MyWardrobeBackup", &C::MyWardrobeBackup)
        .field("MyBed", &C::MyBed)
        .field("MyBedBackup", &C::MyBedBackup)
        .field("MyTelephone", &C::MyTelephone)
        .field("MyHeal", &C::MyHeal)
        .field("MyHealConnection", &C::MyHealConnection)
        .field("MyCurtain", &C::MyCurtain)
        .field("MyBookOfCurses", &C::MyBookOfCurses)
        .field("MyBookOfCursesTool", &C::MyBookOfCursesTool)
        .field("SafeBoxActive", &C::SafeBoxActive)
        .field("SafeBoxManager", &C::SafeBoxManager)
        .field("HandIcon", &C::HandIcon)
        .field("DoorIcon", &C::DoorIcon)
        .field("LightSwitchIcon", &C::LightSwitchIcon)
        .field("WardrobeIcon", &C::WardrobeIcon)
        .field("BedIcon", &C::BedIcon)
        .field("HealIcon", &C::HealIcon)
        .field("CurtainIcon", &C::CurtainIcon)
        .field("OpenDoor", &C::OpenDoor)
        .field("CloseDoor", &C::CloseDoor)
        .field("OpenDrawer", &C::OpenDrawer)
        .field("CloseDrawer", &C::CloseDrawer)
        .field("ClickLightSwitch", &C::ClickLightSwitch)
        .field("WardrobeGo", &C::WardrobeGo)
        .field("WardrobeBack", &C::WardrobeBack)
        .field("BedGo", &C::BedGo)
        .field("BedBack", &C::BedBack)
        .field("Healing", &C::Healing)
        .field("OpenCurtain", &C::OpenCurtain)
        .field("CloseCurtain", &C::CloseCurtain)
        .op("PlayerActionActivate", &C::PlayerActionActivate)
        .op("IconRefresh", &C::IconRefresh)
        .op("SafeBoxRefresh", &C::SafeBoxRefresh);
}

namespace {

// Accepts null, so an action whose sound is not assigned simply stays silent.
void play(engine::AudioSource* source) {
    if (source) source->Play();
}

void destroyObject(engine::GameObject* object) {
    if (object) object->scene().destroy(object);
}

} // namespace

// On first activation, before the aim stores its first selection (the panel starts hidden).
void PlayerActionConnection::awake() {
    SafeBoxActive = false;
}

// Returns null when no manager is set. The flag is static, so the warning appears once per run
// even with several panels.
GameManager* PlayerActionConnection::Manager() {
    GameManager* manager = MyGameManager.get();
    if (!manager) {
        static bool said = false;
        if (!said)
            engine::Log::warning("PlayerActionConnection: no GameManager set; pick-ups are not counted");
        said = true;
    }
    return manager;
}

void PlayerActionConnection::IconRefresh() {
    // A selected book or listed item suppresses the door, the switch and the way out of a hiding
    // place, but not a wardrobe or bed that can be entered.
    const bool noBook = !MyBookOfCurses && !MyBookOfCursesTool;
    // The hand is the fallback, and so also the icon for books, listed items, the telephone and
    // the safe, unless a later branch applies.
    engine::GameObject* shown = HandIcon.get();
    if (MyDoor && noBook)
        shown = DoorIcon.get();
    else if (MyLightSwitch && noBook)
        shown = LightSwitchIcon.get();
    else if (MyWardrobe || (MyWardrobeBackup && noBook))
        shown = WardrobeIcon.get();
    else if (MyBed || (MyBedBackup && noBook))
        shown = BedIcon.get();
    else if (MyHeal)
        shown = HealIcon.get();
    else if (MyCurtain)
        shown = CurtainIcon.get();
    // Switches the chosen icon on and the others off in one pass. If the chosen handle is empty,
    // nothing matches and all assigned icons go dark.
    for (const auto* icon :
         {&HandIcon, &DoorIcon, &LightSwitchIcon, &WardrobeIcon, &BedIcon, &HealIcon, &CurtainIcon})
        if (engine::GameObject* o = icon->get()) o->setActive(o == shown);
}

void PlayerActionConnection::SafeBoxRefresh() {
    engine::GameObject* safe = SafeBoxManager.get();
    if (!safe) return;
    engine::Component* input = InteractableFields::find(safe, "SafeInputManager");
    if (SafeBoxActive) {
        InteractableFields::write(input, "closeKey", false);
    } else {
        // Drops a tap request that may still be pending before asking the screen to close, so it
        // is not left raised once the aim has gone.
        InteractableFields::write(input, "triggerInteractKey", false);
        InteractableFields::write(input, "closeKey", true);
    }
}

// Leaving is tried before entering for both kinds of hiding place. Entering fills the backup
// handle, so in the opposite order one tap could enter a place and at once ask to leave it. A
// refused request keeps the handles, so a later tap can try again.
void PlayerActionConnection::PlayerActionActivate() {
    DoorAction();
    LightSwitchAction();
    // Leave a wardrobe: shut around the player, so no longer enterable.
    if (RequestHidingPlace(MyWardrobeBackup.get(), "Wardrobe_Interaction", "WardrobeActive", false,
                           WardrobeBack.get(), WardrobeGo.get())) {
        // Clearing all four handles also keeps the entry and bed steps below from acting on this
        // same tap.
        MyWardrobe.reset();
        MyWardrobeBackup.reset();
        MyBed.reset();
        MyBedBackup.reset();
    }
    if (RequestHidingPlace(MyWardrobe.get(), "Wardrobe_Interaction", "WardrobeActive", true,
                           WardrobeBack.get(), WardrobeGo.get())) {
        // With the beds cleared, the bed steps further down find nothing to do.
        MyBed.reset();
        MyBedBackup.reset();
        // The entered wardrobe becomes the way out, which the first step of a later tap will use.
        MyWardrobeBackup = MyWardrobe;
        MyWardrobe.reset();
    }
    TelephoneAction();
    // A bed stays "enterable" while the player is under it: leaving also needs the maid elsewhere.
    if (RequestHidingPlace(MyBedBackup.get(), "Bed_Interaction", "BedActive", true, BedBack.get(),
                           BedGo.get())) {
        MyWardrobe.reset();
        MyWardrobeBackup.reset();
        MyBed.reset();
        MyBedBackup.reset();
    }
    if (RequestHidingPlace(MyBed.get(), "Bed_Interaction", "BedActive", true, BedBack.get(), BedGo.get())) {
        MyWardrobe.reset();
        MyWardrobeBackup.reset();
        // Same handover as for the wardrobe: the bed now waits in the backup handle for the tap
        // that leaves it.
        MyBedBackup = MyBed;
        MyBed.reset();
    }
    HealAction();
    CurtainAction();
    BookOfCursesAction();
    BookOfCursesToolAction();
    // Runs last and leaves SafeBoxActive set, so further taps raise the key again while the safe
    // stays selected.
    if (SafeBoxActive) {
        engine::Component* input = InteractableFields::find(SafeBoxManager.get(), "SafeInputManager");
        InteractableFields::write(input, "triggerInteractKey", true);
    }
}

void PlayerActionConnection::DoorAction() {
    engine::GameObject* door = MyDoor.get();
    if (!door) return;
    engine::Component* behaviour = InteractableFields::find(door, "Door_Interaction");
    // The sound follows the state before the door takes the request.
    const std::optional<bool> open = InteractableFields::readBool(behaviour, "open");
    // Read before the request for the same reason as the open state. If either value is missing,
    // the request is still sent, only without a sound.
    const std::optional<engine::Json> kind = InteractableFields::read(behaviour, "doorMovementType");
    InteractableFields::write(behaviour, "PlayerActionActivate", true);
    if (open && kind) {
        // The movement type may arrive as a name or as an integer, so both forms are tested: 0 is
        // the rotating door and 1 the sliding one. Other values play nothing.
        const bool rotating = kind->is_string() ? kind->get<std::string>() == "RotatingDoor"
                                                : kind->is_number_integer() && kind->get<int>() == 0;
        const bool sliding = kind->is_string() ? kind->get<std::string>() == "SlidingDoor"
                                               : kind->is_number_integer() && kind->get<int>() == 1;
        if (rotating)
            play(*open ? OpenDoor.get() : CloseDoor.get());
        else if (sliding)
            play(*open ? OpenDrawer.get() : CloseDrawer.get());
    }
    // Forgets the door even if the request failed, so the next tap needs a fresh selection.
    MyDoor.reset();
}

void PlayerActionConnection::LightSwitchAction() {
    engine::GameObject* lightSwitch = MyLightSwitch.get();
    if (!lightSwitch) return;
    InteractableFields::set(lightSwitch, "LightSwitch_Interaction", "PlayerActionActivate", true);
    play(ClickLightSwitch.get());
    MyLightSwitch.reset();
}

bool PlayerActionConnection::RequestHidingPlace(engine::GameObject* place, const char* typeName,
                                                const char* enterableField, bool enterable,
                                                engine::AudioSource* back, engine::AudioSource* go) {
    if (!place) return false;
    engine::Component* behaviour = InteractableFields::find(place, typeName);
    // All three flags are read before the request is written, because they describe the state the
    // tap found.
    const std::optional<bool> active = InteractableFields::readBool(behaviour, enterableField);
    const std::optional<bool> moving = InteractableFields::readBool(behaviour, "PlayerInside_Action");
    const std::optional<bool> inside = InteractableFields::readBool(behaviour, "PlayerInside");
    // An unreadable flag refuses the request, just like a wrong one. Entering a wardrobe needs
    // WardrobeActive true and PlayerInside_Action false; leaving it needs both false.
    if (!active || !moving || !inside || *active != enterable || *moving) return false;
    if (!InteractableFields::write(behaviour, "PlayerActionActivate", true)) return false;
    // A player who was inside is coming out, so the earlier value picks the sound.
    play(*inside ? back : go);
    return true;
}

void PlayerActionConnection::TelephoneAction() {
    engine::GameObject* telephone = MyTelephone.get();
    if (!telephone) return;
    InteractableFields::set(telephone, "TelephoneHorrorAction", "PlayerActionActivate", true);
    // The telephone shares the light switch's click sound.
    play(ClickLightSwitch.get());
    MyTelephone.reset();
}

void PlayerActionConnection::HealAction() {
    engine::GameObject* heal = MyHeal.get();
    if (!heal) return;
    // Health is added before the pickup is destroyed below. Without an amount the pickup is still
    // used up and its sound played, but health stays as it was.
    if (HealConnection* amount = MyHealConnection.get())
        PlayerManager::PlayerHealth += amount->HealAmount;
    else
        engine::Log::warning("PlayerActionConnection: heal item '" + heal->path() +
                             "' has no HealConnection");
    play(Healing.get());
    destroyObject(heal);
    MyHeal.reset();
}

void PlayerActionConnection::CurtainAction() {
    engine::GameObject* curtain = MyCurtain.get();
    if (!curtain) return;
    engine::Component* behaviour = InteractableFields::find(curtain, "Curtain_Interaction");
    if (const std::optional<bool> open = InteractableFields::readBool(behaviour, "Open")) {
        // Flips the field directly instead of raising a request flag. A curtain with Open false is
        // set to true and gets the opening sound; if the field cannot be read, nothing is changed
        // or played.
        InteractableFields::write(behaviour, "Open", !*open);
        play(!*open ? OpenCurtain.get() : CloseCurtain.get());
    }
    MyCurtain.reset();
}

void PlayerActionConnection::BookOfCursesAction() {
    engine::GameObject* book = MyBookOfCurses.get();
    if (!book) return;
    // Without a manager the book still disappears, but it is not recorded.
    if (GameManager* manager = Manager()) {
        manager->BookOfCurses_Received = true;
        manager->BookOfCursesRefresh();
    }
    destroyObject(book);
    // Hides the whole panel. The call in progress carries on, so the remaining actions of this tap
    // still run.
    gameObject().setActive(false);
    MyBookOfCurses.reset();
}

void PlayerActionConnection::BookOfCursesToolAction() {
    engine::GameObject* item = MyBookOfCursesTool.get();
    if (!item) return;
    if (GameManager* manager = Manager()) {
        // The name has to be read before the item is destroyed, and the refresh follows so that it
        // sees the new counts.
        ApplyItemName(*manager, item->name());
        manager->BookOfCursesRefresh();
    }
    destroyObject(item);
    gameObject().setActive(false);
    MyBookOfCursesTool.reset();
}

// Tests each known name as a case-sensitive substring, so a suffix does no harm: "Black Candle
// (2)" still adds one black candle. The tests are independent, so a name holding two known words,
// such as "Matches Box", sets both flags.
void PlayerActionConnection::ApplyItemName(GameManager& m, const std::string& itemName) {
    const auto has = [&itemName](std::string_view word) { return itemName.find(word) != std::string::npos; };
    if (has("Portal Eyes Spell")) m.PortalEyesSpell_Received = true;
    if (has("Ghost Poison")) m.GhostPoison_Received = true;
    if (has("Cross Shield Spell")) m.CrossShieldSpell_Received = true;
    if (has("Watch Spell")) m.WatchSpell_Received = true;
    if (has("Health Poison")) m.HealthPoison_Received = true;
    if (has("Matches")) m.Matches_Received = true;
    // Candles, dolls and paintings are counted, so each pickup adds one; for the items kept as
    // flags, a second pickup changes nothing.
    if (has("Black Candle")) ++m.BlackCandle_Received;
    if (has("Big White Candle")) ++m.BigWhiteCandle_Received;
    if (has("Mini White Candle")) ++m.MiniWhiteCandle_Received;
    if (has("Box")) m.Box_Received = true;
    if (has("Jar")) m.Jar_Received = true;
    if (has("Voodoo Doll")) ++m.VoodooDoll_Received;
    if (has("Mirror")) m.Mirror_Received = true;
    if (has("Needle")) m.Needle_Received = true;
    if (has("The Gate of Curses Painting")) ++m.TheGateOfCursesPaintings_Received;
}

} // namespace game
