/*
 * Loads scenes and prefabs written as JSON and checks the objects, references and callbacks that
 * come out. Text goes in by scene name, as a string, as prefab files, or as documents parsed
 * beforehand, and the load runs at once, over frames or step by step. Recorder::Journal is shared
 * by the recorders and holds entries such as "Leaf.awake", which show what woke and in which
 * order. Failure tests compare ObjectTable::liveCount() before and after a load, so the first
 * count has to be taken once the test's own scene exists. Tests that move the content path set it
 * back to the fixtures folder, because named scenes and prefabs are found through it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Recorder.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneLoader.h"
#include "support/EngineFixture.h"

using engine::SceneLoader;

namespace {

class SceneLoaderTest : public EngineFixture {};

TEST_F(SceneLoaderTest, LoadsObjectsSettingsReferencesAndPrefabInstances) {
    std::string error;
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Fixture", &error)) << error;
    engine::Scene& s = scene();
    EXPECT_EQ(s.name(), "Fixture");

    // Paths start at a root object and name each child after a slash, so "Canvas/Panel" is the
    // Panel under the root Canvas.
    auto* config = s.findByPath("Config")->getComponent<Settings>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Flag);
    EXPECT_EQ(config->Count, 3);
    EXPECT_FLOAT_EQ(config->Speed, 2.5f);
    EXPECT_EQ(config->Text, "hi");
    EXPECT_EQ(config->Offset, engine::Vec3(1, 2, 3));
    // 128 / 255 is about 0.50196. The tolerance of 1e-3 still tells it from a plain 0.5, which is
    // 0.00196 away.
    EXPECT_NEAR(config->Tint.a, 128.0f / 255.0f, 1e-3);
    EXPECT_EQ(config->State, Mood::Tense);
    EXPECT_FLOAT_EQ(config->Fade.evaluate(0.5f), 0.5f);
    EXPECT_EQ(config->MyTarget.get(), s.findByPath("Canvas"));
    EXPECT_EQ(config->MyRecorder.get(), s.findByPath("Canvas/Panel")->getComponent<Recorder>());
    // The size has to hold before the entries are indexed. The third entry is an empty reference
    // that keeps its place, so the list counts 3 and not 2.
    ASSERT_EQ(config->MyList.size(), 3u);
    EXPECT_EQ(config->MyList[1].get(), s.findByPath("Canvas/Panel"));
    EXPECT_FALSE(config->MyList[2]);
    ASSERT_EQ(config->Spawns.size(), 1u);
    // A field may refer to a component as well as to an object; here the reference must give the
    // very Transform that Panel owns.
    EXPECT_EQ(config->Spawns[0].Target.get(), &s.findByPath("Canvas/Panel")->transform());
    EXPECT_EQ(config->Spawns[0].Weights, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.findByPath("Canvas/Panel")->layer(), 5);

    // Each prefab instance resolves its own relative references.
    auto* doorA = s.findByPath("Door A");
    auto* doorB = s.findByPath("Door B");
    ASSERT_TRUE(doorA && doorB);
    EXPECT_EQ(doorA->getComponent<Settings>()->MyTarget.get(), s.findByPath("Door A/Leaf"));
    EXPECT_EQ(doorB->getComponent<Settings>()->MyRecorder.get(),
              s.findByPath("Door B/Leaf")->getComponent<Recorder>());
    // Door A's leaf carries a label and Door B's leaf has none, so a value set on one instance
    // must not reach the other one made from the same prefab.
    EXPECT_EQ(s.findByPath("Door A/Leaf")->getComponent<Recorder>()->Label, "leafA");
    EXPECT_EQ(s.findByPath("Door B/Leaf")->getComponent<Recorder>()->Label, "");
    EXPECT_EQ(doorA->tag(), "Door");
    EXPECT_FALSE(doorB->activeSelf());
    // The leaf sits 0.5 along the door's local +X; the door is turned 90 degrees about Y.
    const engine::Vec3 leaf = s.findByPath("Door A/Leaf")->transform().position();
    // A quarter turn about Y takes +X to -Z, so the offset (0.5, 0, 0) becomes (0, 0, -0.5): x
    // stays at the door's 5 and z ends at -0.5. The sine and cosine of 90 degrees are not exact in
    // floats, hence the tolerance.
    EXPECT_NEAR(leaf.x, 5.0f, 1e-4);
    EXPECT_NEAR(leaf.z, -0.5f, 1e-4);

    // Only the active objects woke.
    EXPECT_THAT(Recorder::Journal, ::testing::Contains("leafA.awake"));
    // Door B is inactive, and its unlabelled leaf would be logged under its object name, so a
    // count of 0 shows that nothing beneath an inactive parent woke.
    EXPECT_EQ(std::count(Recorder::Journal.begin(), Recorder::Journal.end(), "Leaf.awake"), 0);
}

// One faulty scene text and what its error must say. The description also becomes the test's name,
// and the fragments are searched for one by one, so their order in the message does not matter.
struct BrokenCase {
    const char* what;
    const char* text;
    std::vector<const char*> expected; // fragments of the error message
};

// Joins the engine fixture to a parameter, so each broken text runs as a test of its own with a
// fresh fixture.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, FailsCleanlyNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    emptyScene("Before");
    // Counted after the "Before" scene is made, so its objects are on both sides of the comparison
    // and a difference can come only from the broken load.
    const auto liveBefore = engine::ObjectTable::liveCount();
    auto result = SceneLoader::loadText(c.text, "broken.json");
    EXPECT_EQ(result.scene, nullptr);
    for (const char* fragment : c.expected) EXPECT_NE(result.error.find(fragment), std::string::npos) << result.error;
    EXPECT_EQ(engine::ObjectTable::liveCount(), liveBefore) << "nothing half-built is left";
    // The dangling reference case has a valid Recorder next to the failing component. It would log
    // an awake if objects woke before the references were resolved.
    EXPECT_TRUE(Recorder::Journal.empty()) << "no callback ran for the broken scene";
    // loadText hands its scene back in the result and does not make it the active one, so the
    // scene that was running stays.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Before");
}

// Errors found while parsing name the file, while later ones add the object path and the field,
// such as A/B and Recorder.Lable. The number cases fail at different stages: 1e400 is beyond a
// double (about 1.8e308) and fails in parsing, whereas 3.5e39 fits a double but not a float (about
// 3.4e38) and fails at Settings.Speed. 18446744073709551615 is 2^64 - 1, which fits an unsigned
// 64-bit integer but no signed one. A Roster list fails alike when it is written empty and when it
// is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"bad JSON", R"({"objects": [ {"name": "A"} )", {"broken.json", "bad JSON"}},
        BrokenCase{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   {"broken.json", "A", "unknown component type 'Nope'"}},
        BrokenCase{"unknown field",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "Lable": "x"}]}]}]})",
                   {"broken.json", "A/B", "Recorder.Lable", "unknown field"}},
        BrokenCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Count": "three"}]}]})",
                   {"broken.json", "A", "Settings.Count", "expected int"}},
        BrokenCase{"wrong type in a list",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Spawns": [{"Weights": [1, "x"]}]}]}]})",
                   {"Settings.Spawns", "[0]", "Weights", "[1]"}},
        BrokenCase{"dangling reference",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Settings", "MyTarget": "Nowhere/Else"}]}]})",
                   {"broken.json", "A", "Settings.MyTarget", "dangling reference 'Nowhere/Else'"}},
        BrokenCase{"reference to an object without the component",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "MyRecorder": "A"}]}]})",
                   {"Settings.MyRecorder", "has no component Recorder"}},
        BrokenCase{"unknown enum value",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "State": "Bored"}]}]})",
                   {"Settings.State", "Bored"}},
        BrokenCase{"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
                   {"A", "unknown key 'positon'"}},
        BrokenCase{"missing prefab", R"({"objects": [{"prefab": "NoSuchPrefab"}]})",
                   {"prefab 'NoSuchPrefab' not found"}},
        BrokenCase{"empty designer list",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Roster", "Spots": [], "Names": ["x"]}]}]}]})",
                   {"broken.json", "A/B", "Roster.Spots", "is empty"}},
        BrokenCase{"designer list left out",
                   R"({"objects": [{"name": "A", "components": [{"type": "Roster", "Spots": ["A"]}]}]})",
                   {"broken.json", "A", "Roster.Names", "is empty"}},
        BrokenCase{"bad prefab override",
                   R"({"objects": [{"prefab": "Door", "overrides": {"Knob": {"active": false}}}]})",
                   {"no child 'Knob'"}},
        BrokenCase{"number beyond a double",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Speed": 1e400}]}]})",
                   {"broken.json", "number overflow", "1e400"}},
        BrokenCase{"number beyond a float",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Speed": 3.5e39}]}]})",
                   {"broken.json", "A", "Settings.Speed", "out of range for a float"}},
        BrokenCase{"vector beyond a float", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                   {"broken.json", "A: transform", "out of range"}},
        BrokenCase{"whole number beyond an int",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Count": 1e300}]}]})",
                   {"A", "Settings.Count", "out of range"}},
        BrokenCase{"whole number beyond 64 bits",
                   R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Weights": [], "Spawns": [{"Weights": [18446744073709551615]}]}]}]})",
                   {"A", "Settings.Spawns", "Weights", "out of range"}}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so "wrong type in
        // a list" becomes "wrong_type_in_a_list". Names must also be unique after the change:
        // descriptions that differ only in punctuation would collide.
        std::string n = info.param.what;
        // The cast in the test below matters because std::isalnum is undefined for a negative char
        // other than EOF.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SceneLoaderTest, DesignerListsThatAreFilledLoadAndOtherListsMayStayEmpty) {
    // A list holding one null counts as filled, since what matters is the number of entries and
    // not what they refer to. Optional is not mentioned in the text and may stay empty without an
    // error.
    auto result = SceneLoader::loadText(
        R"({"objects": [{"name": "A", "components": [{"type": "Roster", "Spots": [null], "Names": ["x"]}]}]})", "ok.json");
    ASSERT_NE(result.scene, nullptr) << result.error;
    const auto* roster = result.scene->findByPath("A")->getComponent<Roster>();
    EXPECT_EQ(roster->Spots.size(), 1u);
    EXPECT_TRUE(roster->Optional.empty());
}

// A chain of children `depth` objects deep, written as text (a writer that recursed would not get far).
std::string chainScene(int depth) {
    // The leaf counts as one of the objects, so depth - 1 wrappers go around it: a depth of 3
    // gives n/n/leaf.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth - 1; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    // Each wrapper opened one object and one array, which close here in the reverse order.
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneLoaderTest, NestingIsLimitedWithAnErrorNamingTheFileAndObject) {
    emptyScene("Before");
    // The deepest chain allowed must load, and one object more must fail. The number 128 is also
    // written out in an expected message below, so a change of the limit has to be made there too.
    const int limit = SceneLoader::kMaxObjectDepth;
    auto ok = SceneLoader::loadText(chainScene(limit), "deep.json");
    ASSERT_TRUE(ok.scene) << ok.error;
    // Builds limit - 1 names "n": one to start with and limit - 2 from the loop. With "/leaf"
    // added the path has exactly limit names, 128 for a limit of 128.
    std::string leaf = "n";
    for (int i = 1; i < limit - 1; ++i) leaf += "/n";
    EXPECT_NE(ok.scene->findByPath(leaf + "/leaf"), nullptr);

    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // An int field given 100,000 nested arrays. The JSON parser's own depth limit stops this
    // before the field's type is looked at, so the message speaks of bad JSON and names no object.
    const std::string deepJson = R"({"objects": [{"name": "A", "components": [{"type": "Settings", "Count": )" +
                                 std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    // One object too many means 129 objects, or 2 * 129 + 1 = 259 JSON levels, which is under the
    // parser's 512, so the object limit is what answers. Its failing path has 128 names "n" before
    // the leaf, and the expected fragment with 127 is the tail of it. The chain of 5,000 passes
    // both limits, so its fragment leaves the number out.
    const Case cases[] = {
        {"one object too many", chainScene(limit + 1), {"deep.json", leaf + "/leaf", "nested deeper than 128"}},
        {"a chain of 5,000", chainScene(5000), {"deep.json", "nested deeper than"}},
        {"a value nested 100,000 deep", deepJson, {"deep.json", "bad JSON", "nested deeper than 512"}},
    };
    // The scene in ok is still alive here and stays so to the end of the test, so it is counted on
    // both sides.
    const auto liveBefore = engine::ObjectTable::liveCount();
    for (const Case& c : cases) {
        auto result = SceneLoader::loadText(c.text, "deep.json");
        EXPECT_EQ(result.scene, nullptr) << c.what;
        for (const auto& fragment : c.expected)
            EXPECT_NE(result.error.find(fragment), std::string::npos) << c.what << ": " << result.error.substr(0, 200);
        EXPECT_EQ(engine::ObjectTable::liveCount(), liveBefore) << c.what << ": nothing half-built is left";
    }
}

// Prefab files read ahead of an instantiation (on any thread) fail the same way: an error, no throw.
TEST_F(SceneLoaderTest, PrefabsReadAheadReportImpossibleNumbersAndDeepNesting) {
    // The process id keeps test processes that run side by side out of each other's folders.
    const auto content = std::filesystem::temp_directory_path() / ("prefabs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "prefabs");
    // The content path is shared by the whole process. Prefabs are looked for in its "prefabs"
    // folder under their name with ".json" added.
    engine::Application::setContentPath(content);
    const std::pair<const char*, std::string> cases[] = {
        {"number overflow", R"({"name": "Huge", "position": [0, 1e400, 0]})"},
        {"nested deeper than", R"({"name": "Deep", "components": [{"type": "Settings", "Count": )" +
                                   std::string(100000, '[') + std::string(100000, ']') + "}]}"},
    };
    for (const auto& [fragment, text] : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before readPrefabs opens it. Opening it also empties the file left by the case
        // before.
        std::ofstream(content / "prefabs" / "Broken.json") << text;
        // The map is new for each case, so a document from the first cannot stand in for the
        // second.
        SceneLoader::PrefabDocuments documents;
        std::string error;
        EXPECT_FALSE(SceneLoader::readPrefabs("Broken", documents, error));
        EXPECT_NE(error.find("Broken.json"), std::string::npos) << error.substr(0, 200);
        EXPECT_NE(error.find(fragment), std::string::npos) << error.substr(0, 200);
    }
    // Later tests in this process load their fixtures by name, so the path must point there again
    // before the temporary folder goes.
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    std::filesystem::remove_all(content);
}

// A list of references that a prefab sets and an override sets again: the override's list is
// what the scene gets. The prefab's references were still waiting to be resolved when the list
// was built anew; written late, they put its old entries back (the same length) or land in freed
// memory (a longer list, as on every load of the logo scene under the sanitizers).
TEST_F(SceneLoaderTest, AnOverriddenListOfReferencesTakesTheOverride) {
    const auto content = std::filesystem::temp_directory_path() / ("prefabs-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "prefabs");
    // The prefab's list has two entries, both relative to the instance and so meaning
    // Holder/Inner. None of the expected lists contains that object, so an entry left over from
    // the prefab shows up.
    std::ofstream(content / "prefabs" / "Holder.json")
        << R"({"name": "Holder", "children": [{"name": "Inner", "components": [{"type": "Settings", "MyList": ["./Inner", "./Inner"]}]}]})";
    engine::Application::setContentPath(content);
    // Against the prefab's two entries the override has two, five or none: the same size, a list
    // that has to grow, and one that must end up empty.
    const struct {
        const char* what;
        const char* list;
        std::vector<const char*> expected; // object paths, null for an empty entry
    } cases[] = {
        {"as long", R"(["A", null])", {"A", nullptr}},
        {"longer", R"(["A", "B", "C", null, "A"])", {"A", "B", "C", nullptr, "A"}},
        {"empty", R"([])", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overrides are keyed by child path, then component, then field. "A", "B" and "C" have no
        // leading "./", so they are looked up from the scene's roots and not inside the instance.
        auto result = SceneLoader::loadText(std::string(R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"},
            {"prefab": "Holder", "overrides": {"Inner": {"components": {"Settings": {"MyList": )") + c.list + "}}}}}]}",
                                            "lists.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::Scene& s = *result.scene;
        const auto* settings = s.findByPath("Holder/Inner")->getComponent<Settings>();
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(settings->MyList.size(), c.expected.size());
        // An empty entry is expected as a null pointer; the condition also keeps that null from
        // being passed to findByPath as a path.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(settings->MyList[i].get(), c.expected[i] ? s.findByPath(c.expected[i]) : nullptr) << i;
    }
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    std::filesystem::remove_all(content);
}

// The error names the file that was looked for, and the scene loaded first is still the active one
// after the failure.
TEST_F(SceneLoaderTest, AFailedLoadKeepsThePreviousScene) {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Fixture"));
    std::string error;
    EXPECT_FALSE(engine::SceneManager::loadSceneNow("DoesNotExist", &error));
    EXPECT_NE(error.find("DoesNotExist.json"), std::string::npos) << error;
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Fixture");
}

TEST_F(SceneLoaderTest, AsyncLoadSpreadsOverFramesAndSwapsInWhenDone) {
    emptyScene("Before");
    auto load = engine::SceneManager::loadSceneAsync("Fixture");
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Before") << "the old scene runs while the new one builds";
    int frames = 0;
    // The cap of 100 frames makes a load that never finishes fail the checks below instead of
    // hanging the test run.
    while (!load->isDone() && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->error().empty()) << load->error();
    // A load that did all its work in the first step would end with a count of 1, so at least 2
    // shows that it was spread out.
    EXPECT_GE(frames, 2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Fixture");
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST_F(SceneLoaderTest, PrefabInstancesAtRunTimeWakeAfterTheirFieldsAreSet) {
    engine::Scene& s = emptyScene();
    // One frame runs first, so the prefab arrives in a scene that is already running.
    step();
    std::string error;
    engine::GameObject* door = SceneLoader::instantiate(s, "Door", nullptr, error);
    ASSERT_NE(door, nullptr) << error;
    EXPECT_EQ(door->getComponent<Settings>()->MyTarget.get(), s.findByPath("Door/Leaf"));
    // The match is exact: awake comes before onEnable, each once. No frame is stepped after
    // instantiate, so both have run by the time it returns, and the reference checked above is set
    // by then too.
    EXPECT_THAT(Recorder::Journal, ::testing::ElementsAre("Leaf.awake", "Leaf.onEnable"));

    // The door made above is part of this count, so the failed call must neither add an object nor
    // take one away.
    const auto before = engine::ObjectTable::liveCount();
    EXPECT_EQ(SceneLoader::instantiate(s, "NoSuchPrefab", nullptr, error), nullptr);
    EXPECT_NE(error.find("NoSuchPrefab"), std::string::npos);
    EXPECT_EQ(engine::ObjectTable::liveCount(), before);
}

// Found by fuzzing: a prefab whose root fails halfway (here its second component has no type)
// left the half-built root in the live scene, active, and its first behaviour woke. Whatever
// step fails, nothing of the instance stays and nothing of it wakes.
TEST_F(SceneLoaderTest, AFailedStepwiseInstanceLeavesNothingAndWakesNothing) {
    engine::Scene& s = emptyScene();
    // A bystander root: the instance has to vanish while this one stays, which is why one root is
    // expected below.
    s.createObject("Before");
    step();
    Recorder::Journal.clear();
    // Each text begins with a valid Recorder, which would write to the journal if the instance
    // woke in spite of the later error. The keys "rota" and "nope" stand where "type" is needed,
    // so those components have no type.
    const struct {
        const char* what;
        const char* prefab;
    } cases[] = {
        {"the root's second component", R"({"name": "X", "components": [{"type": "Recorder"}, {"rota": "Settings"}]})"},
        {"a child", R"({"name": "X", "components": [{"type": "Recorder"}], "children": [{"name": "C", "components": [{"type": "Recorder"}, {"type": "Nope"}]}]})"},
        {"an instance of another prefab", R"({"prefab": "Door", "components": [{"type": "Recorder"}, {"nope": 1}]})"},
    };
    for (const auto& c : cases) {
        const auto before = engine::ObjectTable::liveCount();
        SceneLoader::PrefabDocuments documents;
        // The document is handed over already parsed, so "Broken" needs no file on disk.
        documents.emplace("Broken", engine::Json::parse(c.prefab));
        SceneLoader::Instancing instancing(s, "Broken", std::move(documents));
        // step returns true when the work is over, whether it succeeded or failed, so the loop
        // also ends on an error. The outcome is then read from error() and root().
        while (!instancing.step(1)) {
        }
        EXPECT_FALSE(instancing.error().empty()) << c.what;
        EXPECT_EQ(instancing.root(), nullptr) << c.what;
        // Destruction is deferred, so the roots and the live objects are counted after the pending
        // destroys have been carried out.
        s.flushDestroys();
        EXPECT_EQ(s.roots().size(), 1u) << c.what;
        EXPECT_EQ(engine::ObjectTable::liveCount(), before) << c.what;
        EXPECT_THAT(Recorder::Journal, ::testing::IsEmpty()) << c.what;
    }
}

} // namespace
