#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/SceneLoader.h"
#include "game/support/GameFixture.h"

namespace {

// The Game scene's enemies with one of the designer lists they index emptied: the scene refuses
// to load and says which object and which field, instead of breaking in the middle of a night.
class DesignerListsTest : public GameFixture {
protected:
    engine::Json game() {
        std::ifstream in(std::string(MARROWMERE_CONTENT_DIR) + "/scenes/Game.json");
        std::stringstream text;
        text << in.rdbuf();
        return engine::Json::parse(text.str());
    }
    // The overrides of the prefab instance `name` under "Enemies".
    static engine::Json& overrides(engine::Json& scene, const std::string& name) {
        for (auto& root : scene["objects"])
            if (root.value("name", "") == "Enemies")
                for (auto& child : root["children"])
                    if (child.value("name", "") == name) return child["overrides"];
        throw std::runtime_error("no Enemies/" + name);
    }
};

TEST_F(DesignerListsTest, AnEmptiedListFailsTheLoadNamingTheObjectAndTheField) {
    struct Case {
        const char* enemy;
        const char* path; // inside the prefab
        const char* type;
        const char* field;
    };
    for (const Case& c : {Case{"Kotil", ".", "KotilSystem", "KotilPlaces"},
                          Case{"Merged Bodies", ".", "MergedBodiesSystem", "MergedBodiesPlaces"},
                          Case{"The Queen of Curses", ".", "TheQueenOfCursesSystem", "TheQueenOfCurses_HorrorActions"},
                          Case{"Girl Ghost", ".", "LoliSystem", "LoliAudioAttack"},
                          Case{"Girl Ghost", ".", "LoliSystem", "LoliCrawlAnimations"}}) {
        SCOPED_TRACE(c.field);
        engine::Json scene = game();
        overrides(scene, c.enemy)[c.path]["components"][c.type][c.field] = engine::Json::array();
        const auto result = engine::SceneLoader::loadText(scene.dump(), "Game.json");
        EXPECT_EQ(result.scene, nullptr);
        for (const std::string part : {std::string("Game.json"), std::string("Enemies/") + c.enemy,
                                       std::string(c.type) + "." + c.field, std::string("is empty")})
            EXPECT_NE(result.error.find(part), std::string::npos) << result.error;
    }
    // As shipped, it loads.
    const auto result = engine::SceneLoader::loadText(game().dump(), "Game.json");
    EXPECT_NE(result.scene, nullptr) << result.error;
}

} // namespace
