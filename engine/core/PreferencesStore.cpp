/*
 * Loads one JSON file of stored preferences and answers typed lookups from memory. The constructor
 * replaces the empty object in values_ only after the file has passed each check, so after a
 * failure the lookups simply find nothing. The getters go through find(), which hides values of
 * types the store does not serve. The process-wide store is one shared pointer that current()
 * fills on demand and setCurrent() swaps.
 */
#include "engine/core/PreferencesStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Stands in when there is no default file path, so callers of current() need no null check.
class EmptyPreferencesStore final : public IPreferencesStore {
public:
    bool hasKey(std::string_view) const override { return false; }
    std::string getString(std::string_view) const override { return {}; }
    std::int32_t getInt(std::string_view) const override { return 0; }
    float getFloat(std::string_view) const override { return 0.0f; }
};

// Returned by reference so that current() and setCurrent() work on the same pointer, which is
// constructed at the first call.
std::shared_ptr<IPreferencesStore>& currentStore() {
    static std::shared_ptr<IPreferencesStore> store;
    return store;
}

void logUnreadable(const fs::path& file, std::string_view reason) {
    Log::warning("Cannot read the preferences store " + file.string() + " (" + std::string(reason) +
                 "); using no stored preferences");
}

} // namespace

FilePreferencesStore::FilePreferencesStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    // Tested before ec, because a missing file may set ec too and would then be logged as
    // unreadable.
    if (status.type() == fs::file_type::not_found) return; // never written: an empty store
    if (ec) {
        logUnreadable(file_, ec.message());
        return;
    }
    std::string error;
    const std::optional<std::string> text = FileUtil::readWholeFile(file_, &error);
    if (!text) {
        logUnreadable(file_, error);
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        logUnreadable(file_, "not valid JSON");
        return;
    }
    // Valid JSON such as [1, 2] parses but has no keys to look up.
    if (!parsed.is_object()) {
        logUnreadable(file_, "not a JSON object");
        return;
    }
    values_ = std::move(parsed);
}

const nlohmann::json* FilePreferencesStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (!it->is_string() && !it->is_number()) return nullptr; // no typed value of ours
    return &*it;
}

// True promises a string or a number, not a particular one: for "7" stored as text, getInt still
// returns 0.
bool FilePreferencesStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::string FilePreferencesStore::getString(std::string_view key) const {
    const nlohmann::json* value = find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::int32_t FilePreferencesStore::getInt(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (!value) return 0;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // This test comes first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass the range check. Here it gives
    // 0, as does 3000000000.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(kMax) ? static_cast<std::int32_t>(n) : 0;
    }
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        return n >= kMin && n <= kMax ? static_cast<std::int32_t>(n) : 0;
    }
    return 0;
}

float FilePreferencesStore::getFloat(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number()) return 0.0f;
    const double n = value->get<double>();
    // Converting a double beyond float's range is undefined, so 1e39 gives 0. A whole number such
    // as 3 is accepted and becomes 3.0f.
    if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(n);
}

fs::path PreferencesStore::defaultFile() {
    const fs::path relative = fs::path("marrowmere") / "preferences.json";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / relative;
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".config" / relative;
    return {};
}

std::shared_ptr<IPreferencesStore> PreferencesStore::current() {
    std::shared_ptr<IPreferencesStore>& store = currentStore();
    // The environment is consulted only while no store is set.
    if (!store) {
        const fs::path file = defaultFile();
        if (file.empty())
            store = std::make_shared<EmptyPreferencesStore>();
        else
            store = std::make_shared<FilePreferencesStore>(file);
    }
    return store;
}

void PreferencesStore::setCurrent(std::shared_ptr<IPreferencesStore> store) { currentStore() = std::move(store); }

} // namespace engine
