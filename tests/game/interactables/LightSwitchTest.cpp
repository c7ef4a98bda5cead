/*
 * Checks one light switch and its two lamps by setting the tap request directly and reading the
 * lamps after each frame. The first frame brings the group to its starting state, so each test
 * steps once before it taps.
 */
#include "DoorsFixture.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/interactables/LightSwitch_Interaction.h"

namespace {

using game::LightSwitch_Interaction;

class LightSwitchTest : public DoorsFixture {
protected:
    LightSwitch_Interaction& sw() { return *find("Light Switch")->getComponent<LightSwitch_Interaction>(); }
    bool lit(const char* lamp) { return find(std::string(lamp) + "/Light")->getComponent<engine::Light>()->enabled(); }
    bool bulb(const char* lamp) { return find(std::string(lamp) + "/Bulb")->getComponent<engine::MeshRenderer>()->enabled(); }
};

TEST_F(LightSwitchTest, StartsDarkWithItsFlamesShownAndTheFirstTapLightsTheGroup) {
    // The scene is loaded with light and flame the opposite way round, so the checks after the
    // first step prove that the switch set both.
    ASSERT_TRUE(lit("Lamp 1"));
    ASSERT_FALSE(bulb("Lamp 1"));
    step();
    EXPECT_FALSE(lit("Lamp 1"));
    EXPECT_FALSE(lit("Lamp 2"));
    EXPECT_TRUE(bulb("Lamp 1")) << "ON shows the flame meshes at start";
    EXPECT_TRUE(bulb("Lamp 2"));
    EXPECT_TRUE(sw().responding);

    sw().PlayerActionActivate = true;
    step();
    EXPECT_TRUE(lit("Lamp 1"));
    EXPECT_TRUE(lit("Lamp 2"));
    EXPECT_TRUE(sw().oning);
    EXPECT_TRUE(sw().ON);
    EXPECT_FALSE(sw().PlayerActionActivate);

    sw().PlayerActionActivate = true;
    step();
    EXPECT_FALSE(lit("Lamp 1"));
    EXPECT_FALSE(sw().ON);
    EXPECT_TRUE(bulb("Lamp 1")) << "toggling leaves the flame meshes alone";
}

// A tap is used up by the frame that handles it, so two frames with one tap each go on and off
// again.
TEST_F(LightSwitchTest, TwoTapsOnSuccessiveFramesLeaveTheLightsAsTheyWere) {
    step();
    sw().PlayerActionActivate = true;
    step();
    sw().PlayerActionActivate = true;
    step();
    EXPECT_FALSE(lit("Lamp 1"));
    EXPECT_FALSE(lit("Lamp 2"));
    // and a switch that does not respond ignores taps
    sw().responding = false;
    sw().PlayerActionActivate = true;
    step(3);
    EXPECT_FALSE(lit("Lamp 1"));
    // The request is left standing, not cleared, while the switch does not respond.
    EXPECT_TRUE(sw().PlayerActionActivate);
}

} // namespace
