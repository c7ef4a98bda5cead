/*
 * Tests the timeline player on two kinds of content: the Shots fixture, bound to a small camera
 * set and two objects to show and hide, and inline JSON using a probe track type defined here. The
 * probe's clips and mixer write what the player asks of them to one global log, emptied before
 * each test, so that the order and number of calls can be compared. A test first chooses the
 * timeline and its bindings, then calls Play, then steps 0.02 s frames or sets the time by hand.
 * Clip weights and parse errors are tested without the fixture, and the console commands at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/animation/TimelineCommands.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::TimelineAsset;
using engine::TimelinePlayer;

// --- a custom track type, as a game registers one, that records what the player asks of it ----

struct ProbeLog {
    // Calls in the order they arrived: tracks and clips being prepared, then play, pause and stop.
    std::vector<std::string> events;
    // One mixer step. weights and labels run in parallel, with one entry per clip of the track,
    // including clips whose weight is 0.
    struct Frame {
        double time = 0.0;
        double deltaTime = 0.0;
        GameObject* binding = nullptr;
        std::vector<float> weights;
        std::vector<std::string> labels; // of the clip behaviours, in input order
    };
    std::vector<Frame> frames;
};
// Global because the player creates the mixers and behaviours itself and a test has no handle on
// them.
ProbeLog probe;

// Carries the clip's label to the mixer, which uses it to tell its inputs apart.
struct ProbeBehaviour final : engine::TimelineClipBehaviour {
    std::string label;
};

struct ProbeClip final : engine::TimelineClipAsset {
    MM_RECORD(ProbeClip)
    std::string Label;
    // Logs the object the track is bound to, which shows that the binding is already resolved when
    // behaviours are created.
    std::unique_ptr<engine::TimelineClipBehaviour> createBehaviour(const engine::TimelinePrepare& p) override {
        probe.events.push_back("clip " + Label + " on " + (p.binding ? p.binding->name() : "nothing"));
        auto b = std::make_unique<ProbeBehaviour>();
        b->label = Label;
        return b;
    }
};
// Makes Label a key that a clip may have in the JSON beside start and duration; keys a clip type
// does not declare are refused.
void ProbeClip::reflect(engine::RecordBuilder<ProbeClip>& r) { r.field("Label", &ProbeClip::Label); }

class ProbeMixer final : public engine::TimelineMixer {
public:
    void processFrame(const engine::TimelineFrame& frame, GameObject* binding) override {
        // Filled by position, so the order must match the fields of Frame; the two empty lists are
        // filled in the loop.
        ProbeLog::Frame f{frame.time, frame.deltaTime, binding, {}, {}};
        for (std::size_t i = 0; i < inputCount(); ++i) {
            f.weights.push_back(inputWeight(i));
            auto* b = inputBehaviour<ProbeBehaviour>(i);
            f.labels.push_back(b ? b->label : "?");
        }
        probe.frames.push_back(std::move(f));
    }
    void onPlay(GameObject*) override { probe.events.push_back("play"); }
    void onPause(GameObject*) override { probe.events.push_back("pause"); }
    void onStop(GameObject*) override { probe.events.push_back("stop"); }
};

class ProbeTrack final : public engine::TimelineTrack {
public:
    // Turns a clip's own JSON fields into a ProbeClip by way of the reflect function above.
    std::unique_ptr<engine::TimelineClipAsset> readClip(const engine::Json& fields) const override {
        return readRecord<ProbeClip>(fields);
    }
    // Runs before the behaviours of the track's clips are created, so its entry comes first in the
    // log.
    std::unique_ptr<engine::TimelineMixer> createMixer(const engine::TimelinePrepare& p) const override {
        probe.events.push_back("track " + name + " with " + std::to_string(clips.size()) + " clips");
        return std::make_unique<ProbeMixer>();
    }
};

// The fixed file name lets the error tests look for "test.json" in the messages.
std::shared_ptr<TimelineAsset> parse(const std::string& text, std::string* error = nullptr) {
    return TimelineAsset::parse(text, "test.json", error);
}

class TimelineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Parsing refuses unknown track types, so the probe has to be registered before useProbe
        // parses its text.
        engine::TimelineTrackTypes::add("Probe", [] { return std::unique_ptr<engine::TimelineTrack>(std::make_unique<ProbeTrack>()); });
        probe = {};
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine::Scene& s = emptyScene();
        set = s.createObject("Set");
        rig = s.createObject("Rig", &set->transform());
        title = s.createObject("Title");
        card = s.createObject("Last Card");
        // Starts hidden, unlike the title, so that stopping can be seen to restore each object's
        // own earlier state and not just switch everything on.
        card->setActive(false);
        label = s.createObject("Label");
        director = s.createObject("Director");
        player = director->addComponent<TimelinePlayer>();
        // Keeps the player still until a test has set its timeline and bindings.
        player->PlayOnAwake = false;
    }
    // Bindings go by track name. The camera track is bound to Set, while the object its clips move
    // is the child Rig.
    void useShots() {
        player->Timeline = "Shots";
        player->setBinding("Camera", set);
        player->setBinding("Title", title);
        player->setBinding("Last Card", card);
    }
    // Wraps the clips in a timeline with a single probe track named Lines and hands the parsed
    // asset over directly, without a file. It returns void because ASSERT_TRUE needs that.
    void useProbe(const std::string& clips, engine::TimelineWrapMode wrap = engine::TimelineWrapMode::Hold) {
        std::string error;
        auto asset = parse(R"({"name": "Probe", "tracks": [{"type": "Probe", "name": "Lines", "clips": )" + clips + "}]}",
                           &error);
        ASSERT_TRUE(asset) << error;
        player->setAsset(asset);
        player->WrapMode = wrap;
        player->setBinding("Lines", label);
    }
    // The value the camera shots drive, on the child of the bound object.
    float x() const { return rig->transform().localPosition().x; }

    GameObject *set = nullptr, *rig = nullptr, *title = nullptr, *card = nullptr, *label = nullptr, *director = nullptr;
    TimelinePlayer* player = nullptr;
};

TEST(TimelineClip, WeightsRiseAndFallOverTheBlendsAndAreZeroOutside) {
    const auto asset = parse(R"({"tracks": [{"type": "Activation", "clips": [
        {"start": 1, "duration": 4, "easeIn": 1, "easeOut": 2}]}]})");
    ASSERT_TRUE(asset);
    // The clip runs from 1 to 5 s: it rises until 2, is fully on until 3 and falls until 5. At 4.5
    // s, half a second of the 2 s ease out is left, which gives 0.25.
    const engine::TimelineClip& c = asset->tracks[0]->clips[0];
    struct Case {
        double time;
        float weight;
        // Counts the end instant as part of the clip. At 5.0 s it changes nothing here, since the
        // ease out has already brought the weight to 0.
        bool includeEnd = false;
    } cases[] = {{0.999, 0.0f}, {1.0, 0.0f}, {1.25, 0.25f}, {2.0, 1.0f}, {2.9, 1.0f}, {3.0, 1.0f},
                 {4.0, 0.5f},   {4.5, 0.25f}, {5.0, 0.0f}, {5.0, 0.0f, true}, {7.0, 0.0f}};
    for (const Case& k : cases)
        EXPECT_NEAR(c.weightAt(k.time, k.includeEnd), k.weight, 1e-5) << "t=" << k.time;

    // Without blends a clip is fully on from its first instant, and off at its end unless held there.
    const auto plain = parse(R"({"tracks": [{"type": "Activation", "clips": [{"start": 1, "duration": 1}]}]})");
    const engine::TimelineClip& p = plain->tracks[0]->clips[0];
    EXPECT_FLOAT_EQ(p.weightAt(1.0), 1.0f);
    EXPECT_FLOAT_EQ(p.weightAt(1.999), 1.0f);
    EXPECT_FLOAT_EQ(p.weightAt(2.0), 0.0f);
    EXPECT_FLOAT_EQ(p.weightAt(2.0, true), 1.0f);
}

TEST(TimelineClip, OverlappingClipsCrossFadeWithWeightsThatAddUpToOne) {
    const auto asset = parse(R"({"tracks": [{"type": "Activation", "clips": [
        {"start": 0, "duration": 4}, {"start": 3, "duration": 3, "easeOut": 1}]}]})");
    ASSERT_TRUE(asset);
    const auto& clips = asset->tracks[0]->clips;
    // No blend is written on this side: the second from 3 to 4 s in which both clips run becomes
    // the first one's blend out and the second one's blend in.
    EXPECT_DOUBLE_EQ(clips[0].blendOut, 1.0);
    EXPECT_DOUBLE_EQ(clips[1].blendIn, 1.0);
    for (double t : {3.0, 3.25, 3.5, 3.9}) {
        EXPECT_NEAR(clips[0].weightAt(t) + clips[1].weightAt(t), 1.0f, 1e-5) << t;
    }
    // 0.3 s into the 1 s overlap, the first clip has lost 0.3 and the second has gained it.
    EXPECT_NEAR(clips[0].weightAt(3.3), 0.7f, 1e-5);
    EXPECT_NEAR(clips[1].weightAt(3.3), 0.3f, 1e-5);
    EXPECT_DOUBLE_EQ(asset->duration, 6.0) << "the timeline ends with its last clip";
}

TEST_F(TimelineTest, ActivationFollowsTheClipBoundsAndRevertsWhenStopped) {
    useShots();
    // In this mode the time moves only through setTime, so each case lands exactly on its value.
    player->TimeUpdateMode = engine::TimelineUpdateMode::Manual;
    player->Play();
    ASSERT_TRUE(player->IsPlaying()) << player->loadError();
    // The pairs of times around each bound show that a clip includes its start and excludes its
    // end: at 0.5 the title is on, at 1.0 it is off again. The card's end at 2.0 is the exception,
    // because the timeline ends there too.
    struct Case {
        double time;
        bool title, card;
    } cases[] = {{0.0, false, false}, {0.49, false, false}, {0.5, true, false}, {0.99, true, false},
                 {1.0, false, false}, {1.49, false, false}, {1.5, false, true}, {1.99, false, true},
                 // Held on its last frame, a clip that ends with the timeline stays on.
                 {2.0, false, true}};
    for (const Case& k : cases) {
        player->setTime(k.time);
        EXPECT_EQ(title->activeSelf(), k.title) << "t=" << k.time;
        EXPECT_EQ(card->activeSelf(), k.card) << "t=" << k.time;
    }
    // Goes back from 2.0 s: an earlier time is applied like a later one, and the title's clip is
    // on again when the player stops.
    player->setTime(0.7);
    player->Stop();
    EXPECT_TRUE(title->activeSelf()) << "Revert: the title was active when the timeline started";
    EXPECT_TRUE(card->activeSelf() == false);
}

TEST_F(TimelineTest, CameraMoveCrossFadesBetweenShotsAndKeepsTheLastFrame) {
    useShots();
    player->TimeUpdateMode = engine::TimelineUpdateMode::Manual;
    player->Play();
    // The first shot moves x by 10 per second, so it gives 2.5 here and would give 7.5 at 0.75 s.
    player->setTime(0.25);
    EXPECT_NEAR(x(), 2.5f, 1e-4) << "the first shot alone";
    player->setTime(0.75);
    // first: 7.5 at weight 0.5, second: 20 at weight 0.5
    EXPECT_NEAR(x(), 13.75f, 1e-3);
    // A plain weighted sum would give 0.5 here. A property driven by one clip alone must not be
    // pulled down by that clip's weight.
    EXPECT_NEAR(rig->transform().localPosition().y, 1.0f, 1e-3) << "only the second drives y: its own value";
    player->setTime(1.25);
    EXPECT_NEAR(x(), 20.0f, 1e-4);
    EXPECT_NEAR(rig->transform().localPosition().y, 3.0f, 1e-3);

    // Played in frames past the second shot's end: it leaves its last frame, not one a frame short.
    player->TimeUpdateMode = engine::TimelineUpdateMode::GameTime;
    // Chosen so that no frame lands on the shot's end at 1.5 s: nine steps reach 1.49 and the
    // tenth 1.51. Since y climbs 4 per second, stopping at 1.49 would leave 3.96, outside the
    // tolerance.
    player->setTime(1.31);
    step(15); // 1.49 is the last frame inside the shot, then 1.51 and on to 1.61
    EXPECT_NEAR(rig->transform().localPosition().y, 4.0f, 1e-4);
    EXPECT_NEAR(x(), 20.0f, 1e-4);
}

TEST_F(TimelineTest, MutedTracksAreNotPrepared) {
    useShots();
    // Tracks are prepared by Play, so the list is read only after it.
    player->Play();
    ASSERT_EQ(player->preparedTracks().size(), 3u);
    for (const auto& g : player->preparedTracks()) EXPECT_NE(g.track->name, "Spinner");
}

TEST_F(TimelineTest, WrapModesHoldLoopAndStop) {
    useShots();
    struct Case {
        engine::TimelineWrapMode wrap;
        int frames;
        engine::TimelineState state;
        // After 2.5 s, Hold stays at the end while still counting as playing, Loop stands at 2.5 -
        // 2 = 0.5 s, and None has stopped and gone back to 0.
        double time;
    } cases[] = {{engine::TimelineWrapMode::Hold, 125, engine::TimelineState::Playing, 2.0},
                 {engine::TimelineWrapMode::Loop, 125, engine::TimelineState::Playing, 0.5},
                 {engine::TimelineWrapMode::None, 125, engine::TimelineState::Stopped, 0.0}};
    for (const Case& k : cases) {
        // Puts the time back to 0, so that each mode counts its frames from the start. Stopping a
        // player that has not started yet, as in the first round, has to work too.
        player->Stop();
        player->WrapMode = k.wrap;
        player->Play();
        step(k.frames); // 2.5 s of a 2 s timeline
        EXPECT_EQ(player->state(), k.state) << static_cast<int>(k.wrap);
        EXPECT_NEAR(player->time(), k.time, 1e-3) << static_cast<int>(k.wrap);
    }
    // Looping: half a second into the second round, as at 0.5 s of the first.
    player->Stop();
    player->WrapMode = engine::TimelineWrapMode::Loop;
    player->Play();
    step(130); // 2.6 s
    EXPECT_NEAR(player->time(), 0.6, 1e-3);
    // The overlap runs from 0.5 to 1 s, so at 0.6 s the second shot weighs 0.1 / 0.5 = 0.2. The
    // first stands at 6 and the second at 20, which makes 4.8 + 4 = 8.8.
    EXPECT_NEAR(x(), 0.8f * 6.0f + 0.2f * 20.0f, 0.05f) << "at 0.6 s: the cross-fade of the two shots";
    EXPECT_TRUE(title->activeSelf());
}

TEST_F(TimelineTest, PauseAndAPausedGameHoldTheTimeUnscaledTimelinesRunOn) {
    useShots();
    player->Play();
    step(10);
    const double at = player->time();
    EXPECT_NEAR(at, 0.2, 1e-4);
    player->Pause();
    EXPECT_EQ(player->state(), engine::TimelineState::Paused);
    step(20);
    EXPECT_DOUBLE_EQ(player->time(), at);
    player->Play(); // from a pause Play goes on where it stood
    step(5);
    EXPECT_NEAR(player->time(), at + 0.1, 1e-4);

    // The time scale is global, so it is set back to 1 at the end; otherwise later tests would run
    // with game time standing still.
    engine::Time::setTimeScale(0.0f);
    const double frozen = player->time();
    step(20);
    EXPECT_DOUBLE_EQ(player->time(), frozen) << "game time stands still while the game is paused";
    // Switched while playing: the timeline goes on from the frozen time, and ten frames add 0.2 s
    // although game time still does not move.
    player->TimeUpdateMode = engine::TimelineUpdateMode::UnscaledGameTime;
    step(10);
    EXPECT_NEAR(player->time(), frozen + 0.2, 1e-4);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(TimelineTest, CustomTrackIsPreparedOncePerPlayAndMixedEveryFrameWithItsClipWeights) {
    useProbe(R"([{"start": 0, "duration": 1, "Label": "one"},
                 {"start": 0.5, "duration": 1, "easeOut": 0.25, "Label": "two"}])");
    player->Play();
    // Fatal, because the entries are indexed next. Their order is part of the contract: the
    // track's mixer, then its clips in order, then play.
    ASSERT_GE(probe.events.size(), 4u);
    EXPECT_EQ(probe.events[0], "track Lines with 2 clips");
    EXPECT_EQ(probe.events[1], "clip one on Label");
    EXPECT_EQ(probe.events[2], "clip two on Label");
    EXPECT_EQ(probe.events[3], "play");
    ASSERT_EQ(probe.frames.size(), 1u) << "Play applies the first frame at once";
    step(60);
    // One frame from Play and 60 from the steps. That is 1.2 s of a 1.5 s timeline, so the end is
    // not reached.
    ASSERT_EQ(probe.frames.size(), 61u) << "one mixer step per frame";
    const auto* asset = player->asset();
    for (const auto& f : probe.frames) {
        EXPECT_EQ(f.binding, label);
        ASSERT_EQ(f.weights.size(), 2u);
        EXPECT_EQ(f.labels, (std::vector<std::string>{"one", "two"}));
        // Checked against weightAt for the recorded time, so the mixer must receive just what the
        // clip computes, on each frame and not only at chosen moments.
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(f.weights[i], asset->tracks[0]->clips[i].weightAt(f.time)) << "t=" << f.time;
    }
    // 0.75 s: half-way through the cross-fade.
    player->TimeUpdateMode = engine::TimelineUpdateMode::Manual;
    player->setTime(0.75);
    EXPECT_NEAR(probe.frames.back().weights[0], 0.5f, 1e-5);
    EXPECT_NEAR(probe.frames.back().weights[1], 0.5f, 1e-5);
    // The second clip ends at 1.5 s and eases out over the last 0.25 s, so 0.125 s before the end
    // leaves half the weight.
    player->setTime(1.375);
    EXPECT_NEAR(probe.frames.back().weights[1], 0.5f, 1e-5) << "inside its own ease out";

    // Drops the entries of the first play, so that the list compared below holds only the pause,
    // the stop and the new preparation.
    probe.events.clear();
    player->Pause();
    const std::size_t frames = probe.frames.size();
    step(5);
    EXPECT_EQ(probe.frames.size(), frames) << "no mixer steps while paused";
    player->Stop();
    player->Play();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"pause", "stop", "track Lines with 2 clips", "clip one on Label",
                                                      "clip two on Label", "play"}))
        << "stopping drops the mixer; the next Play prepares it again";
}

TEST_F(TimelineTest, MixerStepsGoOnWhileTheGameIsPausedWithNoTimePassing) {
    useProbe(R"([{"start": 0, "duration": 1, "Label": "one"}])");
    player->Play();
    engine::Time::setTimeScale(0.0f);
    step(3);
    // Restored before the checks, so that a failing ASSERT cannot leave game time stopped for the
    // tests that follow.
    engine::Time::setTimeScale(1.0f);
    ASSERT_EQ(probe.frames.size(), 4u);
    // Starts at 1 because the first entry comes from Play and not from a frame of the paused game.
    for (std::size_t i = 1; i < probe.frames.size(); ++i) EXPECT_DOUBLE_EQ(probe.frames[i].deltaTime, 0.0);
}

TEST_F(TimelineTest, AMixerThatSwitchesItsPlayerOffFinishesItsStep) {
    // The activation track hides the director itself: the player stops once the step is done.
    auto asset = parse(R"({"tracks": [{"type": "Activation", "name": "Self", "clips": [{"start": 1, "duration": 1}]},
                                       {"type": "Probe", "name": "After", "clips": [{"start": 0, "duration": 2}]}]})");
    ASSERT_TRUE(asset);
    player->setAsset(asset);
    // The track controls the object that carries the player. Its clip starts only at 1 s, so the
    // first frame, applied inside Play, already switches that object off.
    player->setBinding("Self", director);
    player->Play();
    EXPECT_FALSE(director->activeSelf());
    EXPECT_EQ(player->state(), engine::TimelineState::Stopped);
    // The probe track comes second in the file, so its single entry shows that the step ran
    // through to the last track before the player stopped.
    ASSERT_EQ(probe.frames.size(), 1u) << "the tracks after it still had their step";
}

TEST(TimelineFile, BrokenFilesNameTheFileTrackAndClip) {
    // Each fragment is part of a message. Places are given by index, with the track's name added
    // where it has one. In the easing case, 0.6 + 0.6 = 1.2 s of blends do not fit into a 1 s
    // clip.
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"{", "test.json: bad JSON"},
        {R"({"tracks": [{"type": "Wobble"}]})", "tracks[0]: unknown track type 'Wobble' (known: "},
        {R"({"tracks": [{"name": "A"}]})", "tracks[0]: needs \"type\""},
        {R"({"track": []})", "test.json: unknown key 'track'"},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"duration": 1}]}]})",
         "tracks[0] \"A\": clips[0]: needs \"start\""},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"start": 0}]}]})",
         "tracks[0] \"A\": clips[0]: needs \"duration\""},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"start": 0, "duration": -1}]}]})",
         "clips[0]: duration must be above 0"},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"start": 0, "duration": 1, "easeIn": 0.6, "easeOut": 0.6}]}]})",
         "clips[0]: easeIn and easeOut together are longer than the clip"},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"start": "soon", "duration": 1}]}]})",
         "clips[0]: start: expected a number"},
        {R"({"tracks": [{"type": "Activation", "name": "A", "clips": [{"start": 0, "duration": 1, "Clip": "x"}]}]})",
         "tracks[0] \"A\": clips[0]: unknown key 'Clip'"},
        {R"({"tracks": [{"type": "Activation", "name": "A", "postPlayback": "Sometimes"}]})",
         "tracks[0] \"A\": postPlayback: 'Sometimes' is not one of"},
        {R"({"tracks": [{"type": "Animation", "name": "Cam", "clips": [{"start": 0, "duration": 1, "Clip": "NoSuchClip"}]}]})",
         "tracks[0] \"Cam\": clips[0]: "},
        {R"({"tracks": [{"type": "Animation", "name": "Cam", "clips": [{"start": 0, "duration": 1, "Clip": 3}]}]})",
         "tracks[0] \"Cam\": clips[0]: Clip: "},
        {R"({"tracks": [{"type": "Activation", "name": "A"}, {"type": "Activation", "name": "A"}]})",
         "tracks[1]: a second track named \"A\""},
    };
    // There is no fixture here, and the NoSuchClip case looks for a clip by name, so the content
    // path is set by hand.
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    for (const Case& k : cases) {
        std::string error;
        EXPECT_EQ(parse(k.text, &error), nullptr) << k.text;
        EXPECT_NE(error.find(k.fragment), std::string::npos) << "got: " << error;
    }
}

TEST_F(TimelineTest, AMissingOrBrokenTimelineFileIsLoggedAndPlaysNothing) {
    // Three ways to fail: a file with an error in it, a file that does not exist, and a name that
    // tries to leave the timelines folder.
    for (const char* name : {"Broken", "NoSuchTimeline", "../scenes/Fixture"}) {
        // A new capture in each round, so an earlier failure's message cannot satisfy the check.
        engine::LogCapture log;
        player->Timeline = name;
        player->Play();
        EXPECT_FALSE(player->IsPlaying()) << name;
        EXPECT_FALSE(player->loadError().empty()) << name;
        EXPECT_TRUE(log.contains("Timeline player on Director")) << name;
    }
    // loadError keeps the latest failure, so this reads the message for the last name in the list,
    // the one with a path in it.
    EXPECT_NE(player->loadError().find("not a plain name"), std::string::npos);
    // Played again to get its own message back, which must lead from the file through the track
    // down to the clip.
    player->Timeline = "Broken";
    player->Play();
    EXPECT_NE(player->loadError().find("Broken.json: tracks[1] \"Camera\": clips[0]: "), std::string::npos)
        << player->loadError();
    step(3); // nothing to advance, nothing to crash
}

TEST_F(TimelineTest, ABindingForATrackTheTimelineLacksIsReported) {
    useShots();
    // Misspelt on purpose. A binding without a matching track is only reported; the rest of the
    // timeline still plays.
    player->setBinding("Camrea", rig);
    engine::LogCapture log;
    player->Play();
    EXPECT_TRUE(log.contains("has no track named 'Camrea'"));
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(TimelineTest, ConsoleListsPlayersAndDrivesOne) {
    engine::Console console;
    engine::registerTimelineCommands(console);
    useShots();
    player->Play();
    step(10);
    // Without arguments the command returns an array with one entry per player; with an object's
    // path it acts on that player and returns a single object.
    auto reply = console.run("timeline");
    ASSERT_TRUE(reply && reply->ok) << (reply ? reply->error : "");
    ASSERT_EQ(reply->value.size(), 1u);
    EXPECT_EQ(reply->value[0]["path"], "Director");
    EXPECT_EQ(reply->value[0]["timeline"], "Shots");
    EXPECT_EQ(reply->value[0]["state"], "Playing");
    EXPECT_NEAR(reply->value[0]["time"].get<double>(), 0.2, 1e-4);
    EXPECT_DOUBLE_EQ(reply->value[0]["duration"].get<double>(), 2.0);

    reply = console.run("timeline Director time 0.75");
    ASSERT_TRUE(reply && reply->ok) << (reply ? reply->error : "");
    const auto& camera = reply->value["tracks"][0];
    EXPECT_EQ(camera["name"], "Camera");
    EXPECT_EQ(camera["binding"], "Set");
    // 0.75 s lies inside the overlap, so both shots are listed as playing, each with half the
    // weight.
    ASSERT_EQ(camera["playing"].size(), 2u);
    EXPECT_EQ(camera["playing"][1]["name"], "second");
    EXPECT_NEAR(camera["playing"][1]["weight"].get<double>(), 0.5, 1e-5);

    EXPECT_EQ(console.run("timeline Director pause")->value["state"], "Paused");
    // Refusals come back as a reply with ok false and not as a missing reply, so they can be read
    // directly. The four cases are an unknown action, a time that is no number, an unknown object
    // and an object without a player.
    EXPECT_FALSE(console.run("timeline Director fly")->ok);
    EXPECT_FALSE(console.run("timeline Director time soon")->ok);
    EXPECT_FALSE(console.run("timeline Nobody")->ok);
    EXPECT_FALSE(console.run("timeline Set")->ok) << "an object with no player";
}

} // namespace
