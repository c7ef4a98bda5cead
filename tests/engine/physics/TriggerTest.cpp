#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using ::testing::ElementsAre;

// Hears one callback only, by its own override.
class EnterCounter : public engine::Behaviour {
    MM_COMPONENT(EnterCounter, engine::Behaviour)
public:
    int Enters = 0;
    void onTriggerEnter(engine::Collider&) override { ++Enters; }
};
MM_REGISTER_TYPE(EnterCounter)
void EnterCounter::reflect(engine::TypeBuilder<EnterCounter>&) {}

// Hears everything through its base class's overrides.
class InheritingProbe : public PhysicsProbe {
    MM_COMPONENT(InheritingProbe, PhysicsProbe)
};
MM_REGISTER_TYPE(InheritingProbe)
void InheritingProbe::reflect(engine::TypeBuilder<InheritingProbe>&) {}

namespace {

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, EachComponentHearsTheContactCallbacksItsClassOrABaseOverrides) {
    using engine::kTriggerEnter, engine::kTriggerStay, engine::kTriggerExit, engine::kCollisionEnter;
    const uint32_t contacts = kTriggerEnter | kTriggerStay | kTriggerExit | kCollisionEnter;
    EXPECT_EQ(EnterCounter::staticType().callbacks & contacts, kTriggerEnter);
    EXPECT_EQ(InheritingProbe::staticType().callbacks & contacts, contacts);
    EXPECT_EQ(engine::Behaviour::staticType().callbacks & contacts, 0u);

    emptyScene();
    GameObject* area = box("Area", {0, 0, 0}, {2, 2, 2}, true);
    EnterCounter* counter = area->addComponent<EnterCounter>();
    area->addComponent<engine::Behaviour>(); // hears nothing, and is no obstacle to the others
    area->addComponent<InheritingProbe>();
    GameObject* ball = sphere("Ball", {-3, 0, 0}, 0.25f);
    body(ball, false)->setVelocity({5, 0, 0});
    step(60);
    EXPECT_EQ(counter->Enters, 1);
    EXPECT_THAT(PhysicsProbe::sequence(), ElementsAre("Area.enter(Ball)", "Area.exit(Ball)"));
    EXPECT_EQ(PhysicsProbe::count("stay", "Area", "Ball"), 24);
}

TEST_F(TriggerTest, AListenerAddedOrRemovedDuringAnOverlapHearsFromItsNextStep) {
    emptyScene();
    GameObject* area = box("Area", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* ball = sphere("Ball", {0, 0, 0}, 0.25f);
    body(ball, false);
    step(3); // overlapping, with nobody listening
    PhysicsProbe* late = probe(area);
    step(2);
    EXPECT_EQ(PhysicsProbe::count("stay", "Area", "Ball"), 2);
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Ball"), 0) << "the overlap began before it listened";
    EnterCounter* other = area->addComponent<EnterCounter>();
    scene().destroy(late);
    step(); // the probe goes at the end of this frame
    const int stays = PhysicsProbe::count("stay", "Area", "Ball");
    step(3);
    EXPECT_EQ(PhysicsProbe::count("stay", "Area", "Ball"), stays);
    EXPECT_EQ(other->Enters, 0);
    ball->transform().setPosition({10, 0, 0});
    step(2);
    EXPECT_EQ(PhysicsProbe::count("exit", "Area", "Ball"), 0);
    ball->transform().setPosition({0, 0, 0});
    step();
    EXPECT_EQ(other->Enters, 1) << "the remaining listener still hears its object's contacts";
}

TEST_F(TriggerTest, BodyPassingThroughAVolumeEntersStaysEveryStepAndExits) {
    emptyScene();
    GameObject* area = box("Area", {0, 0, 0}, {2, 2, 2}, true);
    probe(area);
    GameObject* ball = sphere("Ball", {-3, 0, 0}, 0.25f);
    Rigidbody* rb = body(ball, false);
    probe(ball);
    rb->setVelocity({5, 0, 0}); // 0.1 m per step: overlapping while |x| < 1.25, steps 18 to 42

    step(60);
    EXPECT_THAT(PhysicsProbe::sequence(),
                ElementsAre("Area.enter(Ball)", "Ball.enter(Area)", "Area.exit(Ball)", "Ball.exit(Area)"));
    EXPECT_EQ(PhysicsProbe::count("stay", "Area", "Ball"), 24);
    EXPECT_EQ(PhysicsProbe::count("stay", "Ball", "Area"), 24);
    // Enter came on the first step of the overlap, exit on the first without it.
    const auto& events = PhysicsProbe::Events;
    EXPECT_NEAR(events.front().otherPosition.x, -1.2f, 1e-3f);
    const auto exit =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.kind == "exit"; });
    EXPECT_NEAR(exit->otherPosition.x, 1.3f, 1e-3f);
    // Stays only between them.
    const auto firstStay =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.kind == "stay"; });
    EXPECT_GT(firstStay - events.begin(), 1);
    EXPECT_TRUE(std::none_of(exit, events.end(), [](const auto& e) { return e.kind == "stay"; }));
    // A trigger never blocks.
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
}

TEST_F(TriggerTest, TriggersMeetStaticCollidersAndOtherTriggersByShapeAtSceneStart) {
    auto s = std::make_unique<engine::Scene>("Room");
    auto make = [&s](const char* name, Vec3 at, bool trigger, auto shape) {
        GameObject* o = s->createObject(name);
        o->transform().setPosition(at);
        shape(o)->setTrigger(trigger);
        o->addComponent<PhysicsProbe>();
        return o;
    };
    auto boxOf = [](Vec3 size) {
        return [size](GameObject* o) {
            auto* c = o->addComponent<engine::BoxCollider>();
            c->setSize(size);
            return c;
        };
    };
    auto sphereOf = [](float r) {
        return [r](GameObject* o) {
            auto* c = o->addComponent<engine::SphereCollider>();
            c->setRadius(r);
            return c;
        };
    };
    make("Drawer", {0, 0, 0}, false, boxOf({2, 2, 2}));       // furniture: static, solid
    make("Target", {0.5f, 0.5f, 0}, true, sphereOf(0.2f));    // a spawn target inside it
    make("Corner", {1.4f, 1.4f, 0}, true, sphereOf(0.5f));    // boxes overlap, shapes do not
    make("Zone", {0.5f, 0.5f, 0.3f}, true, boxOf({1, 1, 1})); // a trigger around the target
    engine::SceneManager::setActiveScene(std::move(s));
    step();

    EXPECT_EQ(PhysicsProbe::count("enter", "Target", "Drawer"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Drawer", "Target"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Target", "Zone"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Zone", "Target"), 1); // one pair, told once to each side
    EXPECT_EQ(PhysicsProbe::count("enter", "Zone", "Drawer"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Corner"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Drawer", "Corner"), 0);
    EXPECT_EQ(engine::Physics::stats().triggerPairs, 3);

    // Static pairs keep overlapping step after step (long past Bullet's two seconds to sleep),
    // also after a small move makes the world test them again.
    step(150);
    EXPECT_EQ(PhysicsProbe::count("stay", "Target", "Drawer"), 150);
    // Nudged so that its corner now reaches into the corner sphere.
    scene().findByPath("Drawer")->transform().setPosition({0.3f, 0.3f, 0});
    step();
    EXPECT_EQ(PhysicsProbe::count("stay", "Target", "Drawer"), 151);
    EXPECT_EQ(PhysicsProbe::count("exit", "Target"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Corner", "Drawer"), 1);

    // Moving the static drawer away (a script opening it) ends its overlaps.
    scene().findByPath("Drawer")->transform().setPosition({10, 0, 0});
    step();
    EXPECT_EQ(PhysicsProbe::count("exit", "Target", "Drawer"), 1);
    EXPECT_EQ(PhysicsProbe::count("exit", "Zone", "Drawer"), 1);
    EXPECT_EQ(PhysicsProbe::count("exit", "Target", "Zone"), 0);
}

TEST_F(TriggerTest, SleepingBodiesStayInsideAndBodiesCarryTheirTriggers) {
    emptyScene();
    floor();
    GameObject* area = box("Area", {0, 1, 0}, {3, 2, 3}, true);
    probe(area);
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    probe(crate);
    // A sensor riding on the crate: it never reports its own body, and its events reach the body's object
    // too.
    GameObject* sensor = object("Sensor", {0, 0.5f, 0}, &crate->transform());
    auto* sensorShape = sensor->addComponent<engine::SphereCollider>();
    sensorShape->setRadius(0.8f);
    sensorShape->setTrigger(true);
    probe(sensor);
    // A falling body whose only collider is a trigger: it passes through the floor, telling it so.
    GameObject* drop = sphere("Drop", {5, 1, 0}, 0.3f, true);
    body(drop);
    probe(drop);

    step(200);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Crate"), 1);
    EXPECT_EQ(PhysicsProbe::count("stay", "Area", "Crate"), 199);
    EXPECT_EQ(PhysicsProbe::count("exit", "Area"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Sensor", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Crate", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Sensor", "Crate"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Crate", "Crate"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Sensor"), 1);
    EXPECT_EQ(sensorShape->attachedRigidbody(), rb);

    EXPECT_LT(drop->transform().position().y, -5.0f);
    EXPECT_EQ(PhysicsProbe::count("enter", "Drop", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("exit", "Drop", "Floor"), 1);
    EXPECT_EQ(drop->getComponent<engine::Collider>()->attachedRigidbody(), drop->getComponent<Rigidbody>());
}

TEST_F(TriggerTest, LeavingTheWorldInsideAVolumeFiresExit) {
    enum class Leave { Deactivate, DisableCollider, Destroy };
    struct Case {
        Leave how;
        int visitorSideExits; // an inactive or dying object hears nothing
    };
    for (const Case& c :
         {Case{Leave::Deactivate, 0}, Case{Leave::DisableCollider, 1}, Case{Leave::Destroy, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.how));
        emptyScene();
        PhysicsProbe::Events.clear();
        GameObject* area = box("Area", {0, 0, 0}, {4, 4, 4}, true);
        probe(area);
        GameObject* visitor = sphere("Visitor", {0, 0, 0}, 0.3f);
        body(visitor, false);
        probe(visitor);
        step(2);
        ASSERT_EQ(PhysicsProbe::count("enter", "Area", "Visitor"), 1);

        switch (c.how) {
        case Leave::Deactivate:
            visitor->setActive(false);
            break;
        case Leave::DisableCollider:
            visitor->getComponent<engine::SphereCollider>()->setEnabled(false);
            break;
        case Leave::Destroy:
            scene().destroy(visitor);
            break;
        }
        step(3);
        EXPECT_EQ(PhysicsProbe::count("exit", "Area", "Visitor"), 1);
        EXPECT_EQ(PhysicsProbe::count("exit", "Visitor", "Area"), c.visitorSideExits);
        EXPECT_LE(PhysicsProbe::count("stay", "Area", "Visitor"), 2);
        EXPECT_EQ(engine::Physics::stats().triggerPairs, 0);

        if (c.how == Leave::Deactivate) { // back in: a new overlap
            visitor->setActive(true);
            step();
            EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Visitor"), 2);
        }
    }
}

TEST_F(TriggerTest, CallbacksMayDeactivateDisableOrDestroyWhatTheyMeet) {
    using Action = PhysicsProbe::Action;
    for (Action action : {Action::DeactivateOther, Action::DisableOtherCollider, Action::DestroyOther}) {
        SCOPED_TRACE(static_cast<int>(action));
        emptyScene();
        PhysicsProbe::Events.clear();
        GameObject* area = box("Area", {0, 0, 0}, {4, 4, 4}, true);
        probe(area)->OnEnter = action;
        GameObject* a = sphere("A", {-1, 0, 0}, 0.3f);
        GameObject* b = sphere("B", {1, 0, 0}, 0.3f);
        probe(a);
        probe(b);
        step(3);
        // Each visitor is dealt with inside the area's enter; none is ever heard of again by the area
        // except its exit, and no callback names an object that left.
        for (const char* who : {"A", "B"}) {
            EXPECT_EQ(PhysicsProbe::count("enter", "Area", who), 1);
            EXPECT_EQ(PhysicsProbe::count("exit", "Area", who), 1);
            EXPECT_EQ(PhysicsProbe::count("stay", "Area", who), 0);
            EXPECT_EQ(PhysicsProbe::count("stay", who), 0);
        }
        EXPECT_EQ(engine::Physics::stats().triggerPairs, 0);
    }

    // The area switching itself off in its first enter: nobody hears anything more.
    emptyScene();
    PhysicsProbe::Events.clear();
    GameObject* area = box("Area", {0, 0, 0}, {4, 4, 4}, true);
    probe(area)->OnEnter = Action::DeactivateSelf;
    probe(sphere("A", {-1, 0, 0}, 0.3f));
    probe(sphere("B", {1, 0, 0}, 0.3f));
    step(3);
    EXPECT_EQ(PhysicsProbe::Events.size(), 1u);
    EXPECT_EQ(PhysicsProbe::count("enter", "Area"), 1);
    EXPECT_EQ(engine::Physics::stats().triggerPairs, 0);
}

TEST_F(TriggerTest, SwitchingASolidColliderToATriggerLetsABodyFallThroughIt) {
    emptyScene();
    GameObject* ground = floor();
    probe(ground);
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(crate);
    step(150); // resting, and asleep by now
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    ground->getComponent<engine::BoxCollider>()->setTrigger(true);
    EXPECT_FALSE(crate->getComponent<Rigidbody>()->isSleeping()); // what rested on it wakes
    step(20);
    EXPECT_LT(crate->transform().position().y, 0.0f);
    EXPECT_EQ(PhysicsProbe::count("enter", "Floor", "Crate"), 1);

    // And solid again: the crate (now inside) is pushed out or keeps falling, but the trigger ends.
    ground->getComponent<engine::BoxCollider>()->setTrigger(false);
    step();
    EXPECT_EQ(PhysicsProbe::count("exit", "Floor", "Crate"), 1);
}

} // namespace
