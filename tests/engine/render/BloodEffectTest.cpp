#include "engine/render/BloodEffect.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

// The blood spray's light multiplier: it scales the tints its renderers were designed with,
// however often it is set, and leaves their coverage alone.
namespace engine {
namespace {

class BloodEffectTest : public EngineFixture {};

TEST_F(BloodEffectTest, TheMultiplierScalesTheDesignedTintsOfEveryRendererBelow) {
    Scene& s = emptyScene();
    GameObject* spray = s.createObject("Spray");
    GameObject* drop = s.createObject("Drop", &spray->transform());
    GameObject* hidden = s.createObject("Hidden Drop", &spray->transform());
    hidden->setActive(false);
    MeshRenderer* a = drop->addComponent<MeshRenderer>();
    MeshRenderer* b = hidden->addComponent<MeshRenderer>();
    a->Tint = Color(0.5f, 0.2f, 0.1f, 0.8f);
    b->Tint = Color(1.0f, 1.0f, 1.0f, 1.0f);
    BloodEffect* fx = spray->addComponent<BloodEffect>();
    fx->setLightIntensityMultiplier(0.5f);
    EXPECT_FLOAT_EQ(a->Tint.r, 0.25f);
    EXPECT_FLOAT_EQ(a->Tint.g, 0.1f);
    EXPECT_FLOAT_EQ(a->Tint.a, 0.8f) << "coverage untouched";
    EXPECT_FLOAT_EQ(b->Tint.b, 0.5f) << "an inactive drop too";
    fx->setLightIntensityMultiplier(2.0f);
    EXPECT_FLOAT_EQ(a->Tint.r, 1.0f) << "from the designed tint, not the last one";
    fx->setLightIntensityMultiplier(-3.0f);
    EXPECT_FLOAT_EQ(a->Tint.r, 0.0f) << "never negative";
    EXPECT_EQ(fx->LightIntensityMultiplier, -3.0f);
}

} // namespace
} // namespace engine
