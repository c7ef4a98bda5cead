#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What a save holds. Its JSON form is compact, members in this order:
// {"m_Score":0,"m_EnemyData":[{"m_Uuid":"...","m_Health":100}]}
class SaveData {
public:
    struct EnemyData {
        std::string m_Uuid;
        std::int32_t m_Health = 0;
    };

    std::int32_t m_Score = 0;
    std::vector<EnemyData> m_EnemyData;

    std::string ToJson() const;

    // Overwrites the members present in `a_Json` (members it lacks keep their values). Text
    // that is not such a record (malformed JSON, a member of the wrong type, an integer out
    // of 32-bit range) changes nothing, is logged, and gives false.
    bool LoadFromJson(std::string_view a_Json);
};

} // namespace game
