#include "enemies/EnemiesFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "game/enemies/LoliDoorConnection.h"
#include "game/enemies/MaidDoorConnection.h"
#include "game/interactables/Door_Interaction.h"

using engine::Vec3;
using game::Door_Interaction;

namespace {

// tests/fixtures/scenes/EnemySenses.json: a locked door at x = 10 with both connections and
// one trigger volume in front of and behind its leaf; another ("Back Door", z = 20) with the
// maid's connection on a child trigger, as the house has them; a "Maid", a "Loli" and an
// "Enemy" wait at x = 20.
class DoorConnectionTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        loadFixture("EnemySenses");
    }
    Door_Interaction& door() { return component<Door_Interaction>("Door"); }
    float swung() { return engine::mathf::angle(door().originRotation, find("Door")->transform().rotation()); }
    // Into the volume 1 m before the leaf, then a few physics steps.
    void enter(const std::string& who) {
        moveTo(who, {10.5f, 1, -1});
        step(3);
    }
    void leave(const std::string& who) {
        moveTo(who, {20, 1, 20});
        step(3);
    }
};

TEST_F(DoorConnectionTest, TheMaidOpensALockedDoorAndItSwingsOpen) {
    ASSERT_TRUE(door().locked);
    ASSERT_FALSE(door().open);
    enter("Maid");
    EXPECT_TRUE(door().open);
    EXPECT_TRUE(door().locked) << "the lock is not consulted, nor changed";
    EXPECT_TRUE(component<engine::AudioSource>("Door").IsPlaying()) << "OpenDoor plays";
    step(50);
    EXPECT_NEAR(swung(), 90.0f, 0.5f);
    leave("Maid");
    step(50);
    EXPECT_TRUE(door().open) << "enemies never close doors";
}

TEST_F(DoorConnectionTest, EachConnectionAnswersOnlyToItsOwnTag) {
    struct Case {
        const char* who;
        bool opens;
    };
    for (const Case c : {Case{"Stranger", false}, Case{"Player", false}, Case{"Girl Ghost", true}, Case{"Maid", true}}) {
        SCOPED_TRACE(c.who);
        door().open = false;
        step(60); // closed again and at rest
        const Vec3 home = find(c.who)->transform().position();
        enter(c.who);
        EXPECT_EQ(door().open, c.opens);
        moveTo(c.who, home);
        step(3);
    }
}

TEST_F(DoorConnectionTest, StayingInsideDoesNotOpenItAgain) {
    enter("Maid");
    ASSERT_TRUE(door().open);
    door().open = false; // closed on the maid (a hiding place, the player)
    step(60);
    EXPECT_FALSE(door().open) << "only entering opens";
    leave("Maid");
    enter("Maid");
    EXPECT_TRUE(door().open);
}

TEST_F(DoorConnectionTest, ATriggerOnAChildOpensTheDoorAbove) {
    Door_Interaction& back = component<Door_Interaction>("Back Door");
    moveTo("Maid", {10.5f, 1, 21});
    step(3);
    EXPECT_TRUE(back.open);
    EXPECT_FALSE(door().open);
}

TEST_F(DoorConnectionTest, AConnectionWithoutADoorDoesNothing) {
    find("Door")->getComponent<game::MaidDoorConnection>()->MyDoor = nullptr;
    find("Door")->getComponent<game::LoliDoorConnection>()->MyDoor = nullptr;
    enter("Maid");
    EXPECT_FALSE(door().open);
}

} // namespace
