#include "game/core/SaveDataManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/FileManager.h"
#include "game/core/SaveData.h"

namespace game {

void SaveDataManager::SaveJsonData(const std::vector<ISaveable*>& a_Saveables) {
    SaveData saveData;
    for (ISaveable* saveable : a_Saveables)
        if (saveable) saveable->PopulateSaveData(saveData);
    if (FileManager::WriteToFile(kSaveFileName, saveData.ToJson())) engine::Log::info("Save successful");
}

void SaveDataManager::LoadJsonData(const std::vector<ISaveable*>& a_Saveables) {
    std::string json;
    if (!FileManager::LoadFromFile(kSaveFileName, json)) return;
    SaveData saveData;
    // A corrupt save is logged by LoadFromJson; handing out an empty record instead would
    // wipe every saveable's state.
    if (!saveData.LoadFromJson(json)) return;
    for (ISaveable* saveable : a_Saveables)
        if (saveable) saveable->LoadFromSaveData(saveData);
    engine::Log::info("Load complete");
}

} // namespace game
