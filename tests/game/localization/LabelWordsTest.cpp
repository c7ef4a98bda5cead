#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "game/core/GameDataManager.h"
#include "support/GameFixture.h"

namespace {

// Every label of the game's scenes, in every language and on two screen shapes (the window and
// a long phone), laid out as it would be drawn: no word splits between its letters, and a label
// that keeps to one line stays inside its rectangle. Hidden panels count too.
class LabelWordsTest : public GameFixture {
protected:
    struct Vec2Screen {
        engine::Vec2 size;
        const char* name;
    };

    std::vector<std::string> problems(Vec2Screen screen) {
        std::vector<std::string> out;
        engine::UiText& text = engine::UiModule::current()->text();
        engine::SceneManager::activeScene()->forEachObject([&](const engine::GameObject& o) {
            const auto* label = o.getComponent<engine::Label>();
            if (!label || label->text().empty()) return;
            const engine::Canvas* canvas = engine::Canvas::rootOf(o);
            if (!canvas) return;
            // A texture's canvas learns its pixels when first drawn: a hidden one is checked once shown.
            if (canvas->drawsOffScreen() && !canvas->gameObject().activeInHierarchy()) return;
            // Canvases drawn into textures keep the scale of their target; screen canvases follow the screen.
            const float scale = canvas->drawsOffScreen()
                                    ? canvas->scaleFactor()
                                    : engine::Canvas::scaleFactorFor(screen.size, canvas->ReferenceResolution,
                                                                     canvas->MatchWidthOrHeight);
            const engine::UiFrame frame = engine::UiLayout::frameOf(o);
            const engine::Vec2 units = frame.rect.size();
            const engine::Vec2 pixels(std::round(units.x * scale), std::round(units.y * scale));
            if (pixels.x <= 0.0f) return;
            const engine::TextSettings settings = label->textSettings(scale);
            const engine::TextLayoutResult r = text.layout().measure(label->text(), pixels, settings);
            const std::string where = o.path() + " \"" + label->text() + "\" at " + screen.name;
            if (r.brokeWord)
                out.push_back(where + ": a word splits in " + std::to_string(int(pixels.x)) + " px at font size " +
                              std::to_string(r.fontSize));
            if (!label->Wrap && r.size.x > pixels.x + 1.0f)
                out.push_back(where + ": runs " + std::to_string(int(r.size.x - pixels.x)) + " px past its width");
        });
        return out;
    }
};

TEST_F(LabelWordsTest, NoLabelSplitsAWordOrRunsPastItsRectangleInAnyLanguage) {
    const char* languages[] = {"English", "Chinese", "French", "German", "Italian",
                               "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};
    const Vec2Screen screens[] = {{{1280.0f, 720.0f}, "1280x720"}, {{2400.0f, 1080.0f}, "2400x1080"}};
    std::vector<std::string> found;
    for (const char* scene : {"Menu", "Story", "Game", "End"}) {
        for (const char* language : languages) {
            game::GameDataManager::SetString("Language", language);
            load(scene);
            step(2); // the manager relabels on its first frames
            for (const Vec2Screen& screen : screens)
                for (std::string& p : problems(screen)) found.push_back(std::string(language) + ", " + scene + ": " + p);
        }
    }
    for (const std::string& p : found) ADD_FAILURE() << p;
}

} // namespace
