/*
 * Shows or hides a target from a stored mark: start reads the key that Done writes, so both must
 * build it alike; with Name "Jump" it is "JumpAction".
 */
#include "game/frontend/ClickTutorialGone.h"

#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(ClickTutorialGone)
void ClickTutorialGone::reflect(engine::TypeBuilder<ClickTutorialGone>& t) {
    t.field("Name", &ClickTutorialGone::Name).field("Target", &ClickTutorialGone::Target).op("Done", &ClickTutorialGone::Done);
}

void ClickTutorialGone::start() {
    engine::setActiveIfAlive(Target, GameDataManager::GetString(Name + "Action") != "Done");
}

void ClickTutorialGone::Done() {
    GameDataManager::SetString(Name + "Action", "Done");
    engine::setActiveIfAlive(Target, false);
}

} // namespace game
