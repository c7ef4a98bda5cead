/*
 * Tests saving at three levels: SaveData to and from JSON, FileManager's reads and writes in the
 * data folder, and SaveDataManager, which joins the two and passes one SaveData through a list of
 * saveables. The JSON tests work in memory. The file tests use a fixture that points the
 * application's persistent data path at a fresh temporary folder, so that must happen before any
 * file call. Failures are checked through the return value, the data left behind and the captured
 * log lines together.
 */
#include "game/core/SaveData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/FileManager.h"
#include "game/core/ISaveable.h"
#include "game/core/SaveDataManager.h"

namespace fs = std::filesystem;
using game::FileManager;
using game::SaveData;
using game::SaveDataManager;

namespace {

SaveData sampleSave() {
    SaveData data;
    data.m_Score = 42;
    // The quotes inside the second id need escaping in JSON, and the negative health checks that
    // the sign is kept.
    data.m_EnemyData = {{"maid-1", 100}, {"ghost \"2\"", -5}};
    return data;
}

// Compares entries by position, so the same enemies in another order count as different. The size
// check comes first and keeps the index valid for both lists.
bool sameSave(const SaveData& a, const SaveData& b) {
    if (a.m_Score != b.m_Score || a.m_EnemyData.size() != b.m_EnemyData.size()) return false;
    for (std::size_t i = 0; i < a.m_EnemyData.size(); ++i)
        if (a.m_EnemyData[i].m_Uuid != b.m_EnemyData[i].m_Uuid || a.m_EnemyData[i].m_Health != b.m_EnemyData[i].m_Health)
            return false;
    return true;
}

TEST(SaveDataTest, ToJsonIsCompactInMemberOrder) {
    // An untouched save still writes both members, with an empty list rather than none.
    EXPECT_EQ(SaveData{}.ToJson(), R"({"m_Score":0,"m_EnemyData":[]})");
    EXPECT_EQ(sampleSave().ToJson(),
              R"({"m_Score":42,"m_EnemyData":[{"m_Uuid":"maid-1","m_Health":100},{"m_Uuid":"ghost \"2\"","m_Health":-5}]})");
}

TEST(SaveDataTest, LoadFromJsonRestoresWhatToJsonWrote) {
    SaveData loaded;
    // Three old entries against two saved ones: appending would leave five, and overwriting by
    // position would leave the third behind.
    loaded.m_EnemyData = {{"stale", 1}, {"stale", 2}, {"stale", 3}};
    ASSERT_TRUE(loaded.LoadFromJson(sampleSave().ToJson()));
    EXPECT_TRUE(sameSave(loaded, sampleSave()));
}

TEST(SaveDataTest, LoadFromJsonOverwritesOnlyTheMembersGiven) {
    SaveData data = sampleSave();
    // The unknown key is skipped without failing the load, and the absent list keeps its two
    // entries.
    ASSERT_TRUE(data.LoadFromJson(R"({"m_Score":7,"Unknown":true})"));
    EXPECT_EQ(data.m_Score, 7);
    EXPECT_EQ(data.m_EnemyData.size(), 2u);

    // A list that is given replaces the old one whole. The entry without m_Health gets 0, not the
    // 100 that stood at that position before.
    ASSERT_TRUE(data.LoadFromJson(R"({"m_EnemyData":[{"m_Uuid":"kotil"}]})"));
    EXPECT_EQ(data.m_Score, 7);
    ASSERT_EQ(data.m_EnemyData.size(), 1u);
    EXPECT_EQ(data.m_EnemyData[0].m_Uuid, "kotil");
    EXPECT_EQ(data.m_EnemyData[0].m_Health, 0);
}

TEST(SaveDataTest, UnusableJsonChangesNothingAndIsLogged) {
    // Covers text that does not parse, a wrong type at each level, and numbers that do not fit:
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits. Several texts give a good m_Score before
    // a bad list, so a loader that assigned members as it read them would leave the score at 1.
    const std::vector<std::string> texts = {
        "",
        "{\"m_Score\":",
        "[]",
        R"({"m_Score":"high"})",
        R"({"m_Score":4294967296})",
        R"({"m_Score":1,"m_EnemyData":{}})",
        R"({"m_Score":1,"m_EnemyData":[{"m_Uuid":"a","m_Health":1},{"m_Health":1.5}]})",
        R"({"m_EnemyData":[{"m_Uuid":3}]})",
        R"({"m_EnemyData":[7]})",
    };
    for (const std::string& text : texts) {
        SaveData data = sampleSave();
        // Made anew for each text so that the count below is the lines of this one load.
        engine::LogCapture log;
        EXPECT_FALSE(data.LoadFromJson(text)) << text;
        EXPECT_TRUE(sameSave(data, sampleSave())) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
}

// A saveable that writes a fixed part and remembers what it was given back.
class TestSaveable final : public game::ISaveable {
public:
    TestSaveable(std::string uuid, int health, std::vector<std::string>& calls)
        : uuid_(std::move(uuid)), health_(health), calls_(calls) {}

    void PopulateSaveData(SaveData& a_SaveData) override {
        calls_.push_back("populate " + uuid_);
        // Adds to the score instead of setting it, so the total shows that the saveables were
        // handed the same SaveData one after another.
        a_SaveData.m_Score += health_;
        a_SaveData.m_EnemyData.push_back({uuid_, health_});
    }
    void LoadFromSaveData(const SaveData& a_SaveData) override {
        calls_.push_back("load " + uuid_);
        // Takes a copy, so the test can look at it after the load has returned.
        received = a_SaveData;
    }

    // Empty until LoadFromSaveData is called, which tells "never loaded" from "loaded a blank
    // save".
    std::optional<SaveData> received;

private:
    std::string uuid_;
    int health_;
    // Shared by the saveables of a test so that one list shows the order across them. It is a
    // reference, so the vector must outlive them.
    std::vector<std::string>& calls_;
};

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "savefile-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer with a unique name and creates the
        // folder, which is why the pattern is a writable string and is read again afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The data folder sits one level below the root, so a test can put a file outside it that
        // TearDown still removes.
        folder_ = root_ / "data";
        fs::create_directory(folder_);
        engine::Application::setPersistentDataPath(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Builds the path the way the log messages spell it, for comparing text.
    std::string fullPath(const std::string& name) const { return folder_.string() + "/" + name; }

    fs::path root_;
    fs::path folder_;
};

TEST_F(SaveFileTest, FileManagerWritesAndReadsInTheDataFolder) {
    ASSERT_TRUE(FileManager::WriteToFile("slot.dat", "first"));
    // Writing to an existing name replaces the content instead of adding to it.
    ASSERT_TRUE(FileManager::WriteToFile("slot.dat", "second"));
    EXPECT_EQ(readFile(folder_ / "slot.dat"), "second");
    std::string result;
    EXPECT_TRUE(FileManager::LoadFromFile("slot.dat", result));
    EXPECT_EQ(result, "second");
}

TEST_F(SaveFileTest, FileManagerFailuresAreLoggedWithThePath) {
    engine::LogCapture log;
    // Starts non-empty to show that a failed read clears the result rather than leaving old text
    // in it.
    std::string result = "left over";
    EXPECT_FALSE(FileManager::LoadFromFile("absent.dat", result));
    EXPECT_EQ(result, "");
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 returning 0 means "starts with". The reason after the prefix is left
    // open because its wording depends on the system.
    EXPECT_EQ(log.lines()[0].rfind("Failed to read from " + fullPath("absent.dat") + " with exception ", 0), 0u)
        << log.lines()[0];

    fs::create_directory(folder_ / "taken.dat"); // a folder cannot be replaced by a file
    EXPECT_FALSE(FileManager::WriteToFile("taken.dat", "x"));
    // The same capture is still running, so the failed read's line is counted too.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].rfind("Failed to write to " + fullPath("taken.dat") + " with exception ", 0), 0u)
        << log.lines()[1];
}

TEST_F(SaveFileTest, FileManagerKeepsToTheDataFolder) {
    const std::string outside = (root_ / "outside.dat").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loop starts.
    std::ofstream(outside) << "keep";
    // A path that climbs out, an absolute path, an empty name and the parent folder itself.
    for (const std::string name : {"../outside.dat", outside.c_str(), "", ".."}) {
        engine::LogCapture log;
        EXPECT_FALSE(FileManager::WriteToFile(name, "overwritten")) << name;
        std::string result;
        EXPECT_FALSE(FileManager::LoadFromFile(name, result)) << name;
        EXPECT_EQ(result, "") << name;
        // One line from the refused write and one from the refused read.
        EXPECT_EQ(log.lines().size(), 2u) << name;
    }
    EXPECT_EQ(readFile(outside), "keep");
    // A refused write must not leave a partial or temporary file behind either.
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SaveFileTest, SaveThenLoadGoesThroughEverySaveableInOrder) {
    std::vector<std::string> calls;
    TestSaveable maid("maid-1", 100, calls);
    TestSaveable ghost("ghost-2", 30, calls);
    {
        engine::LogCapture log;
        // The null entry must be skipped without disturbing the order of the others.
        SaveDataManager::SaveJsonData({&maid, nullptr, &ghost});
        EXPECT_TRUE(log.contains("Save successful"));
    }
    // The score is 100 + 30, and the entries stand in the order of the list.
    EXPECT_EQ(readFile(folder_ / "SaveData01.dat"),
              R"({"m_Score":130,"m_EnemyData":[{"m_Uuid":"maid-1","m_Health":100},{"m_Uuid":"ghost-2","m_Health":30}]})");

    engine::LogCapture log;
    SaveDataManager::LoadJsonData({&maid, &ghost});
    EXPECT_TRUE(log.contains("Load complete"));
    EXPECT_EQ(calls, (std::vector<std::string>{"populate maid-1", "populate ghost-2", "load maid-1", "load ghost-2"}));
    ASSERT_TRUE(maid.received && ghost.received);
    EXPECT_EQ(maid.received->m_Score, 130);
    // Each saveable gets the whole save, not just its own entry, and has to find its part by id.
    EXPECT_EQ(ghost.received->m_EnemyData.size(), 2u);
}

TEST_F(SaveFileTest, LoadWithoutAUsableSaveLeavesSaveablesAlone) {
    std::vector<std::string> calls;
    TestSaveable maid("maid-1", 100, calls);
    // Null stands for no save file at all, then comes JSON cut short, then valid JSON that is not
    // an object. The cast gives the list's elements one common type, which a bare nullptr beside
    // string literals would not.
    for (const char* content : {static_cast<const char*>(nullptr), "{\"m_Score\":", "[]"}) {
        if (content) std::ofstream(folder_ / "SaveData01.dat") << content;
        engine::LogCapture log;
        SaveDataManager::LoadJsonData({&maid});
        EXPECT_FALSE(log.contains("Load complete"));
        EXPECT_EQ(log.lines().size(), 1u) << "the failure itself is logged";
    }
    // Checked once after the loop: none of the three loads may have reached the saveable.
    EXPECT_TRUE(calls.empty());
}

TEST_F(SaveFileTest, FailedSaveSaysSo) {
    std::vector<std::string> calls;
    TestSaveable maid("maid-1", 100, calls);
    // A folder in the save file's place makes the write fail whatever rights the test runs with,
    // unlike a read-only file.
    fs::create_directory(folder_ / "SaveData01.dat");
    engine::LogCapture log;
    SaveDataManager::SaveJsonData({&maid});
    EXPECT_FALSE(log.contains("Save successful"));
    EXPECT_TRUE(log.contains("Failed to write to " + fullPath("SaveData01.dat")));
}

} // namespace
