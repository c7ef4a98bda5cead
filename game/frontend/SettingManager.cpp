#include "game/frontend/SettingManager.h"

namespace game {

MM_REGISTER_TYPE(SettingManager)
void SettingManager::reflect(engine::TypeBuilder<SettingManager>& t) {
    t.staticField("JohnWakeUpActive", &SettingManager::JohnWakeUpActive);
}

} // namespace game
