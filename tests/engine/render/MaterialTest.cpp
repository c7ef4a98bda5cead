/*
 * Checks material settings from the JSON text up to the scene object that uses them. Parsing is
 * tested on text alone, then loading by name from a folder, and then the shared lookup that
 * returns the fallback material when a name cannot be loaded. The library is used through static
 * calls, so its folder is shared state, and the fixture points it at the shipped materials before
 * each test. Problems are checked in two places: the error string a call fills in, and the log the
 * fixture captures.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace engine {
namespace {

class MaterialTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One test moves the library to a temporary folder. Setting the folder again here keeps
        // that change from reaching the tests that run after it.
        MaterialLibrary::setFolder(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "materials");
    }
    LogCapture log;
};

TEST_F(MaterialTest, ReadsEverySettingFromItsFile) {
    std::string error;
    auto m = MaterialLibrary::parse(R"({"Color": "#FF800080", "Texture": "brick", "TextureSeed": 4,
        "Tiling": [0.5, 2], "EmissionColor": [0.1, 0.2, 0.3], "Smoothness": 0.7, "Unlit": true,
        "Transparent": true, "DoubleSided": true, "Floats": {"_Fade": 0.25}, "Colors": {"_Rim": [1, 0, 0]}})",
                                    "test", &error);
    ASSERT_TRUE(m) << error;
    // The hex digits are read in the order red, green, blue, alpha: FF gives 1, 80 gives 128/255,
    // 00 gives 0, and the last 80 is the alpha.
    EXPECT_EQ(m->color(), (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(m->textureName(), "brick");
    EXPECT_EQ(m->textureSeed(), 4u);
    EXPECT_EQ(m->tiling(), Vec2(0.5f, 2.0f));
    // The file gives three numbers here, so the alpha must come out as 1.
    EXPECT_EQ(m->emissionColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(m->smoothness(), 0.7f);
    EXPECT_TRUE(m->unlit());
    EXPECT_TRUE(m->transparent());
    EXPECT_TRUE(m->doubleSided());
    EXPECT_FLOAT_EQ(m->getFloat("_Fade"), 0.25f);
    // The opacity scale follows the _Fade float: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(m->opacityScale(), 0.75f);
    EXPECT_EQ(m->getColor("_Rim"), Color::red);
}

TEST_F(MaterialTest, NamedPropertiesMapToTheSettings) {
    Material m("m");
    m.setColor("_EmissionColor", Color{1, 0.5f, 0, 1});
    EXPECT_EQ(m.emissionColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.getColor("_EmissionColor"), m.emissionColor());
    m.setColor("_Color", Color::red);
    EXPECT_EQ(m.color(), Color::red);
    m.setFloat("_Glossiness", 2.0f); // clamped
    EXPECT_FLOAT_EQ(m.smoothness(), 1.0f);
    // Written as _Glossiness and read as _Smoothness: both names reach the one smoothness setting,
    // so the clamped value shows under either.
    EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), 1.0f);
    EXPECT_FALSE(m.hasFloat("_BlurScale"));
    // An unset float reads as 0, so only hasFloat can tell a missing value from a stored zero.
    EXPECT_FLOAT_EQ(m.getFloat("_BlurScale"), 0.0f);
    m.setFloat("_BlurScale", 3.5f);
    EXPECT_TRUE(m.hasFloat("_BlurScale"));
    EXPECT_FLOAT_EQ(m.getFloat("_BlurScale"), 3.5f);
    EXPECT_EQ(m.getColor("_Nothing"), Color::black);

    // A copy is a material of its own, with a new id and a marked name, but it takes over the
    // property values set so far.
    const Material copy(m);
    EXPECT_NE(copy.id(), m.id());
    EXPECT_EQ(copy.name(), "m (Instance)");
    EXPECT_FLOAT_EQ(copy.getFloat("_BlurScale"), 3.5f);
}

TEST_F(MaterialTest, BadFilesNameTheProblem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The two kinds of oversized number fail at different stages. 1e400 does not fit a double, so
    // reading the JSON already fails. 3.5e39 fits a double but is above the largest float, about
    // 3.4e38, so the error can still name the setting.
    const Case cases[] = {
        {R"({"Colour": [1, 1, 1]})", "unknown setting 'Colour'"},
        {R"({"Color": "red"})", "Color"},
        {R"({"Texture": "marble"})", "marble"},
        {R"({"Texture": "../../secret.png"})", "inside content/textures"},
        {R"({"Texture": "/etc/x.png"})", "inside content/textures"},
        {R"({"Smoothness": "shiny"})", "Smoothness"},
        {R"({"Unlit": 1})", "Unlit"},
        {R"({"TextureSeed": -3})", "TextureSeed"},
        {R"({"Floats": {"_Fade": "half"}})", "Floats._Fade"},
        {R"([1, 2])", "object"},
        {R"({"Color": [1, 1)", "not valid JSON"},
        {R"({"Smoothness": 1e400})", "number overflow"},
        {R"({"Smoothness": 3.5e39})", "Smoothness: number 3.5e+39 is out of range"},
        {R"({"Floats": {"_Fade": -1e39}})", "Floats._Fade"},
        {R"({"Color": [1, 1e39, 1]})", "Color"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MaterialLibrary::parse(c.text, "bad", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

// A number no float holds, in one material file, leaves that material grey and names the file;
// the scene that uses it still loads.
TEST_F(MaterialTest, AnImpossibleNumberInAMaterialFileFallsBackToGreyNamingTheFile) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("materials-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(FileUtil::writeFileAtomically(folder / "huge.json", R"({"Color": [1, 0, 0], "Smoothness": 1e400})"));
    MaterialLibrary::setFolder(folder);
    std::string error;
    EXPECT_EQ(MaterialLibrary::load("huge", &error), nullptr);
    EXPECT_NE(error.find((folder / "huge.json").string()), std::string::npos) << error;

    auto result = SceneLoader::loadText(
        R"({"objects": [{"name": "Wall", "components": [{"type": "MeshRenderer", "Mesh": "box", "Material": "huge"}]}]})",
        "room.json");
    ASSERT_TRUE(result.scene) << result.error;
    auto* wall = result.scene->findByPath("Wall")->getComponent<MeshRenderer>();
    // The wall must hold the very fallback object, not merely a grey material that looks the same.
    EXPECT_EQ(wall->sharedMaterial(), MaterialLibrary::fallback());
    EXPECT_TRUE(log.contains((folder / "huge.json").string()));
    std::filesystem::remove_all(folder);
}

TEST_F(MaterialTest, LibrarySharesLoadsAndFallsBackOnce) {
    auto a = MaterialLibrary::get("wood-floor");
    auto b = MaterialLibrary::get("wood-floor");
    // This compares pointers: both callers share one material, so a change made through one is
    // seen by the other.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->textureName(), "wood-planks");

    auto missing = MaterialLibrary::get("no-such-material");
    EXPECT_EQ(missing, MaterialLibrary::fallback());
    EXPECT_TRUE(log.contains("no-such-material"));
    // The first report has to go, or the check below would find it and could not show that the
    // second lookup stays silent.
    log.clear();
    MaterialLibrary::get("no-such-material");
    EXPECT_FALSE(log.contains("no-such-material")); // reported once

    // Names from designer data never reach outside the materials folder.
    std::string error;
    // One name for each way out of the rules: a parent folder, an absolute path, a doubled slash,
    // a backslash and a space.
    for (const char* name : {"../scenes/Menu", "/etc/passwd", "a//b", "x\\y", "wood floor"}) {
        EXPECT_EQ(MaterialLibrary::load(name, &error), nullptr) << name;
        EXPECT_NE(error.find("not a plain name"), std::string::npos) << name;
    }

    auto made = std::make_shared<Material>("made");
    MaterialLibrary::add("made-in-code", made);
    EXPECT_EQ(MaterialLibrary::get("made-in-code"), made);
}

TEST_F(MaterialTest, EveryShippedMaterialLoads) {
    int count = 0;
    for (const auto& file : FileUtil::listFiles(MaterialLibrary::folder())) {
        if (file.extension() != ".json") continue;
        std::string error;
        EXPECT_TRUE(MaterialLibrary::load(file.stem().string(), &error)) << error;
        ++count;
    }
    // Without a minimum count, an empty or wrong folder would pass, because the loop would have
    // nothing to check.
    EXPECT_GE(count, 10);
}

} // namespace
} // namespace engine
