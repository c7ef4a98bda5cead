#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "game/core/GameDataRecords.h"

namespace game {

// The game's settings and progress marks: one small JSON file per key in the persistent data
// folder ("<folder>/<key>.json", e.g. {"MyStringValue":"Done"}). Nothing is cached: every Get
// reads its file and every Set replaces it (atomically) at once.
//
// A key without a file falls back to the platform's preferences store (and is then moved into
// its file), and otherwise reads as empty text, 0 or 0.0. An unreadable or malformed file (not
// JSON, over 1 MiB, a link to nothing, or without a usable member of the type read) reads as
// missing, with a log line. Keys that would name a file outside the data folder (and the empty
// key) are refused. The first use of a data folder removes the temporary files of writes that
// were killed half-way. Nothing here throws.
class GameDataManager {
    MM_CLASS_STATE(GameDataManager)

public:
    GameDataManager() = delete;

    static void SetString(std::string_view Name, std::string_view Value);
    static std::string GetString(std::string_view Name);
    static void SetInt(std::string_view Name, std::int32_t Value);
    static std::int32_t GetInt(std::string_view Name);
    static void SetFloat(std::string_view Name, float Value);
    static float GetFloat(std::string_view Name);

    // True when the key's file exists or the preferences store holds the key.
    static bool HasKey(std::string_view Name);
    // Deletes the key's file (the preferences store is never touched).
    static void DeleteKey(std::string_view Name);
    // Deletes every regular file directly inside the data folder, of any name; subfolders stay.
    static void DeleteAll();

    // Back to freshly created records (a new run, or a test).
    static void ResetClassState();

    // The last value of each type that the store read or wrote (not a per-key cache).
    static inline HasKeyGameData MyHasKeyGameData{};
    static inline IntGameData MyIntGameData{};
    static inline FloatGameData MyFloatGameData{};
    static inline StringGameData MyStringGameData{};
};

} // namespace game
