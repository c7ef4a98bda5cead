/*
 * Tests the preferences store that reads a JSON file, and the shared current store with its
 * default location. The fixture provides a temporary folder and clears the current store after
 * each test. ScopedEnv changes the environment variables that decide the default file and puts
 * them back at the end of the scope. Values of the wrong type, missing files and broken files must
 * all read as empty or zero instead of failing.
 */
#include "engine/core/PreferencesStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::FilePreferencesStore;
using engine::PreferencesStore;

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "preferences-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The current store outlives a test. Dropping it keeps a store made for this folder from
        // reaching the next test.
        PreferencesStore::setCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path writeFile(const std::string& text) {
        const fs::path file = folder_ / "preferences.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path folder_;
};

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied, since setenv may invalidate what
    // getenv returned, and the optional tells an unset variable from an empty one. The name is
    // kept as a pointer, so it must outlive this object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PreferencesStoreTest, ReadsEachTypeAndZeroForOtherTypes) {
    const FilePreferencesStore store(writeFile(R"({
        "Language": "French", "JoystickMoveAndLookSwitch": 1, "Game Sound": 0.5,
        "Whole Float": 2, "Too Big": 4294967296, "Flag": true, "List": [1]})"));

    EXPECT_TRUE(store.hasKey("Language"));
    EXPECT_EQ(store.getString("Language"), "French");
    EXPECT_EQ(store.getInt("Language"), 0);
    EXPECT_EQ(store.getInt("JoystickMoveAndLookSwitch"), 1);
    EXPECT_EQ(store.getString("JoystickMoveAndLookSwitch"), "");
    EXPECT_FLOAT_EQ(store.getFloat("Game Sound"), 0.5f);
    EXPECT_EQ(store.getInt("Game Sound"), 0) << "a fraction is not an integer";
    EXPECT_FLOAT_EQ(store.getFloat("Whole Float"), 2.0f) << "JSON writes whole floats without a point";
    // 4294967296 is 2^32, too big for a 32-bit int, so it reads like a value of another type.
    EXPECT_EQ(store.getInt("Too Big"), 0);

    // Values of no type the store offers are not keys of it.
    EXPECT_FALSE(store.hasKey("Flag"));
    EXPECT_FALSE(store.hasKey("List"));
    EXPECT_FALSE(store.hasKey("Absent"));
    EXPECT_EQ(store.getString("Absent"), "");
}

TEST_F(PreferencesStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    // The capture starts before the store is built, so that a message logged by the constructor is
    // caught.
    engine::LogCapture log;
    const FilePreferencesStore store(folder_ / "never-written.json");
    EXPECT_FALSE(store.hasKey("Language"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesStoreTest, UnreadableFileIsAnEmptyStoreWithALogLine) {
    // Three ways to fail: no JSON at all, valid JSON whose top level is not an object, and an
    // object cut off in the middle.
    for (const char* text : {"not json", "[\"Language\"]", "{\"Language\":"}) {
        engine::LogCapture log;
        const fs::path file = writeFile(text);
        const FilePreferencesStore store(file);
        EXPECT_FALSE(store.hasKey("Language")) << text;
        EXPECT_TRUE(log.contains(file.string())) << text;
    }
}

TEST_F(PreferencesStoreTest, CurrentStoreCanBeReplacedAndReset) {
    const fs::path file = writeFile(R"({"Language":"German"})");
    ScopedEnv config("XDG_CONFIG_HOME", folder_.c_str());
    fs::create_directories(folder_ / "marrowmere");
    // The file moves to where the default lookup finds it under the XDG_CONFIG_HOME set above.
    // That setting has to last until the final check, after the reset.
    fs::rename(file, folder_ / "marrowmere" / "preferences.json");

    auto replacement = std::make_shared<FilePreferencesStore>(folder_ / "absent.json");
    PreferencesStore::setCurrent(replacement);
    EXPECT_EQ(PreferencesStore::current(), replacement);
    EXPECT_FALSE(PreferencesStore::current()->hasKey("Language"));

    PreferencesStore::setCurrent(nullptr); // back to the default file
    EXPECT_EQ(PreferencesStore::current()->getString("Language"), "German");
}

TEST_F(PreferencesStoreTest, DefaultFileFollowsTheConfigFolder) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PreferencesStore::defaultFile(), fs::path("/xdg/config/marrowmere/preferences.json"));
    }
    {
        // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config under
        // HOME.
        ScopedEnv config("XDG_CONFIG_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PreferencesStore::defaultFile(), fs::path("/home/player/.config/marrowmere/preferences.json"));
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_TRUE(PreferencesStore::defaultFile().empty());
        // Drops any store already chosen, so that the default is taken anew with both variables
        // unset.
        PreferencesStore::setCurrent(nullptr);
        EXPECT_FALSE(PreferencesStore::current()->hasKey("Language")) << "no place: an empty store";
    }
}

} // namespace
