// The camera pull and release of every event that takes the player's view, in the real "Game"
// scene, with the numbers written as the designers gave them (never read back from the code):
// the look locked, a slerp of 10 x dt of the way toward the event's point, the field of view
// lowered at its own rate while it is at least its floor, and at the release 60 degrees and the
// look free again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/horror/ApparitionHorrorAction.h"
#include "game/horror/CeremonyHorrorAction.h"
#include "game/horror/FigureHorrorAction.h"
#include "game/horror/HorrorFixture.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/horror/TvGlitchHorrorAction.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kDt = 0.02f;

struct Pull {
    const char* event;
    float floor;   // degrees
    float rate;    // degrees per second
    float release; // count at which the view is given back
    bool shakes;   // the point itself shakes: the turn is not measured frame by frame
};

const Pull kPulls[] = {
    {"Doll Toy", 20.0f, 30.0f, 5.0f, false},
    {"Dolly", 20.0f, 30.0f, 8.0f, false},
    {"Ouija Board", 20.0f, 30.0f, 12.0f, false},
    {"Television", 20.0f, 25.0f, 10.0f, false},
    {"Ceiling Zombie", 20.0f, 30.0f, 9.0f, true},
    {"Cursed Mirror", 30.0f, 30.0f, 9.0f, true},
    {"Ceremony", 40.0f, 30.0f, 12.0f, false},
};

class CameraPullTest : public HorrorFixture, public ::testing::WithParamInterface<Pull> {
protected:
    void SetUp() override {
        HorrorFixture::SetUp();
        loadGame(9);
        game::TvGlitchHorrorAction::DollyHorrorActionActivity = false;
        leave();
        step(3);
    }
    // The event's count, whichever behaviour runs it; -1 once it has gone.
    float count(const engine::Handle<GameObject>& event) {
        if (!event) return -1.0f;
        if (auto* t = event->getComponent<game::TimedHorrorAction>()) return t->Timer;
        if (auto* c = event->getComponent<game::CeremonyHorrorAction>()) return c->Timer;
        return -1.0f;
    }
    void countTo(const engine::Handle<GameObject>& event, float to) {
        ASSERT_TRUE(until([&] { return count(event) < 0.0f || count(event) >= to; }, 1500)) << "count " << to;
    }
    // The point the event pulls the view toward.
    static Vec3 pointOf(GameObject* event) {
        GameObject* point = nullptr;
        if (auto* f = event->getComponent<game::FigureHorrorAction>()) point = f->HeadNeck.get();
        if (auto* a = event->getComponent<game::ApparitionHorrorAction>()) point = a->HeadNeck.get();
        if (auto* t = event->getComponent<game::TvGlitchHorrorAction>()) point = t->MyMesh.get();
        if (auto* c = event->getComponent<game::CeremonyHorrorAction>()) point = c->HeadZooming.get();
        EXPECT_NE(point, nullptr) << "no point to pull toward on " << event->path();
        return point ? point->transform().position() : Vec3(0.0f);
    }
};

TEST_P(CameraPullTest, LocksTurnsAndNarrowsTheViewToItsFloorThenGivesItBack) {
    const Pull& p = GetParam();
    arm(p.event);
    standAt(spot(p.event));
    ASSERT_TRUE(until([&] { return eventObject(p.event)->activeSelf(); }, 150));
    engine::Handle<GameObject> event = eventObject(p.event);
    // The player turns away from it, level.
    const Vec3 toward = pointOf(event.get()) - eye();
    lookAt(eye() - Vec3(toward.x, 0.0f, toward.z));

    // Frame by frame up to the first frame of the pull.
    float before = 0.0f;
    int frames = 0;
    while (!lookLocked() && frames++ < 1500) {
        EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f) << "untouched before the pull";
        before = angleToward(pointOf(event.get()));
        step();
    }
    ASSERT_TRUE(lookLocked()) << "the pull never came";
    EXPECT_NEAR(camera().FieldOfView, 60.0f - p.rate * kDt, 1e-3f) << p.rate << " degrees a second";
    if (!p.shakes) {
        ASSERT_GT(before, 20.0f);
        EXPECT_NEAR(angleToward(pointOf(event.get())), before * (1.0f - 10.0f * kDt), 0.25f)
            << "a fifth of the way round in one frame";
    }

    // The floor: lowered while at least the floor, then no further.
    camera().FieldOfView = p.floor + 0.1f;
    step();
    EXPECT_NEAR(camera().FieldOfView, p.floor + 0.1f - p.rate * kDt, 1e-3f);
    step(5);
    EXPECT_NEAR(camera().FieldOfView, p.floor + 0.1f - p.rate * kDt, 1e-3f) << "below the floor: held";
    camera().FieldOfView = p.floor - 5.0f;
    step();
    EXPECT_FLOAT_EQ(camera().FieldOfView, p.floor - 5.0f);
    EXPECT_TRUE(lookLocked());

    // The release: 60 degrees and the look free, at its count and not before.
    countTo(event, p.release - 2.0f * kDt);
    EXPECT_TRUE(lookLocked()) << "still held just before " << p.release;
    countTo(event, p.release);
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    EXPECT_FALSE(lookLocked());
}

INSTANTIATE_TEST_SUITE_P(Events, CameraPullTest, ::testing::ValuesIn(kPulls), [](const auto& info) {
    std::string name = info.param.event;
    std::erase(name, ' ');
    return name;
});

} // namespace
