#include "engine/render/MaterialLibrary.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MaterialTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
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
    EXPECT_EQ(m->color(), (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(m->textureName(), "brick");
    EXPECT_EQ(m->textureSeed(), 4u);
    EXPECT_EQ(m->tiling(), Vec2(0.5f, 2.0f));
    EXPECT_EQ(m->emissionColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(m->smoothness(), 0.7f);
    EXPECT_TRUE(m->unlit());
    EXPECT_TRUE(m->transparent());
    EXPECT_TRUE(m->doubleSided());
    EXPECT_FLOAT_EQ(m->getFloat("_Fade"), 0.25f);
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
    EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), 1.0f);
    EXPECT_FALSE(m.hasFloat("_BlurScale"));
    EXPECT_FLOAT_EQ(m.getFloat("_BlurScale"), 0.0f);
    m.setFloat("_BlurScale", 3.5f);
    EXPECT_TRUE(m.hasFloat("_BlurScale"));
    EXPECT_FLOAT_EQ(m.getFloat("_BlurScale"), 3.5f);
    EXPECT_EQ(m.getColor("_Nothing"), Color::black);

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MaterialLibrary::parse(c.text, "bad", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(MaterialTest, LibrarySharesLoadsAndFallsBackOnce) {
    auto a = MaterialLibrary::get("wood-floor");
    auto b = MaterialLibrary::get("wood-floor");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->textureName(), "wood-planks");

    auto missing = MaterialLibrary::get("no-such-material");
    EXPECT_EQ(missing, MaterialLibrary::fallback());
    EXPECT_TRUE(log.contains("no-such-material"));
    log.clear();
    MaterialLibrary::get("no-such-material");
    EXPECT_FALSE(log.contains("no-such-material")); // reported once

    // Names from designer data never reach outside the materials folder.
    std::string error;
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
    EXPECT_GE(count, 10);
}

} // namespace
} // namespace engine
