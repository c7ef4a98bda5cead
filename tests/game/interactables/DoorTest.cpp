/*
 * Drives the doors and drawers of a small scene frame by frame and checks how they swing, slide,
 * lock, snap and hide their contents. The tests ask for a move either by raising a request flag,
 * which the door clears once it acts on it, or by writing `open` directly. They then step and
 * compare the transform with the door's stored closed and open poses. A door counts as at rest
 * when `open` equals `OpenBackup` and `moving()` is false. stepUntilAtRest steps at least once and
 * gives up quietly at its limit, so the checks after it are what catch a door that never settles.
 */
#include "DoorsFixture.h"

#include "engine/core/Mathf.h"

namespace {

namespace m = engine::mathf;
using engine::Vec3;
using game::Door_Interaction;

using DoorTest = DoorsFixture;

TEST_F(DoorTest, HingedDoorAtYaw300OpensTo30AndClosesBackExactly) {
    step();
    Door_Interaction& d = door("Hinged Door");
    engine::Transform& tf = d.transform();
    EXPECT_NEAR(m::eulerAngles(d.openRotation).y, 30.0f, 0.01f) << "300 + 90 wraps round";
    EXPECT_FALSE(d.open);
    EXPECT_TRUE(m::angle(tf.rotation(), m::euler(0, 300, 0)) < 0.01f) << "at rest it does not move";

    d.PlayerActionActivate = true;
    step();
    EXPECT_TRUE(d.open);
    EXPECT_TRUE(d.opening);
    EXPECT_FALSE(d.PlayerActionActivate);
    // Measured from the closed rotation: strictly between 0 and 90 after one frame means the swing
    // has begun but did not jump to its end.
    const float firstFrame = m::angle(tf.rotation(), d.originRotation);
    EXPECT_GT(firstFrame, 0.0f);
    EXPECT_LT(firstFrame, 90.0f);
    // an eased move: done by 1 / speed seconds (25 frames of 0.02 s at speed 2), plus the snap
    EXPECT_LE(stepUntilAtRest(d), 26);
    EXPECT_NEAR(tf.eulerAngles().y, 30.0f, 0.1f);
    EXPECT_FALSE(d.opening);
    EXPECT_FLOAT_EQ(d.r, 0.0f);

    d.PlayerActionActivate = true;
    // One more than the 26 allowed for opening: there the frame that took the request was stepped
    // separately, while here it is part of the count.
    EXPECT_LE(stepUntilAtRest(d), 27);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(tf.rotation(), d.originRotation) << "closing snaps onto the closed rotation exactly";
}

TEST_F(DoorTest, LockedDoorKeepsTheTapAndTogglesOnceUnlocked) {
    Door_Interaction& d = door("Locked Door");
    step();
    d.PlayerActionActivate = true;
    step(20);
    EXPECT_FALSE(d.open);
    EXPECT_TRUE(d.PlayerActionActivate) << "the request waits for the lock";
    EXPECT_TRUE(m::quaternionsEqual(d.transform().rotation(), d.originRotation));

    d.locked = false;
    step();
    EXPECT_TRUE(d.open) << "no new tap needed";
    EXPECT_FALSE(d.PlayerActionActivate);
    stepUntilAtRest(d);
    EXPECT_NEAR(d.transform().eulerAngles().y, 270.0f, 0.1f) << "a negative angle turns the other way";

    // a direct write ignores the lock (enemies, the gate)
    d.locked = true;
    // `OpenBackup` is still true from the finished opening, so this write alone makes the two
    // differ, and stepUntilAtRest runs until they agree again.
    d.open = false;
    stepUntilAtRest(d);
    EXPECT_TRUE(m::angle(d.transform().rotation(), d.originRotation) < 0.01f);
}

TEST_F(DoorTest, TapDuringATapStartedMoveWaitsButReversesADirectlyWrittenMoveAtOnce) {
    Door_Interaction& d = door("Hinged Door");
    step();
    d.PlayerActionActivate = true;
    // Three frames, and the three after the second tap, stay well inside a swing of about 25, so
    // the door is still moving at both checks.
    step(3);
    d.PlayerActionActivate = true; // tapped again mid-swing
    step(3);
    EXPECT_TRUE(d.open) << "the second tap waits for the swing to end";
    EXPECT_TRUE(d.PlayerActionActivate);
    stepUntilAtRest(d);
    EXPECT_TRUE(d.OpenBackup);
    // The wait ends with the door at rest open and the request still pending; it takes this
    // further frame to act on it.
    step();
    EXPECT_FALSE(d.open) << "then it closes the door without another tap";
    EXPECT_FALSE(d.PlayerActionActivate);
    stepUntilAtRest(d);

    // the maid pushes it open: a tap now reverses it from where it stands
    d.open = true;
    step(5);
    // Kept as the mark for the reversal: one frame after the tap the angle must be smaller than
    // this, yet the door must still be moving.
    const float swung = m::angle(d.transform().rotation(), d.originRotation);
    EXPECT_GT(swung, 1.0f);
    d.PlayerActionActivate = true;
    step();
    EXPECT_FALSE(d.open);
    EXPECT_FALSE(d.PlayerActionActivate);
    EXPECT_LT(m::angle(d.transform().rotation(), d.originRotation), swung);
    EXPECT_TRUE(d.moving()) << "turning round, not frozen ajar";
    stepUntilAtRest(d);
    EXPECT_EQ(d.transform().rotation(), d.originRotation);
    EXPECT_FALSE(d.moving());
}

TEST_F(DoorTest, TheSecondRequestFlagActsOnceLikeATap) {
    Door_Interaction& d = door("Hinged Door");
    step();
    d.MaidActionActivate = true;
    step();
    EXPECT_TRUE(d.open);
    EXPECT_FALSE(d.MaidActionActivate);
    stepUntilAtRest(d);
    // Longer than a whole 25-frame move, so a request left standing would have time to shut the
    // door again.
    step(30);
    EXPECT_TRUE(d.open) << "a spent request must not keep toggling the door";
}

TEST_F(DoorTest, DrawerSlidesAndSnapsWithinHalfACentimetre) {
    step();
    Door_Interaction& d = door("Lone Drawer");
    engine::Transform& tf = d.transform();
    d.PlayerActionActivate = true;
    step();
    const float firstStep = tf.localPosition().z - 5.0f;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.4f);
    EXPECT_LE(stepUntilAtRest(d), 26);
    EXPECT_EQ(tf.localPosition(), d.endingPosition) << "snapped, not left a hair short";

    // a drawer already within the snap distance arrives on the next frame of its move
    d.open = false;
    tf.setLocalPosition(d.startingPosition + Vec3(0, 0, 0.004f));
    step();
    EXPECT_EQ(tf.localPosition(), d.startingPosition);
    EXPECT_FALSE(d.OpenBackup);
    // just outside it, it eases instead of jumping
    d.open = true;
    // Resting open first brings `OpenBackup` back to true; it is false after the snap above, and
    // `open = false` would then be no change.
    stepUntilAtRest(d);
    d.open = false;
    // 0.006 lies just beyond the half-centimetre snap distance and the 0.004 above just within it,
    // so the pair brackets 0.005. Until the drawer arrives, `OpenBackup` keeps the old state.
    tf.setLocalPosition(d.startingPosition + Vec3(0, 0, 0.006f));
    step();
    EXPECT_NE(tf.localPosition(), d.startingPosition);
    EXPECT_TRUE(d.OpenBackup);
}

TEST_F(DoorTest, DrawerContentsShowFromTheFirstFrameOfOpeningAndHideFromTheFirstFrameOfClosing) {
    step();
    Door_Interaction& d = door("Open Carcass/Open Drawer");
    engine::GameObject* letter = find("Open Carcass/Open Drawer/Old Letter");
    ASSERT_NE(letter, nullptr);
    // The visibility checks below depend on this list holding the letter, so the test stops here
    // if it was not collected.
    ASSERT_EQ(d.MyHideObjectsInside.size(), 1u) << "its spawn-target child is collected at start";
    EXPECT_TRUE(letter->activeSelf()) << "a drawer resting open shows what is in it";

    d.PlayerActionActivate = true;
    step();
    EXPECT_FALSE(letter->activeSelf()) << "hidden from the first frame of closing";
    stepUntilAtRest(d);
    EXPECT_FALSE(letter->activeSelf());

    d.PlayerActionActivate = true;
    step();
    EXPECT_TRUE(letter->activeSelf()) << "shown from the first frame of opening";
    EXPECT_LT(d.transform().localPosition().z, 0.4f) << "while the drawer is still mostly shut";
}

TEST_F(DoorTest, ClosedDrawerHidesItsChildTargetsAtStart) {
    // the same scene data with the drawer resting shut
    engine::GameObject* o = find("Open Carcass/Open Drawer");
    Door_Interaction& d = *o->getComponent<Door_Interaction>();
    d.open = false;
    // Flag and position are both changed before the first frame, so the drawer starts out shut
    // with no move pending, which the last check confirms through `opening`.
    o->transform().setLocalPosition(d.startingPosition);
    step();
    EXPECT_FALSE(find("Open Carcass/Open Drawer/Old Letter")->activeSelf());
    EXPECT_FALSE(d.opening);
}

} // namespace
