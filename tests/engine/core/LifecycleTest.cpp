/*
 * Pins down when a behaviour's callbacks run and in which order, and how activation, re-parenting,
 * destruction and scene changes affect them. Recorder components write their callbacks to one
 * static journal, and the tests compare it with the expected sequence. Some tests build a detached
 * scene and then make it active, as a loader would; others change a scene that is already live.
 * Calling step runs whole frames, which is when start, the update callbacks and deferred
 * destruction take place. Later cases cover handles, lookup by tag, class-level state and time
 * scaling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Handle;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public EngineFixture {
protected:
    // Builds objects with callbacks held, then makes the scene live: like a scene file load.
    std::unique_ptr<engine::Scene> unbuilt() { return std::make_unique<engine::Scene>("Test"); }

    static Recorder* recorder(GameObject* o) { return o->addComponent<Recorder>(); }

    // Picks one object's entries and drops the prefix: "Child.onDisable" becomes "onDisable" for
    // who = "Child". The dot in the prefix stops "A" from also matching "AB". Recorder writes its
    // Label in place of the object's name once one is set, so who must then be the label.
    std::vector<std::string> journalFor(const std::string& who) {
        std::vector<std::string> out;
        for (const auto& e : Recorder::Journal)
            if (e.rfind(who + ".", 0) == 0) out.push_back(e.substr(who.size() + 1));
        return out;
    }
};

TEST_F(LifecycleTest, EveryAwakeAndEnableRunsBeforeAnyStartAndStartBeforeTheFirstFrame) {
    auto s = unbuilt();
    recorder(s->createObject("A"));
    recorder(s->createObject("B"));
    // Making the scene active wakes and enables object by object. start is held back until the
    // first frame, so a start method can rely on every other object being awake.
    engine::SceneManager::setActiveScene(std::move(s));
    EXPECT_THAT(Recorder::Journal, ElementsAre("A.awake", "A.onEnable", "B.awake", "B.onEnable"));

    // Within the frame each phase finishes for both objects before the next begins: starts, then
    // fixedUpdate, update and lateUpdate.
    step();
    EXPECT_THAT(Recorder::Journal,
                ElementsAre("A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.fixedUpdate",
                            "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto s = unbuilt();
    GameObject* enemy = s->createObject("Enemy");
    Recorder* r = recorder(enemy);
    // Switched off before the scene goes live, so the object is not woken with the scene.
    enemy->setActive(false);
    engine::SceneManager::setActiveScene(std::move(s));
    step(3);
    EXPECT_TRUE(Recorder::Journal.empty());

    // Operations work on a never-started behaviour of an inactive object.
    EXPECT_TRUE(r->callOperation("Ping"));
    EXPECT_EQ(r->Counter, 1);

    // awake and onEnable run inside setActive itself, while start waits for the next frame.
    enemy->setActive(true);
    EXPECT_THAT(journalFor("Enemy"), ElementsAre("awake", "onEnable"));
    step();
    EXPECT_THAT(journalFor("Enemy"), ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingDoesNotRestart) {
    engine::Scene& s = emptyScene();
    GameObject* parent = s.createObject("Parent");
    GameObject* child = s.createObject("Child", &parent->transform());
    recorder(child);
    step();
    Recorder::Journal.clear();

    // The child gets onDisable although its own flag stays true: activeSelf is the object's flag,
    // activeInHierarchy also needs every ancestor to be on.
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    step();
    EXPECT_THAT(journalFor("Child"), ElementsAre("onDisable"));

    // Coming back brings onEnable and the frame callbacks, but no second awake or start, as those
    // run once in a behaviour's life.
    parent->setActive(true);
    step();
    EXPECT_THAT(journalFor("Child"), ElementsAre("onDisable", "onEnable", "fixedUpdate", "update", "lateUpdate"));
}

// The tree starts as Hidden (off) > Box > Lid > Handle, with Shown as a separate active root.
// Handle is never changed directly, so its state shows whether changes higher up reach the whole
// subtree.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorThroughActivationAndReparenting) {
    engine::Scene& s = emptyScene();
    GameObject* shown = s.createObject("Shown");
    GameObject* hidden = s.createObject("Hidden");
    hidden->setActive(false);
    GameObject* box = s.createObject("Box", &hidden->transform());
    GameObject* lid = s.createObject("Lid", &box->transform());
    recorder(lid);
    GameObject* handle = s.createObject("Handle", &lid->transform());
    EXPECT_FALSE(lid->activeInHierarchy());
    EXPECT_FALSE(handle->activeInHierarchy());

    // Moving under an active parent counts as first activation, so the lid wakes here without any
    // setActive call.
    lid->transform().setParent(&shown->transform());
    EXPECT_TRUE(lid->activeInHierarchy());
    EXPECT_TRUE(handle->activeInHierarchy());
    EXPECT_THAT(journalFor("Lid"), ElementsAre("awake", "onEnable"));

    shown->setActive(false);
    lid->setActive(false);
    shown->setActive(true);
    EXPECT_FALSE(handle->activeInHierarchy()); // the lid's own flag still holds it back
    lid->setActive(true);
    EXPECT_TRUE(handle->activeInHierarchy());

    // Hidden is still off, so the move makes the lid inactive again until the next line turns
    // Hidden on.
    lid->transform().setParent(&box->transform());
    hidden->setActive(true);
    EXPECT_TRUE(handle->activeInHierarchy());
    // Switching off a middle object affects what lies below it and leaves its parent Hidden
    // active.
    box->setActive(false);
    EXPECT_FALSE(lid->activeInHierarchy());
    EXPECT_FALSE(handle->activeInHierarchy());
    EXPECT_TRUE(hidden->activeInHierarchy());
    // With no parent the lid becomes a root, and its own flag, set to true earlier, is all that
    // counts.
    lid->transform().setParent(nullptr);
    EXPECT_TRUE(handle->activeInHierarchy());
}

// While a CallbackHold exists, changes to the scene are made but their callbacks wait. When it
// ends they run in tree order, not in the order the changes were made: Vase was created last but
// comes first, because it now sits under Lamp.
TEST_F(LifecycleTest, AHoldOnALiveSceneWakesWhatChangedUnderItInSceneOrderWhenItEnds) {
    engine::Scene& s = emptyScene();
    GameObject* house = s.createObject("House");
    GameObject* room = s.createObject("Room", &house->transform());
    GameObject* lamp = s.createObject("Lamp", &room->transform());
    recorder(lamp);
    GameObject* door = s.createObject("Door", &room->transform());
    recorder(door);
    GameObject* loose = s.createObject("Loose");
    step();
    Recorder::Journal.clear();
    {
        // The hold ends with this block, so the callbacks are already in the journal when the next
        // check reads it.
        engine::Scene::CallbackHold hold(s);
        recorder(s.createObject("Late Root")); // a new root, after House in the scene's order
        recorder(loose);                       // a component added to an awake object
        // Disabling is held too: onDisable appears in Door's place in the tree, between Vase and
        // Chair.
        door->setActive(false);
        GameObject* chair = s.createObject("Chair", &room->transform());
        recorder(chair);
        GameObject* vase = s.createObject("Vase");
        recorder(vase);
        vase->transform().setParent(&lamp->transform()); // re-parented under the hold
        EXPECT_TRUE(Recorder::Journal.empty());
    }
    // Depth first from the roots in their order, each object's subtree as it stands now.
    EXPECT_THAT(Recorder::Journal, ElementsAre("Vase.awake", "Vase.onEnable", "Door.onDisable", "Chair.awake",
                                               "Chair.onEnable", "Loose.awake", "Loose.onEnable", "Late Root.awake",
                                               "Late Root.onEnable"));
    Recorder::Journal.clear();
    step();
    EXPECT_THAT(journalFor("Lamp"), ElementsAre("fixedUpdate", "update", "lateUpdate"));
    // Objects woken by the end of the hold get start in the following frame, as others do; Lamp
    // had started before and does not start again.
    EXPECT_THAT(journalFor("Chair"), ElementsAre("start", "fixedUpdate", "update", "lateUpdate"));
    EXPECT_TRUE(journalFor("Door").empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallbacksAndStartsWhenEnabled) {
    auto s = unbuilt();
    Recorder* r = recorder(s->createObject("A"));
    // A disabled component on an active object still gets awake. onEnable and start are kept back
    // until it is enabled.
    r->setEnabled(false);
    engine::SceneManager::setActiveScene(std::move(s));
    step(2);
    EXPECT_THAT(journalFor("A"), ElementsAre("awake"));
    r->setEnabled(true);
    step();
    EXPECT_THAT(journalFor("A"), ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndClearsEveryHandle) {
    engine::Scene& s = emptyScene();
    GameObject* parent = s.createObject("Parent");
    GameObject* child = s.createObject("Child", &parent->transform());
    Recorder* r = recorder(child);
    recorder(parent);
    step();
    // Handles become empty when their target is destroyed, whereas the raw pointers above would
    // dangle after the next step.
    Handle<GameObject> hp(parent), hc(child);
    Handle<Recorder> hr(r);

    s.destroy(parent);
    // Asking twice must not queue the object twice; the counts of one onDestroy each below depend
    // on that.
    s.destroy(parent);
    EXPECT_TRUE(hp) << "destroy waits for the end of the frame";
    step();
    EXPECT_FALSE(hp);
    // The child and its component go together with the parent, though only the parent was passed
    // to destroy.
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
    EXPECT_EQ(std::count(Recorder::Journal.begin(), Recorder::Journal.end(), "Child.onDestroy"), 1);
    EXPECT_EQ(std::count(Recorder::Journal.begin(), Recorder::Journal.end(), "Parent.onDestroy"), 1);
    EXPECT_EQ(s.findByName("Child", true), nullptr);
    EXPECT_TRUE(s.roots().empty());
}

TEST_F(LifecycleTest, RemovingOneBehaviourLeavesTheObjectAndItsOtherComponents) {
    engine::Scene& s = emptyScene();
    GameObject* o = s.createObject("A");
    Recorder* first = recorder(o);
    Recorder* second = o->addComponent<Recorder>();
    // From here on the second recorder signs its entries "Second", so an "A.onDestroy" entry can
    // come from the first one alone.
    second->Label = "Second";
    step();
    Handle<Recorder> h1(first), h2(second);
    s.destroy(first);
    step();
    EXPECT_FALSE(h1);
    EXPECT_TRUE(h2);
    EXPECT_EQ(o->getComponent<Recorder>(), second);
    EXPECT_THAT(journalFor("A"), ::testing::Contains("onDestroy"));
}

TEST_F(LifecycleTest, UnloadingTheSceneClearsHandlesAndKeepsClassLevelFields) {
    engine::Scene& s = emptyScene();
    Handle<Recorder> h(recorder(s.createObject("A")));
    Recorder::Pings = 5;
    step();
    // Replacing the active scene destroys the old one, so s must not be used after this line.
    // Pings is static and belongs to no scene, so it keeps its value.
    engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Other"));
    EXPECT_FALSE(h);
    EXPECT_EQ(Recorder::Pings, 5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Other");
}

TEST_F(LifecycleTest, ClassStateResetRestoresRegisteredStaticFields) {
    Settings::Shared = "changed";
    Settings::SharedCount = 99;
    // Puts back the initial values "initial" and 7. Both fields are registered with staticField,
    // which is how the reset knows them.
    engine::ClassState::resetAll();
    EXPECT_EQ(Settings::Shared, "initial");
    EXPECT_EQ(Settings::SharedCount, 7);
}

TEST_F(LifecycleTest, FindByTagAndTypeAndNamedMessages) {
    engine::Scene& s = emptyScene();
    GameObject* a = s.createObject("A");
    a->setTag("Door");
    recorder(a);
    GameObject* b = s.createObject("B");
    b->setTag("Door");
    b->setActive(false);
    s.createObject("C");
    step();
    EXPECT_EQ(s.findAllWithTag("Door"), std::vector<GameObject*>{a}) << "inactive objects are not found by tag";
    EXPECT_EQ(s.findObjectsOfType<Recorder>().size(), 1u);
    // sendMessage looks an operation up by its registered name and tells whether one was found.
    // Echo stores its argument in Label.
    EXPECT_TRUE(a->sendMessage("Echo", {"hello"}));
    EXPECT_EQ(a->getComponent<Recorder>()->Label, "hello");
    EXPECT_FALSE(a->sendMessage("NoSuchOperation"));
}

TEST_F(LifecycleTest, FindingByTagGivesTheEarliestCreatedActiveObjectWhateverOrderTagsWereSetIn) {
    engine::Scene& s = emptyScene();
    GameObject* first = s.createObject("First");
    GameObject* second = s.createObject("Second");
    GameObject* third = s.createObject("Third", &second->transform());
    // Third is tagged before First, yet First must be found first: results follow creation order,
    // not tagging order.
    third->setTag("Enemy");
    first->setTag("Enemy");
    EXPECT_EQ(s.findWithTag("Enemy"), first);
    EXPECT_EQ(s.findAllWithTag("Enemy"), (std::vector<GameObject*>{first, third}));
    first->setActive(false);
    EXPECT_EQ(s.findWithTag("Enemy"), third);
    second->setActive(false); // hides its child too
    EXPECT_EQ(s.findWithTag("Enemy"), nullptr);
    second->setActive(true);
    first->setActive(true);
    // Changing the tag takes the object out of the old tag's results as well as adding it to the
    // new one's.
    first->setTag("Maid");
    EXPECT_EQ(s.findWithTag("Enemy"), third);
    EXPECT_EQ(s.findWithTag("Maid"), first);
    // Second was never given a tag, so it still has the default "Untagged".
    EXPECT_EQ(s.findWithTag("Untagged"), second);
    // The queued object drops out of lookups at once, but its child Third stays findable until the
    // frame ends.
    s.destroy(second);
    EXPECT_EQ(s.findWithTag("Untagged"), nullptr) << "an object queued for destroy is not found";
    EXPECT_EQ(s.findWithTag("Enemy"), third) << "its children go with it at the end of the frame";
    step();
    EXPECT_EQ(s.findWithTag("Enemy"), nullptr);
    GameObject* late = s.createObject("Late");
    late->setTag("Enemy");
    EXPECT_EQ(s.findAllWithTag("Enemy"), std::vector<GameObject*>{late});
    EXPECT_EQ(s.findAllWithTag("Untagged"), std::vector<GameObject*>{});
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    engine::Scene& s = emptyScene();
    recorder(s.createObject("A"));
    step(10);
    const auto fixedCount = [] {
        return std::count(Recorder::Journal.begin(), Recorder::Journal.end(), "A.fixedUpdate");
    };
    EXPECT_EQ(fixedCount(), 10) << "one 0.02 s step per 0.02 s frame";
    // No scaled time passes at 0, so no physics step becomes due, while update still runs once per
    // frame.
    engine::Time::setTimeScale(0.0f);
    step(10);
    EXPECT_EQ(fixedCount(), 10);
    EXPECT_EQ(std::count(Recorder::Journal.begin(), Recorder::Journal.end(), "A.update"), 20)
        << "frames still run while paused";
    engine::Time::setTimeScale(2.0f);
    // 5 frames * 0.02 s * scale 2 is 0.2 s of scaled time, or 10 steps, which takes the count from
    // 10 to 20.
    step(5);
    EXPECT_EQ(fixedCount(), 20);
}

TEST_F(LifecycleTest, DeltaTimeIsTheFixedStepInsidePhysicsCallbacks) {
    // Notes what deltaTime returns inside each callback. The fields start at -1, so a callback
    // that did not run fails the check.
    struct Probe : engine::Component {
        float seenFixed = -1, seenFrame = -1;
        const engine::TypeInfo& type() const override { return probeType(); }
        // A local class cannot have static data members, so the type description lives in a
        // function-local static, built once on first use.
        static const engine::TypeInfo& probeType() {
            static engine::TypeInfo t = [] {
                engine::TypeInfo i;
                i.name = "Probe";
                i.callbacks = engine::kUpdate | engine::kFixedUpdate;
                return i;
            }();
            return t;
        }
        void fixedUpdate() override { seenFixed = engine::Time::deltaTime(); }
        void update() override { seenFrame = engine::Time::deltaTime(); }
    };
    engine::Scene& s = emptyScene();
    auto* p = s.createObject("P")->addComponent<Probe>();
    // One long frame of 0.05 s makes the two values differ: 0.02 inside fixedUpdate and 0.05
    // inside update.
    engine_->frame(0.05f);
    EXPECT_FLOAT_EQ(p->seenFixed, 0.02f);
    EXPECT_FLOAT_EQ(p->seenFrame, 0.05f);
}

} // namespace
