#pragma once

namespace game {

class SaveData;

// An object that takes part in saving: it writes its part of the save, and later takes it back.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    virtual void PopulateSaveData(SaveData& a_SaveData) = 0;
    virtual void LoadFromSaveData(const SaveData& a_SaveData) = 0;
};

} // namespace game
