/*
 * Checks a key-value store that keeps one small JSON file per key in the data folder and falls
 * back to an older preferences store for a key without a usable file. The fixture gives every test
 * an empty folder and an in-memory preferences store, then clears the static records that mirror
 * the last value read or written. Tests go through the static accessors and compare three things:
 * the returned value, the bytes on disk and the captured log. Bad keys, broken files and failed
 * writes must end in a zero value and a log line, not in an exception.
 */
#include "game/core/GameDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"

namespace fs = std::filesystem;
using game::GameDataManager;

namespace {

// The platform preferences store, held in memory so that tests can say what older
// installations left there.
class MemoryPreferences final : public engine::IPreferencesStore {
public:
    using Value = std::variant<std::string, std::int32_t, float>;
    // The transparent comparator lets find take a string_view without building a std::string
    // first.
    std::map<std::string, Value, std::less<>> values;

    bool hasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string getString(std::string_view key) const override { return get<std::string>(key); }
    std::int32_t getInt(std::string_view key) const override { return get<std::int32_t>(key); }
    float getFloat(std::string_view key) const override { return get<float>(key); }

private:
    // Gives T{} both for an absent key and for a value held as another type: a key holding the
    // text "French" reads as 0 through getInt, while hasKey still says true.
    template <typename T>
    T get(std::string_view key) const {
        const auto it = values.find(key);
        if (it == values.end()) return T{};
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : T{};
    }
};

class GameDataManagerTest : public ::testing::Test {
protected:
    // The data folder is nested one level down so that a test can put files beside it, or remove
    // it whole, and still stay inside root_. The path and the preferences are in place before the
    // class state is reset, so the test's first access finds both.
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so afterwards pattern holds the real
        // folder name.
        std::string pattern = (fs::temp_directory_path() / "gamedata-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        fs::create_directory(folder_);
        engine::Application::setPersistentDataPath(folder_);
        preferences_ = std::make_shared<MemoryPreferences>();
        engine::PreferencesStore::setCurrent(preferences_);
        GameDataManager::ResetClassState();
    }
    // The store and the records are static and would otherwise carry this test's values into the
    // next one. The error code overload keeps a failed removal from throwing.
    void TearDown() override {
        engine::PreferencesStore::setCurrent(nullptr);
        GameDataManager::ResetClassState();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path keyFile(const std::string& key) const { return folder_ / (key + ".json"); }

    // A file that cannot be opened reads as empty text, so a test that cares whether the file
    // exists has to ask fs::exists or list the folder.
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the next line reads the file.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Lists subfolders and dot files too, so a temporary file left by a write shows up here.
    // Sorted, because directory iteration has no fixed order.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;   // the data folder and whatever lies beside it
    fs::path folder_; // the persistent data folder
    std::shared_ptr<MemoryPreferences> preferences_;
};

TEST_F(GameDataManagerTest, KeyNeverWrittenReadsAsZeroAndCreatesNoFile) {
    // Stale values go into the records first, so the zeros checked at the end prove that a read of
    // a missing key overwrites them rather than leaving them alone.
    GameDataManager::MyStringGameData.MyStringValue = "stale";
    GameDataManager::MyIntGameData.MyIntValue = 7;
    GameDataManager::MyFloatGameData.MyFloatValue = 7.0f;

    EXPECT_EQ(GameDataManager::GetString("Menu First Run"), "");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 0);
    EXPECT_EQ(GameDataManager::GetFloat("Game Sound"), 0.0f);
    EXPECT_FALSE(GameDataManager::HasKey("Menu First Run"));

    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_EQ(GameDataManager::MyStringGameData.MyStringValue, "");
    EXPECT_EQ(GameDataManager::MyIntGameData.MyIntValue, 0);
    EXPECT_EQ(GameDataManager::MyFloatGameData.MyFloatValue, 0.0f);
}

TEST_F(GameDataManagerTest, EachSetWritesOneCompactMember) {
    struct Case {
        std::string key;
        std::function<void()> set;
        std::string content;
    };
    // The expected text is exact, without spaces or a final newline. Floats use a short form: 0.2f
    // is written as 0.2, not as the longer digits of its double value, and 1.0f as 1. The lowest
    // int is spelled -2147483647 - 1 because 2147483648 does not fit an int. The last row shows
    // that setting an empty text still writes a file, unlike deleting the key.
    const std::vector<Case> cases = {
        {"Easy State", [] { GameDataManager::SetString("Easy State", "Done"); }, R"({"MyStringValue":"Done"})"},
        {"Music AudioSource Default 3", [] { GameDataManager::SetFloat("Music AudioSource Default 3", 0.5f); },
         R"({"MyFloatValue":0.5})"},
        {"JoystickMoveAndLookSwitch", [] { GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1); },
         R"({"MyIntValue":1})"},
        {"Negative", [] { GameDataManager::SetInt("Negative", -2147483647 - 1); }, R"({"MyIntValue":-2147483648})"},
        {"JoystickRotationSensitivity", [] { GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f); },
         R"({"MyFloatValue":0.2})"},
        {"Game Sound", [] { GameDataManager::SetFloat("Game Sound", 1.0f); }, R"({"MyFloatValue":1})"},
        {"Quoted", [] { GameDataManager::SetString("Quoted", "a \"b\"\n\u00e9\u65e5"); },
         "{\"MyStringValue\":\"a \\\"b\\\"\\n\u00e9\u65e5\"}"},
        {"Easy State", [] { GameDataManager::SetString("Easy State", ""); }, R"({"MyStringValue":""})"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(readFile(keyFile(c.key)), c.content) << c.key;
        // With the key file gone the folder must be empty, so anything still listed is a
        // by-product of the write. It also gives the next case a clean folder.
        fs::remove(keyFile(c.key));
        EXPECT_TRUE(filesInFolder().empty()) << c.key << ": more than the key file was written";
    }
}

TEST_F(GameDataManagerTest, ValuesReadBackAndRecordsFollowTheLastAccess) {
    GameDataManager::SetString("Language", "Japanese");
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1);
    GameDataManager::SetFloat("Breath Sound", 0.75f);
    EXPECT_EQ(GameDataManager::MyStringGameData.MyStringValue, "Japanese");
    EXPECT_EQ(GameDataManager::MyIntGameData.MyIntValue, 1);

    // Clears the records but not the files, as a new start of the game would, so the reads below
    // have to get their values from disk.
    GameDataManager::ResetClassState();
    EXPECT_EQ(GameDataManager::MyStringGameData.MyStringValue, "");
    EXPECT_EQ(GameDataManager::GetString("Language"), "Japanese");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 1);
    EXPECT_EQ(GameDataManager::GetFloat("Breath Sound"), 0.75f);
    // The record follows reads as well as writes: it was empty after the reset and GetString
    // filled it again.
    EXPECT_EQ(GameDataManager::MyStringGameData.MyStringValue, "Japanese");
    EXPECT_EQ(GameDataManager::MyFloatGameData.MyFloatValue, 0.75f);

    GameDataManager::SetString("Language", "Korean"); // the last write wins
    EXPECT_EQ(GameDataManager::GetString("Language"), "Korean");
}

TEST_F(GameDataManagerTest, FloatsRoundTripExactly) {
    const std::vector<float> values = {
        0.2f, 0.1f, 1.0f / 3.0f, -0.0f, 123456.789f, 16777216.0f, 1e10f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
        7.038531e-26f, // read through a double, this one rounds to its neighbour
    };
    for (const float value : values) {
        GameDataManager::SetFloat("Value", value);
        const float read = GameDataManager::GetFloat("Value");
        // Bits are compared because == would accept 0.0f for -0.0f, hiding a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value))
            << value << " written as " << readFile(keyFile("Value"));
    }
}

// A member of another name or type (a text key read with GetInt) or out of the type's range
// reads as missing, with a log line naming the file; a usable member reads without one.
TEST_F(GameDataManagerTest, MemberOfAnotherNameOrTypeReadsAsZeroWithALogLine) {
    struct Case {
        std::string content;
        std::optional<std::string> text; // nullopt: unusable for this type
        std::optional<std::int32_t> integer;
        std::optional<float> number;
    };
    // The fields after the content are what GetString, GetInt and GetFloat may use. A whole number
    // serves as a float (7 reads as 7.0f), but 1.5 is not cut down to an int. 2147483648 is one
    // past the largest int32, and 18446744073709551615 would turn into -1 if it were simply
    // narrowed; both are refused, while -2147483648 just fits. 1e39 exceeds the largest float,
    // about 3.4e38, yet does no harm in a member that is not asked for.
    const std::vector<Case> cases = {
        {R"({"MyStringValue":"Done"})", "Done", {}, {}},
        {R"({"MyIntValue":7})", {}, 7, {}},
        {R"({"MyFloatValue":7})", {}, {}, 7.0f},
        {R"({"MyIntValue":"7","MyFloatValue":"7","MyStringValue":7})", {}, {}, {}},
        {R"({"MyIntValue":1.5})", {}, {}, {}},
        {R"({"MyIntValue":2147483648})", {}, {}, {}},
        {R"({"MyIntValue":18446744073709551615})", {}, {}, {}},
        {R"({"MyIntValue":-2147483649})", {}, {}, {}},
        {R"({"MyIntValue":-2147483648})", {}, -2147483647 - 1, {}},
        {R"({"MyFloatValue":1e39})", {}, {}, {}},
        {R"({"MyFloatValue":0.5,"Other":1e39})", {}, {}, 0.5f},
        {R"({"MyFloatValue":null,"Other":1})", {}, {}, {}},
        {R"({})", {}, {}, {}},
    };
    const std::string file = keyFile("Key").string();
    for (const Case& c : cases) {
        writeFile(keyFile("Key"), c.content);
        {
            // A fresh capture for each read, so a line logged by one getter cannot satisfy the
            // check on another.
            engine::LogCapture log;
            EXPECT_EQ(GameDataManager::GetString("Key"), c.text.value_or("")) << c.content;
            // Works in both directions: an unusable member must name the file in the log, and a
            // usable one must not.
            EXPECT_EQ(log.contains(file), !c.text) << c.content << ": GetString";
        }
        {
            engine::LogCapture log;
            // 99 is in no case, so the check below shows that a refused member sets the record to
            // 0 instead of leaving the old value.
            GameDataManager::MyIntGameData.MyIntValue = 99;
            EXPECT_EQ(GameDataManager::GetInt("Key"), c.integer.value_or(0)) << c.content;
            EXPECT_EQ(GameDataManager::MyIntGameData.MyIntValue, c.integer.value_or(0)) << c.content;
            EXPECT_EQ(log.contains(file), !c.integer) << c.content << ": GetInt";
        }
        {
            engine::LogCapture log;
            EXPECT_EQ(GameDataManager::GetFloat("Key"), c.number.value_or(0.0f)) << c.content;
            EXPECT_EQ(log.contains(file), !c.number) << c.content << ": GetFloat";
        }
        EXPECT_EQ(readFile(keyFile("Key")), c.content) << "a read never rewrites a file";
    }
}

TEST_F(GameDataManagerTest, PreferencesValueMovesIntoTheKeyFile) {
    preferences_->values = {{"Language", std::string("French")},
                            {"JoystickMoveAndLookSwitch", std::int32_t{1}},
                            {"Game Sound", 0.2f}};
    // No key file exists yet, so this answer comes from the preferences alone.
    EXPECT_TRUE(GameDataManager::HasKey("Language"));
    EXPECT_EQ(GameDataManager::GetString("Language"), "French");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 1);
    EXPECT_EQ(GameDataManager::GetFloat("Game Sound"), 0.2f);
    // The three reads above created these files; no Set was called. The type of the getter decides
    // which member is written.
    EXPECT_EQ(readFile(keyFile("Language")), R"({"MyStringValue":"French"})");
    EXPECT_EQ(readFile(keyFile("JoystickMoveAndLookSwitch")), R"({"MyIntValue":1})");
    EXPECT_EQ(readFile(keyFile("Game Sound")), R"({"MyFloatValue":0.2})");

    // From now on the files answer.
    preferences_->values = {{"Language", std::string("German")},
                            {"JoystickMoveAndLookSwitch", std::int32_t{0}},
                            {"Game Sound", 0.9f}};
    // The preferences now hold other values, so getting the old ones back proves that the key file
    // is asked first.
    EXPECT_EQ(GameDataManager::GetString("Language"), "French");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 1);
    EXPECT_EQ(GameDataManager::GetFloat("Game Sound"), 0.2f);
}

// DeleteKey removes the file but leaves the preferences alone, so a key with an old value there is
// not gone for good: the next read brings "Hard" back and writes it to a new file. A caller that
// wants the key to stay empty cannot rely on deletion.
TEST_F(GameDataManagerTest, DeletedKeyComesBackFromThePreferences) {
    preferences_->values = {{"Play Mode", std::string("Hard")}};
    GameDataManager::SetString("Play Mode", "Easy");
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Easy");

    GameDataManager::DeleteKey("Play Mode");
    EXPECT_FALSE(fs::exists(keyFile("Play Mode")));
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Hard");
    EXPECT_EQ(readFile(keyFile("Play Mode")), R"({"MyStringValue":"Hard"})");

    GameDataManager::DeleteKey("Never Written"); // nothing to delete is no failure
    EXPECT_TRUE(preferences_->hasKey("Play Mode"));
}

TEST_F(GameDataManagerTest, HasKeyLooksAtFileAndPreferences) {
    preferences_->values = {{"Old Key", std::int32_t{3}}};
    GameDataManager::SetString("Story First Run", "Done");
    struct Case {
        const char* key;
        bool expected;
    };
    // The three cases are a key with a file, a key found in the preferences and a key in neither.
    // HasKey leaves its answer in a record of its own, for false as well as true.
    for (const Case c : {Case{"Story First Run", true}, Case{"Old Key", true}, Case{"Game First Run", false}}) {
        EXPECT_EQ(GameDataManager::HasKey(c.key), c.expected) << c.key;
        EXPECT_EQ(GameDataManager::MyHasKeyGameData.MyHasKeyValue, c.expected) << c.key;
    }
    // Unlike a getter, HasKey does not move a preferences value into a key file.
    EXPECT_FALSE(fs::exists(keyFile("Old Key"))) << "HasKey writes nothing";
}

TEST_F(GameDataManagerTest, DeleteAllRemovesEveryTopLevelFileAndKeepsSubfolders) {
    preferences_->values = {{"Language", std::string("Russian")}};
    GameDataManager::SetString("Easy State", "Done");
    GameDataManager::SetFloat("Game Sound", 0.5f);
    // These two are not key files, yet DeleteAll takes them as well: it goes by place, not by name
    // or extension. Whatever must survive it has to live in a subfolder.
    writeFile(folder_ / "SaveData01.dat", "{}");
    writeFile(folder_ / "notes.txt", "x");
    fs::create_directory(folder_ / "Screenshots");
    writeFile(folder_ / "Screenshots" / "shot.png", "png");

    GameDataManager::DeleteAll();
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Screenshots"});
    EXPECT_EQ(readFile(folder_ / "Screenshots" / "shot.png"), "png");
    EXPECT_EQ(GameDataManager::GetString("Easy State"), "");
    EXPECT_EQ(GameDataManager::GetString("Language"), "Russian") << "the preferences store is not touched";
}

TEST_F(GameDataManagerTest, UnusableFileReadsAsMissingWithALogLine) {
    // In order: an empty file, text that is not JSON, two valid JSON values that are not objects,
    // an object cut off in the middle, and a string holding a byte that is never valid in UTF-8.
    const std::vector<std::string> contents = {"", "not json", "[1,2]", "\"Done\"", "{\"MyStringValue\":\"Do",
                                               "{\"MyStringValue\":\"\xff\"}"};
    for (const std::string& content : contents) {
        // The pass before left "Spanish" in the preferences, which would answer in place of the
        // broken file and hide the empty result checked next.
        preferences_->values.clear();
        writeFile(keyFile("Language"), content);
        {
            engine::LogCapture log;
            EXPECT_EQ(GameDataManager::GetString("Language"), "") << content;
            EXPECT_TRUE(log.contains(keyFile("Language").string())) << content;
        }
        // With a value in the preferences, that value is read and replaces the broken file.
        preferences_->values = {{"Language", std::string("Spanish")}};
        EXPECT_EQ(GameDataManager::GetString("Language"), "Spanish") << content;
        EXPECT_EQ(readFile(keyFile("Language")), R"({"MyStringValue":"Spanish"})") << content;
    }
}

TEST_F(GameDataManagerTest, OversizedFilesAndLinksToNothingReadAsMissingWithALogLine) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Here the letters alone fill 1 MiB (1048576 bytes) and the JSON around them adds 20 more, so
    // the file is just too large. The link points at a name that does not exist.
    const std::vector<Case> cases = {
        {"a file over 1 MiB",
         [](const fs::path& f) { writeFile(f, R"({"MyStringValue":")" + std::string(1 << 20, 'x') + "\"}"); },
         "larger than"},
        {"a link to nothing", [this](const fs::path& f) { fs::create_symlink(root_ / "gone.json", f); }, "link"},
    };
    for (const Case& c : cases) {
        const fs::path file = keyFile("Language");
        // Clears what the previous case made, since create_symlink fails when the name is already
        // taken.
        fs::remove(file);
        c.make(file);
        engine::LogCapture log;
        EXPECT_EQ(GameDataManager::GetString("Language"), "") << c.what;
        EXPECT_TRUE(log.contains(file.string())) << c.what;
        // The reason is checked too, so that a case refused on some other ground does not pass.
        EXPECT_TRUE(log.contains(c.reason)) << c.what;
    }
    // Just under the cap is still a key file.
    writeFile(keyFile("Language"), R"({"MyStringValue":")" + std::string((1 << 20) - 20, 'x') + "\"}");
    EXPECT_EQ(GameDataManager::GetString("Language").size(), std::size_t((1 << 20) - 20));
}

// What a write killed half-way leaves beside its key goes at the store's first use of the folder;
// other files that merely look alike stay.
TEST_F(GameDataManagerTest, TemporaryFilesOfKilledWritesAreRemovedOnFirstUse) {
    writeFile(keyFile("Easy State"), R"({"MyStringValue":"Done"})");
    // The pattern is a leading dot, the key file's name, ".tmp-" and six letters or digits.
    const std::vector<std::string> leftovers = {".Easy State.json.tmp-a1B2c3", ".Game Sound.json.tmp-ZZZZZZ"};
    // Each of these misses the pattern: the first has no leading dot, the second has no ".json"
    // and a suffix of three characters, the third ends in a character that is neither letter nor
    // digit.
    const std::vector<std::string> others = {"notes.json.tmp-a1B2c3", ".short.tmp-abc", ".Easy State.json.tmp-a1B2c!"};
    for (const auto& name : leftovers) writeFile(folder_ / name, R"({"MyStringValue":"half)");
    for (const auto& name : others) writeFile(folder_ / name, "x");

    // This read sets off the clean-up. It covers the whole folder and not just the key asked for,
    // since the leftover of "Game Sound" has to go as well.
    EXPECT_EQ(GameDataManager::GetString("Easy State"), "Done");
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    EXPECT_TRUE(fs::exists(keyFile("Easy State")));
}

TEST_F(GameDataManagerTest, FolderInPlaceOfTheFileReadsAsMissing) {
    fs::create_directory(keyFile("Language"));
    engine::LogCapture log;
    // A folder cannot be read as a key file, so the key counts as missing and the log names the
    // path.
    EXPECT_EQ(GameDataManager::GetInt("Language"), 0);
    EXPECT_TRUE(log.contains(keyFile("Language").string()));
}

TEST_F(GameDataManagerTest, KeysThatLeaveTheDataFolderAreRefused) {
    // "../Outside" would reach the file planted beside the data folder, and "Sub/Key" stays inside
    // it but is refused too, as is the backslash form. The key with a NUL is given its length, 9,
    // because a plain literal would end at "Cut".
    const std::vector<std::string> keys = {"../Outside", "Sub/Key", "..\\Outside", std::string("Cut\0Short", 9), ".",
                                           "..", ""};
    writeFile(root_ / "Outside.json", R"({"MyStringValue":"Precious"})");
    // The subfolder exists so that a write to "Sub/Key" could succeed; its staying empty then
    // shows a refusal and not a missing folder.
    fs::create_directory(folder_ / "Sub");
    for (const std::string& key : keys) {
        // The preferences hold a value under the same key, so the zeros below show that a refused
        // key does not reach the fallback either.
        preferences_->values = {{key, std::string("from preferences")}};
        engine::LogCapture log;
        GameDataManager::SetString(key, "secret-value");
        GameDataManager::SetInt(key, 5);
        GameDataManager::SetFloat(key, 5.0f);
        EXPECT_EQ(GameDataManager::GetString(key), "");
        EXPECT_EQ(GameDataManager::GetInt(key), 0);
        EXPECT_EQ(GameDataManager::GetFloat(key), 0.0f);
        EXPECT_FALSE(GameDataManager::HasKey(key));
        GameDataManager::DeleteKey(key);

        // One line per call: three sets, three gets, HasKey and DeleteKey make eight.
        EXPECT_EQ(log.lines().size(), 8u);
        EXPECT_TRUE(log.contains("refused key")) << key;
        EXPECT_FALSE(log.contains("secret-value")) << "values are not logged";
        // A raw NUL could cut the line short for whoever reads the log, so the key has to be
        // written in some other form.
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find('\0'), std::string::npos) << "the key's NUL reached the log";
    }
    EXPECT_TRUE(filesInFolder() == std::vector<std::string>{"Sub"});
    EXPECT_TRUE(fs::is_empty(folder_ / "Sub"));
    EXPECT_EQ(readFile(root_ / "Outside.json"), R"({"MyStringValue":"Precious"})");
}

TEST_F(GameDataManagerTest, FailedWriteIsLoggedAndTheGameGoesOn) {
    {
        engine::LogCapture log;
        GameDataManager::SetFloat("Game Sound", std::numeric_limits<float>::quiet_NaN());
        GameDataManager::SetFloat("Music Sound", std::numeric_limits<float>::infinity());
        // NaN and infinity log one line each and leave no file behind, not even an empty one.
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_TRUE(filesInFolder().empty()) << "JSON has no form for these";
    }
    fs::remove_all(folder_); // the data folder vanished under the game
    engine::LogCapture log;
    // The write fails and is logged without an exception, and the value is not kept in memory for
    // later: the read that follows finds no file and gives an empty text.
    GameDataManager::SetString("Easy State", "Done");
    EXPECT_TRUE(log.contains(keyFile("Easy State").string()));
    EXPECT_EQ(GameDataManager::GetString("Easy State"), "");
}

TEST_F(GameDataManagerTest, TextThatIsNotUtf8IsStoredWithReplacements) {
    // The byte FF never occurs in UTF-8, so it is stored as U+FFFD, the three bytes EF BF BD, and
    // three bytes in give five back. Writing is milder than reading here: the same byte found in a
    // key file makes the whole file unusable.
    GameDataManager::SetString("News", "ok\xff");
    EXPECT_EQ(GameDataManager::GetString("News"), "ok\xef\xbf\xbd");
}

} // namespace
