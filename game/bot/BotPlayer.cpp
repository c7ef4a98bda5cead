/*
 * Runs the bot as an engine module: beginFrame looks at the name of the current scene and either
 * steps the night or presses the buttons of the Menu, End and Story scenes. start arms it; after
 * that the night's outcome, a scene change or stop settles result_, which status reports. timer_
 * and framesInScene_ begin again with each scene, so the waits count from the scene's arrival or
 * from the last press. The BotNight is made a few frames into "Game" and dropped when another
 * scene comes, after its last status has been copied.
 */
#include "game/bot/BotPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/bot/BotNight.h"
#include "game/bot/BotSenses.h"
#include "game/core/GameDataManager.h"
#include "game/curses/ClockSystem.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

// Set by the constructor and cleared by the destructor, so it points at the bot constructed last.
BotPlayer* currentBot = nullptr;

// The first button of the scene with this name that is on screen and can be pressed.
engine::Button* buttonNamed(engine::Scene& scene, const std::string& name) {
    // Objects that share the name but are inactive or not interactable are passed over, so null
    // can also mean that the button exists but cannot be pressed yet.
    for (engine::Button* b : scene.findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->gameObject().activeInHierarchy() && b->isInteractable()) return b;
    return nullptr;
}

// Empty when there is no active scene or it has no ClockSystem.
std::string clockText() {
    engine::Scene* s = engine::SceneManager::activeScene();
    ClockSystem* c = s ? s->findObjectOfType<ClockSystem>() : nullptr;
    return c ? ClockSystem::Text(c->hours, c->minutes) : std::string();
}

} // namespace

BotPlayer::BotPlayer(engine::Console& console) : input_(console) { currentBot = this; }

BotPlayer::~BotPlayer() {
    // A newer bot may have taken the pointer over; destroying the older one must not clear it.
    if (currentBot == this) currentBot = nullptr;
}

BotPlayer* BotPlayer::current() { return currentBot; }

const char* BotPlayer::name(Result r) {
    switch (r) {
    case Result::None: return "none";
    case Result::Playing: return "playing";
    case Result::Won: return "won";
    case Result::Died: return "died";
    case Result::Stopped: return "stopped";
    }
    return "?";
}

// Can be called in the middle of a scene: the scene's name is fetched here because sceneChanged
// runs only at the next change. Zeroing framesInScene_ makes a night wait its first frames again.
// An empty logFile opens no log.
void BotPlayer::start(std::uint32_t seed, const std::string& difficulty, const std::string& logFile) {
    seed_ = seed;
    random_.reseed(seed);
    difficulty_ = difficulty;
    if (!logFile.empty()) log_.open(logFile);
    on_ = true;
    result_ = Result::Playing;
    cause_.clear();
    night_.reset();
    scene_ = engine::SceneManager::activeSceneName();
    framesInScene_ = 0;
    timer_ = 0.0f;
    log_.line("bot: on, seed " + std::to_string(seed) + ", in " + scene_);
}

// A second call does nothing. Held input is released first, so no key stays down once the bot is
// off. A night already won or lost keeps its result; just Playing turns into Stopped.
void BotPlayer::stop() {
    if (!on_) return;
    input_.release();
    on_ = false;
    if (result_ == Result::Playing) result_ = Result::Stopped;
    log_.line(std::string("bot: off (") + name(result_) + ")");
    log_.close();
}

void BotPlayer::sceneChanged(engine::Scene* scene) {
    const std::string was = scene_;
    // The scene's name and the counters are kept up to date even while the bot is off.
    scene_ = scene ? scene->name() : std::string();
    framesInScene_ = 0;
    timer_ = 0.0f;
    if (!on_) return;
    if (was == "Game" && night_) {
        nightSeconds_ = engine::Time::time() - nightStarted_;
        // Going from "Game" to "End" while still Playing is what counts as a win; a death recorded
        // earlier stands.
        if (scene_ == "End" && result_ == Result::Playing) {
            result_ = Result::Won;
            log_.line("night: won, through the Gate at " + clockAtEnd_);
        }
    }
    if (scene_ != "Game" && night_) {
        // The status must be taken before the reset, as it is all that remains of the night for
        // later reports.
        lastNight_ = night_->status();
        night_.reset();
    }
    if (!scene_.empty()) log_.line("bot: scene " + scene_);
}

void BotPlayer::beginFrame() {
    if (!on_) return;
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene || !engine::SceneManager::activeSceneStarted()) return;
    ++framesInScene_;
    const float dt = engine::Time::unscaledDeltaTime();
    timer_ += dt;
    if (scene_ == "Game") {
        // After a death the night is no longer stepped, and the bot waits here until the scene
        // changes.
        if (result_ != Result::Playing) return;
        // Two frames in: every start has run and the drawers have taken their spawn targets.
        if (!night_) {
            // The counter was raised above, so frames 1 and 2 return here and frame 3 creates the
            // night.
            if (framesInScene_ < 3) return;
            night_ = std::make_unique<BotNight>(input_, log_, random_);
            night_->begin(*scene);
            nightStarted_ = engine::Time::time();
        }
        night_->update(dt);
        // Read on each frame of play because the ClockSystem cannot be found once another scene is
        // active; sceneChanged and status use this last reading.
        clockAtEnd_ = clockText();
        if (night_->outcome() == BotNight::Outcome::Died) {
            result_ = Result::Died;
            cause_ = night_->cause();
            nightSeconds_ = engine::Time::time() - nightStarted_;
        }
    } else if (scene_ == "Menu") {
        menu(dt);
    } else if (scene_ == "End") {
        ending(dt);
    } else if (scene_ == "Story") {
        // One press a second until the scene changes, the first a second after it began.
        if (timer_ > 1.0f)
            if (engine::Button* skip = buttonNamed(*scene, "Skip Button")) {
                input_.press(skip->gameObject().path());
                timer_ = 0.0f;
            }
    }
}

void BotPlayer::menu(float dt) {
    (void)dt;
    // After the night the bot is done; before it, it starts one on its difficulty.
    if (result_ != Result::Playing || timer_ < 1.0f) return;
    engine::Scene* scene = engine::SceneManager::activeScene();
    // Half a second rather than zero: the first press waits a full second, the following ones 0.5
    // s, giving each panel time to appear.
    timer_ = 0.5f;
    // The difficulty passed to start wins over the saved play mode; any word but the four known
    // ones falls back to Normal.
    std::string mode = difficulty_.empty() ? GameDataManager::GetString("Play Mode") : difficulty_;
    if (mode != "Easy" && mode != "Normal" && mode != "Hard" && mode != "Deadly") mode = "Normal";
    // A fresh installation asks for the language first and offers only the story until it
    // has been seen once; the panels are modal, so the order matters.
    if (engine::Button* language = buttonNamed(*scene, "English Button")) {
        log_.line("menu: English");
        input_.press(language->gameObject().path());
        // The panel stays up until its own close button.
        if (engine::GameObject* panel = language->gameObject().parent())
            for (engine::Button* b : panel->getComponentsInChildren<engine::Button>())
                if (b->gameObject().name() == "Close Button" && b->isInteractable()) input_.press(b->gameObject().path());
    } else if (engine::Button* b = buttonNamed(*scene, mode + " Button")) {
        log_.line("menu: play " + mode);
        input_.press(b->gameObject().path());
    } else if (engine::Button* play = buttonNamed(*scene, "Play Button")) {
        input_.press(play->gameObject().path());
    } else if (engine::Button* story = buttonNamed(*scene, "Story Button")) {
        log_.line("menu: the story first");
        input_.press(story->gameObject().path());
    }
}

void BotPlayer::ending(float dt) {
    (void)dt;
    // Presses again each second while the scene stays, in case a press had no effect.
    if (timer_ < 1.0f) return;
    timer_ = 0.0f;
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (engine::Button* b = buttonNamed(*scene, "Menu Button")) {
        log_.line("end: back to the menu");
        input_.press(b->gameObject().path());
    }
}

void BotPlayer::endFrame(engine::Scene* scene) {
    // Goes on after the night is decided, until stop turns the bot off.
    if (on_) watchdog_.update(scene, engine::Time::unscaledTime());
}

engine::Json BotPlayer::status() const {
    engine::Json j;
    j["on"] = on_;
    j["result"] = name(result_);
    j["cause"] = cause_;
    j["seed"] = seed_;
    j["scene"] = scene_;
    j["clock"] = scene_ == "Game" ? clockText() : clockAtEnd_;
    j["health"] = BotSenses::present() && scene_ == "Game" ? BotSenses::health() : 0.0f;
    // Runs on while a night exists; afterwards the figure stored at its end is given.
    j["nightSeconds"] = night_ ? engine::Time::time() - nightStarted_ : nightSeconds_;
    j["nanTransforms"] = watchdog_.bad();
    if (!watchdog_.first().empty()) j["firstNan"] = watchdog_.first();
    j["watchdogChecks"] = watchdog_.checks();
    j["inputLines"] = input_.linesRun();
    if (night_) j["night"] = night_->status();
    else if (!lastNight_.is_null()) j["night"] = lastNight_;
    engine::Json recent = engine::Json::array();
    for (const std::string& l : log_.recent()) recent.push_back(l);
    j["log"] = recent;
    return j;
}

} // namespace game
