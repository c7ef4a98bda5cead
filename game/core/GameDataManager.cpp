#include "game/core/GameDataManager.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"

namespace game {

MM_REGISTER_TYPE(GameDataManager)
void GameDataManager::reflect(engine::TypeBuilder<GameDataManager>& t) {
    t.staticOp("SetString", &GameDataManager::SetString)
        .staticOp("GetString", &GameDataManager::GetString)
        .staticOp("SetInt", &GameDataManager::SetInt)
        .staticOp("GetInt", &GameDataManager::GetInt)
        .staticOp("SetFloat", &GameDataManager::SetFloat)
        .staticOp("GetFloat", &GameDataManager::GetFloat)
        .staticOp("HasKey", &GameDataManager::HasKey)
        .staticOp("DeleteKey", &GameDataManager::DeleteKey)
        .staticOp("DeleteAll", &GameDataManager::DeleteAll);
    engine::ClassState::add("GameDataManager", &GameDataManager::ResetClassState);
}

namespace fs = std::filesystem;
using engine::FileUtil;
using engine::Log;

namespace {

using Json = nlohmann::json;
// Float key files are parsed with single-precision numbers: reading the text as a double and
// then narrowing it rounds twice and misses the stored value for a few floats.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Key text ends up in log lines; control characters (a newline, a NUL) are shown escaped so
// that a key cannot forge or cut a line.
std::string forLog(std::string_view text) { return "\"" + engine::Log::printable(text) + "\""; }

// The file name is the key text as it is, so a key must not be able to step out of the data
// folder or cut the path short.
bool refuseKey(std::string_view name, std::string_view operation) {
    // The empty key would be the hidden file ".json".
    const bool leaves = name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
                        name.empty() || name == "." || name == "..";
    if (leaves)
        Log::warning("GameDataManager." + std::string(operation) + ": refused key " + forLog(name) +
                     ", it does not name a file inside the data folder");
    return leaves;
}

// Key files hold one short value; anything bigger is not one, and reading it would only cost time.
constexpr std::size_t kMaxKeyFileBytes = 1 << 20;

// A write that was killed half-way leaves its temporary file beside the key; the first use of
// a data folder in a run clears what earlier runs left.
void clearLeftoversOnce() {
    static fs::path cleared;
    const fs::path& folder = engine::Application::persistentDataPath();
    if (cleared == folder) return;
    cleared = folder;
    std::string error;
    const int removed = FileUtil::removeLeftoverTemporaries(folder, &error);
    if (removed > 0)
        Log::info("Game data: removed " + std::to_string(removed) + " temporary file(s) left by interrupted writes");
    if (!error.empty()) Log::warning("Game data: cannot clear temporary files: " + error);
}

fs::path keyFile(std::string_view name) {
    return fs::path(engine::Application::persistentDataPath().string() + "/" + std::string(name) + ".json");
}

void logUnusable(const fs::path& file, const std::string& reason) {
    Log::warning("Game data file " + forLog(file.string()) + " cannot be read (" + reason +
                 "); the key reads as missing");
}

// The key file's JSON object, or nullopt when there is no usable file.
template <typename Kind, typename Document = typename Kind::Document>
std::optional<Document> readKeyFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (link.type() == fs::file_type::not_found) return std::nullopt;
    const fs::file_status status = fs::status(file, ec);

    std::string reason;
    if (status.type() == fs::file_type::not_found && link.type() == fs::file_type::symlink) {
        reason = "a link to nothing";
    } else if (ec) {
        reason = ec.message();
    } else if (std::optional<std::string> text = FileUtil::readWholeFile(file, &reason, kMaxKeyFileBytes)) {
        Document document = Kind::parse(*text);
        if (document.is_discarded())
            reason = "not valid JSON";
        else if (!document.is_object())
            reason = "not a JSON object";
        else
            return document;
    }
    logUnusable(file, reason);
    return std::nullopt;
}

struct StringKind {
    using Value = std::string;
    using Document = Json;
    static constexpr std::string_view kMember = "MyStringValue";

    static Document parse(const std::string& text) { return Json::parse(text, nullptr, /*allow_exceptions=*/false); }
    static Value& shared() { return GameDataManager::MyStringGameData.MyStringValue; }
    static std::optional<Value> fromMember(const Document& member, std::string& reason) {
        if (member.is_string()) return member.get<std::string>();
        reason = "not text";
        return std::nullopt;
    }
    static Value fromPreferences(const engine::IPreferencesStore& store, std::string_view name) {
        return store.getString(name);
    }
    static std::optional<std::string> serialise(const Value& value) {
        Json object = Json::object();
        object[std::string(kMember)] = value;
        // Text that is not valid UTF-8 is stored with replacement characters rather than lost.
        return object.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
};

struct IntKind {
    using Value = std::int32_t;
    using Document = Json;
    static constexpr std::string_view kMember = "MyIntValue";

    static Document parse(const std::string& text) { return Json::parse(text, nullptr, /*allow_exceptions=*/false); }
    static Value& shared() { return GameDataManager::MyIntGameData.MyIntValue; }
    static std::optional<Value> fromMember(const Document& member, std::string& reason) {
        constexpr auto kMin = std::numeric_limits<Value>::min();
        constexpr auto kMax = std::numeric_limits<Value>::max();
        reason = "outside the 32-bit range";
        if (member.is_number_unsigned()) {
            const auto n = member.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(kMax)) return static_cast<Value>(n);
            return std::nullopt;
        }
        if (member.is_number_integer()) {
            const auto n = member.get<std::int64_t>();
            if (n >= kMin && n <= kMax) return static_cast<Value>(n);
            return std::nullopt;
        }
        reason = "not a whole number";
        return std::nullopt;
    }
    static Value fromPreferences(const engine::IPreferencesStore& store, std::string_view name) {
        return store.getInt(name);
    }
    static std::optional<std::string> serialise(Value value) {
        Json object = Json::object();
        object[std::string(kMember)] = value;
        return object.dump();
    }
};

struct FloatKind {
    using Value = float;
    using Document = FloatJson;
    static constexpr std::string_view kMember = "MyFloatValue";

    static Document parse(const std::string& text) {
        Document exact = Document::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!exact.is_discarded()) return exact;
        // Valid JSON fails here only when a number is beyond float range; such a file is still
        // a key file, and an out-of-range member reads as 0.
        const Json wide = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (wide.is_discarded()) return exact;
        if (!wide.is_object()) return Document(); // reported as "not a JSON object"
        Document object = Document::object();
        // Other members are ignored; an out-of-range member becomes an infinity, which reads as unusable.
        if (const auto member = wide.find(kMember); member != wide.end()) {
            if (!member->is_number()) {
                object[std::string(kMember)] = nullptr;
            } else {
                const double n = member->get<double>();
                object[std::string(kMember)] = std::fabs(n) <= std::numeric_limits<float>::max()
                                                   ? static_cast<float>(n)
                                                   : std::numeric_limits<float>::infinity();
            }
        }
        return object;
    }
    static Value& shared() { return GameDataManager::MyFloatGameData.MyFloatValue; }
    static std::optional<Value> fromMember(const Document& member, std::string& reason) {
        if (member.is_number_unsigned()) return static_cast<Value>(member.get<std::uint64_t>());
        if (member.is_number_integer()) return static_cast<Value>(member.get<std::int64_t>());
        if (member.is_number_float()) {
            const float n = member.get<float>();
            if (std::isfinite(n)) return n;
            reason = "outside the float range";
            return std::nullopt;
        }
        reason = "not a number";
        return std::nullopt;
    }
    static Value fromPreferences(const engine::IPreferencesStore& store, std::string_view name) {
        return store.getFloat(name);
    }
    // The shortest text that reads back as the same float (0.2 rather than 0.20000000298...).
    static std::optional<std::string> serialise(Value value) {
        if (!std::isfinite(value)) return std::nullopt; // JSON has no infinity or NaN
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        // "-0" would read back as the integer 0 and lose the sign.
        const std::string number = value == 0.0f && std::signbit(value) ? "-0.0" : std::string(digits, result.ptr);
        return "{\"" + std::string(kMember) + "\":" + number + "}";
    }
};

template <typename Kind>
void writeKeyFile(const fs::path& file, const typename Kind::Value& value) {
    const std::optional<std::string> text = Kind::serialise(value);
    if (!text) {
        Log::error("Game data file " + forLog(file.string()) + " not written: the value has no JSON form");
        return;
    }
    std::string error;
    if (!FileUtil::writeFileAtomically(file, *text, &error))
        Log::error("Cannot write game data file " + forLog(file.string()) + ": " + error);
}

template <typename Kind>
void setValue(std::string_view operation, std::string_view name, const typename Kind::Value& value) {
    try {
        if (refuseKey(name, operation)) return;
        clearLeftoversOnce();
        typename Kind::Value& shared = Kind::shared();
        shared = value;
        writeKeyFile<Kind>(keyFile(name), shared);
    } catch (const std::exception& e) {
        Log::error("GameDataManager." + std::string(operation) + " of key " + forLog(name) + " failed: " + e.what());
    }
}

template <typename Kind>
typename Kind::Value getValue(std::string_view operation, std::string_view name) {
    typename Kind::Value& shared = Kind::shared();
    try {
        if (refuseKey(name, operation)) {
            shared = {};
            return shared;
        }
        clearLeftoversOnce();
        const fs::path file = keyFile(name);
        if (const std::optional<typename Kind::Document> document = readKeyFile<Kind>(file)) {
            // A member of another name or type (a text key read as a number) reads as missing.
            const std::string member = "\"" + std::string(Kind::kMember) + "\"";
            std::string reason = "no " + member + " member";
            std::optional<typename Kind::Value> value;
            if (const auto found = document->find(Kind::kMember); found != document->end()) {
                value = Kind::fromMember(*found, reason);
                reason = member + " is " + reason;
            }
            if (!value) logUnusable(file, reason);
            shared = value.value_or(typename Kind::Value{});
            return shared;
        }
        // Values kept by older installations move into their key file on first read.
        const std::shared_ptr<engine::IPreferencesStore> preferences = engine::PreferencesStore::current();
        if (preferences && preferences->hasKey(name)) {
            shared = Kind::fromPreferences(*preferences, name);
            writeKeyFile<Kind>(file, shared);
            return shared;
        }
        shared = {};
    } catch (const std::exception& e) {
        Log::error("GameDataManager." + std::string(operation) + " of key " + forLog(name) + " failed: " + e.what());
        shared = {};
    }
    return shared;
}

} // namespace

void GameDataManager::SetString(std::string_view Name, std::string_view Value) {
    setValue<StringKind>("SetString", Name, std::string(Value));
}

std::string GameDataManager::GetString(std::string_view Name) { return getValue<StringKind>("GetString", Name); }

void GameDataManager::SetInt(std::string_view Name, std::int32_t Value) { setValue<IntKind>("SetInt", Name, Value); }

std::int32_t GameDataManager::GetInt(std::string_view Name) { return getValue<IntKind>("GetInt", Name); }

void GameDataManager::SetFloat(std::string_view Name, float Value) { setValue<FloatKind>("SetFloat", Name, Value); }

float GameDataManager::GetFloat(std::string_view Name) { return getValue<FloatKind>("GetFloat", Name); }

bool GameDataManager::HasKey(std::string_view Name) {
    bool& shared = MyHasKeyGameData.MyHasKeyValue;
    shared = false;
    try {
        if (refuseKey(Name, "HasKey")) return shared;
        clearLeftoversOnce();
        std::error_code ec;
        shared = fs::exists(keyFile(Name), ec);
        if (!shared) {
            const std::shared_ptr<engine::IPreferencesStore> preferences = engine::PreferencesStore::current();
            shared = preferences && preferences->hasKey(Name);
        }
    } catch (const std::exception& e) {
        Log::error("GameDataManager.HasKey of key " + forLog(Name) + " failed: " + e.what());
    }
    return shared;
}

void GameDataManager::DeleteKey(std::string_view Name) {
    try {
        if (refuseKey(Name, "DeleteKey")) return;
        clearLeftoversOnce();
        const fs::path file = keyFile(Name);
        std::string error;
        if (!FileUtil::removeFile(file, &error))
            Log::error("Cannot delete game data file " + forLog(file.string()) + ": " + error);
    } catch (const std::exception& e) {
        Log::error("GameDataManager.DeleteKey of key " + forLog(Name) + " failed: " + e.what());
    }
}

void GameDataManager::DeleteAll() {
    try {
        const fs::path& folder = engine::Application::persistentDataPath();
        std::string error;
        const std::vector<fs::path> files = FileUtil::listFiles(folder, &error);
        if (!error.empty()) Log::error("Cannot list the data folder " + forLog(folder.string()) + ": " + error);
        for (const fs::path& file : files) {
            if (!FileUtil::removeFile(file, &error))
                Log::error("Cannot delete " + forLog(file.string()) + ": " + error);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("GameDataManager.DeleteAll failed: ") + e.what());
    }
}

void GameDataManager::ResetClassState() {
    MyHasKeyGameData = HasKeyGameData{};
    MyIntGameData = IntGameData{};
    MyFloatGameData = FloatGameData{};
    MyStringGameData = StringGameData{};
}

} // namespace game
