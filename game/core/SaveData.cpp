/*
 * Turns save data into compact JSON text and back. Loading is all or nothing: the text is read
 * into a copy, which replaces the object only if no refusal was recorded. Members absent from the
 * text keep the values they had, and unknown ones are ignored.
 */
#include "game/core/SaveData.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {
namespace {

using Json = nlohmann::json;

std::optional<std::int32_t> asInt32(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // too: 18446744073709551615 read as a signed number would become -1 and pass. 2147483647 is
    // accepted, 2147483648 is not, and neither is 5.0.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

// Fills `enemy` from one entry of m_EnemyData; the reason for refusing it otherwise.
std::optional<std::string> readEnemy(const Json& entry, SaveData::EnemyData& enemy) {
    // An empty result means success here; a text is the reason for refusal.
    if (!entry.is_object()) return "an m_EnemyData entry is not an object";
    if (const auto uuid = entry.find("m_Uuid"); uuid != entry.end()) {
        if (!uuid->is_string()) return "m_Uuid is not text";
        enemy.m_Uuid = uuid->get<std::string>();
    }
    if (const auto health = entry.find("m_Health"); health != entry.end()) {
        const std::optional<std::int32_t> n = asInt32(*health);
        if (!n) return "m_Health is not a 32-bit integer";
        enemy.m_Health = *n;
    }
    return std::nullopt;
}

} // namespace

std::string SaveData::ToJson() const {
    // The ordered type keeps the members as inserted; plain json would sort m_EnemyData before
    // m_Score.
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    for (const EnemyData& enemy : m_EnemyData) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["m_Uuid"] = enemy.m_Uuid;
        entry["m_Health"] = enemy.m_Health;
        enemies.push_back(std::move(entry));
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["m_Score"] = m_Score;
    object["m_EnemyData"] = std::move(enemies);
    // Bytes that are not valid UTF-8 are replaced in the output, where the default handler would
    // throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveData::LoadFromJson(std::string_view a_Json) {
    // Built on a copy and swapped in only when the whole text was usable.
    SaveData loaded = *this;
    std::optional<std::string> refusal;
    try {
        // With exceptions off, malformed text gives a discarded value, tested next.
        const Json json = Json::parse(a_Json.begin(), a_Json.end(), nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded()) {
            refusal = "not valid JSON";
        } else if (!json.is_object()) {
            refusal = "not a JSON object";
        } else {
            if (const auto score = json.find("m_Score"); score != json.end()) {
                if (const std::optional<std::int32_t> n = asInt32(*score))
                    loaded.m_Score = *n;
                else
                    refusal = "m_Score is not a 32-bit integer";
            }
            // Skipped after a bad score, so the first reason is the one logged.
            if (const auto enemies = json.find("m_EnemyData"); !refusal && enemies != json.end()) {
                if (!enemies->is_array()) {
                    refusal = "m_EnemyData is not a list";
                } else {
                    // The copy still holds the current enemies; without this the loaded ones would
                    // be appended to them. An empty list in the text therefore removes them all.
                    loaded.m_EnemyData.clear();
                    for (const Json& entry : *enemies) {
                        EnemyData enemy;
                        refusal = readEnemy(entry, enemy);
                        // If the second of three entries is bad, the first is discarded along with
                        // the copy.
                        if (refusal) break;
                        loaded.m_EnemyData.push_back(std::move(enemy));
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        refusal = e.what();
    }
    if (refusal) {
        engine::Log::error("Failed to load save data from JSON: " + *refusal);
        return false;
    }
    *this = std::move(loaded);
    return true;
}

} // namespace game
