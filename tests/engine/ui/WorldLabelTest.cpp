/*
 * Checks that a world label builds a quad and a text canvas under its object, and passes later
 * text changes on to the label on that canvas. The fixture adds the interface module, with a null
 * renderer and a fixed 640 by 360 screen, to the base fixture's engine.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/WorldLabel.h"
#include "support/EngineFixture.h"

namespace {

class WorldLabelTest : public EngineFixture {
protected:
    // The base SetUp goes first, because the module is added to the engine_ it leaves behind.
    void SetUp() override {
        EngineFixture::SetUp();
        engine_->addModule(std::make_unique<engine::UiModule>(renderer, nullptr, [] { return engine::UiModule::Screen{640, 360, 1.0f}; }));
    }
    void TearDown() override { EngineFixture::TearDown(); }
    engine::NullRenderer2D renderer;
};

TEST_F(WorldLabelTest, ShowsItsTextOnAQuadOfItsSizeAndFollowsChanges) {
    engine::Scene& s = emptyScene();
    engine::GameObject* note = s.createObject("Note");
    auto* label = note->addComponent<engine::WorldLabel>();
    label->Text = "4 - 12 - 9";
    label->Size = {0.5f, 0.25f};
    step(2);
    engine::GameObject* quad = s.findByPath("Note/World Label Quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->transform().localScale(), engine::Vec3(0.5f, 0.25f, 1.0f));
    ASSERT_NE(quad->getComponent<engine::MeshRenderer>(), nullptr);
    auto* text = s.findByPath("Note/World Label Canvas/Text")->getComponent<engine::Label>();
    EXPECT_EQ(text->text(), "4 - 12 - 9");
    label->setText("1 - 2 - 3");
    // No step lies between setText and this check, so the new text must reach the label at once.
    EXPECT_EQ(text->text(), "1 - 2 - 3");
    EXPECT_GT(renderer.renderTargetCount(), 0u);
}

} // namespace
