#pragma once

#include <string_view>
#include <vector>

#include "game/core/ISaveable.h"

namespace game {

// Saves and loads the saveables through one file, "SaveData01.dat", in the data folder.
class SaveDataManager {
public:
    SaveDataManager() = delete;

    static constexpr std::string_view kSaveFileName = "SaveData01.dat";

    // Lets each saveable (in order) fill a fresh SaveData, then writes it.
    static void SaveJsonData(const std::vector<ISaveable*>& a_Saveables);
    // Reads the save and hands it to each saveable in order. A missing or unreadable file, or
    // one that holds no usable save, leaves the saveables untouched.
    static void LoadJsonData(const std::vector<ISaveable*>& a_Saveables);
};

} // namespace game
