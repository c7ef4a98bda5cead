#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The platform's typed key-value preferences store, as the game sees it: read only. Older
// installations kept settings there; the game data store reads it as a fallback.
// A getter of a key that is missing or holds another type returns the type's zero value.
class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
};

// A preferences store kept in one JSON object file: each member is a key whose value is a
// string, an integer (32-bit) or a number. The file is read once, when the store is made.
// A missing file is an empty store; an unreadable or malformed one is an empty store too,
// with a log line naming the file.
class FilePreferencesStore final : public IPreferencesStore {
public:
    explicit FilePreferencesStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    bool hasKey(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    std::int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;

private:
    const nlohmann::json* find(std::string_view key) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

// The process-wide store the game reads.
class PreferencesStore {
public:
    PreferencesStore() = delete;

    // The current store; made on first use from defaultFile() (an empty store when there is
    // no such place).
    static std::shared_ptr<IPreferencesStore> current();
    // Replaces the current store; nullptr goes back to the default on the next current().
    static void setCurrent(std::shared_ptr<IPreferencesStore> store);

    // $XDG_CONFIG_HOME/marrowmere/preferences.json, else ~/.config/marrowmere/preferences.json;
    // empty when neither variable gives an absolute folder.
    static std::filesystem::path defaultFile();
};

} // namespace engine
