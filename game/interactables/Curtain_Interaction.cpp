/*
 * Plays the matching clip when a curtain's wanted state differs from the one last animated.
 */
#include "game/interactables/Curtain_Interaction.h"

namespace game {

MM_REGISTER_TYPE(Curtain_Interaction)
void Curtain_Interaction::reflect(engine::TypeBuilder<Curtain_Interaction>& t) {
    t.field("Active", &Curtain_Interaction::Active)
        .field("Open", &Curtain_Interaction::Open)
        .field("OpenBackup", &Curtain_Interaction::OpenBackup)
        .field("MyAnimation", &Curtain_Interaction::MyAnimation);
}

// The starting state counts as already animated, so no clip plays on the first frame.
void Curtain_Interaction::start() { OpenBackup = Open; }

void Curtain_Interaction::update() {
    engine::ClipPlayer* clips = MyAnimation.get();
    if (clips && clips->IsPlaying()) {
        Active = false;
        return;
    }
    Active = true;
    if (Open == OpenBackup) return;
    if (clips) clips->PlayClip(Open ? "Curtain Open" : "Curtain Close");
    // Recorded even without a clip player, so the change is not tried again.
    OpenBackup = Open;
}

} // namespace game
