/*
 * Plays the night by running one goal at a time, a frame per update() call. Each frame first deals
 * with death, the tutorial, rescue and evasion, and any of these can end the frame before the goal
 * gets its turn. With no goal set, choose() picks one, and the matching do method advances it
 * through step_, timer_ and tries_, which setGoal() resets. A goal ends by setting goal_ to None,
 * which leads to a new choice. begin() has to come first, since update() does nothing without a
 * manager.
 */
#include "game/bot/BotNight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotRandom.h"
#include "game/bot/BotSenses.h"
#include "game/curses/ClockSystem.h"
#include "game/frontend/TutorialSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/SafeController.h"
#include "game/interactables/SafeTrigger.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kGlanceEvery = 0.3f;   // s between looks at what lies around
constexpr float kGlanceReach = 5.0f;   // m
constexpr float kGlanceCone = 55.0f;   // degrees either side of the view
constexpr float kNoteReach = 3.0f;     // m within which a note's numbers can be read
constexpr float kGateSequence = 21.0f; // s from the Gate's page to the Gate standing open
constexpr double kMaidMemory = 30.0;   // s the bot keeps away from where it noticed the maid

// Brings an angle into -180 up to but not including 180. 350 becomes 530, then 170, then -10. For
// -190, fmod leaves -10, which needs the extra 360 to end at 170.
float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

bool shown(const engine::Handle<GameObject>& o) { return o && o.get()->activeInHierarchy(); }

// A point of the mesh at a volume's middle (where to stand in it).
std::optional<Vec3> floorOf(GameObject& volume) {
    Vec3 at = volume.transform().position();
    // An object's position need not be the middle of its volume, so the collider's bounds are
    // preferred while it is in the world. The result is empty when the mesh has no point near
    // enough, and callers have to check for that.
    if (auto* c = volume.getComponent<engine::Collider>(); c && c->inWorld()) at = c->bounds().center();
    return engine::NavMesh::samplePosition(at, 2.0f);
}

} // namespace

const char* BotNight::name(Goal g) {
    switch (g) {
    case Goal::None: return "none";
    case Goal::Search: return "search";
    case Goal::Safe: return "safe";
    case Goal::Page: return "page";
    case Goal::RedDoor: return "red door";
    case Goal::Gate: return "gate";
    case Goal::Wander: return "wander";
    }
    return "?";
}

GameManager* BotNight::manager() const { return manager_.get(); }

// Looks the safe up in the scene on each call, by the colour word in its object's name. Null when
// there is no manager or no safe of that colour.
SafeController* BotNight::safe(const std::string& colour) const {
    GameManager* m = manager();
    if (!m) return nullptr;
    for (SafeController* s : m->gameObject().scene().findObjectsOfType<SafeController>())
        if (BotMemory::colourOf(s->gameObject().name()) == colour) return s;
    return nullptr;
}

void BotNight::begin(engine::Scene& scene) {
    manager_ = scene.findObjectOfType<GameManager>();
    places_.collect(scene);
    threats_.begin(scene);
    evasion_.begin(scene);
    log_.line("night: " + std::to_string(places_.all().size()) + " places worth searching, " +
              std::to_string(evasion_.hidingPlaces()) + " hiding places, difficulty " + GameManager::PlayMode);
    goal_ = Goal::None;
}

// Starts the shared goal state afresh, which the step machines rely on to begin at step 0. It does
// not touch page_, place_, safeColour_, the book or the searcher: the caller sets up whichever of
// these the goal uses.
void BotNight::setGoal(Goal g, const std::string& what) {
    goal_ = g;
    goalWhat_ = what;
    goalTime_ = 0.0f;
    step_ = 0;
    timer_ = 0.0f;
    tries_ = 0;
    ++goalsTaken_;
    log_.line(std::string("goal: ") + name(g) + (what.empty() ? "" : " " + what));
}

// Returns true while the tutorial panel is up, which ends the frame in update(). The first button
// with "Next" in its name is pressed at most once per quarter second, and the timer runs only
// while the panel is shown.
bool BotNight::tutorial(float dt) {
    GameManager* m = manager();
    if (!m) return false;
    TutorialSystem* t = m->gameObject().scene().findObjectOfType<TutorialSystem>();
    if (!t || !shown(t->Tutorial)) return false;
    tutorialTimer_ -= dt;
    if (tutorialTimer_ > 0.0f) return true;
    tutorialTimer_ = 0.25f;
    for (engine::Button* b : t->Tutorial.get()->getComponentsInChildren<engine::Button>())
        if (b->gameObject().name().find("Next") != std::string::npos) {
            input_.press(b->gameObject().path());
            break;
        }
    return true;
}

bool BotNight::checkDeath() {
    PlayerManager* p = PlayerManager::MyPlayerManager.get();
    const bool panel = p && shown(p->GameOverPanel);
    // Either sign is enough: the game over panel, or health below zero. Health of exactly zero
    // without the panel still counts as alive.
    if (!panel && PlayerManager::PlayerHealth >= 0.0f) return false;
    // Who hurt the player: the panel's icons.
    std::string who;
    if (p) {
        const std::pair<const engine::Handle<GameObject>*, const char*> icons[] = {
            {&p->MaidKilledIcon, "maid"},   {&p->MaidCurseKilledIcon, "maid curse"},
            {&p->LoliKilledIcon, "girl"},   {&p->KotilKilledIcon, "kotil"},
            {&p->MergedBodiesKilledIcon, "merged bodies"}, {&p->QueenOfCursesKilledIcon, "queen"}};
        for (const auto& [icon, label] : icons)
            if (shown(*icon)) who += (who.empty() ? "" : "+") + std::string(label);
    }
    // No icon: the clock after six, else something the panel does not name (worth a look).
    ClockSystem* clock = manager() ? manager()->gameObject().scene().findObjectOfType<ClockSystem>() : nullptr;
    // Hours 6 to 11 count as late, 5 does not. 12 needs its own test because it is greater than 5
    // but belongs to the time before six.
    const bool late = clock && clock->hours > 5 && clock->hours != 12;
    cause_ = !who.empty() ? who : late ? "clock" : "no killer shown";
    // From here on update() returns at its first line, so the death is logged once. That is also
    // why the joystick is let go now: no later frame would do it.
    outcome_ = Outcome::Died;
    input_.release();
    // Why, as far as the bot can tell: what it was doing about the enemies when it fell.
    const engine::Json e = evasion_.status();
    const auto& t = threats_.now();
    log_.line("night: died (" + cause_ + ") holding " + memory_.summary() + "; was " + e["mode"].get<std::string>() +
              (e["from"].get<std::string>().empty() ? "" : " (from the " + e["from"].get<std::string>() + ")") +
              (t ? std::string(", the ") + BotThreats::name(t->kind) + " at " +
                       std::to_string(static_cast<int>(std::lround(t->distance))) + " m" + (t->attacking ? " attacking" : "")
                 : std::string(", nothing in sight")) +
              "; hid " + std::to_string(e["hides"].get<int>()) + " times, ran " +
              std::to_string(e["flights"].get<int>()) + " times; John's wake-up " +
              (rescue_.johnUsed() ? "used" : "not used") + "; goal " + name(goal_));
    return true;
}

void BotNight::update(float dt) {
    if (outcome_ != Outcome::Playing) return;
    if (!BotSenses::present() || !manager()) return;
    if (checkDeath()) return;
    if (tutorial(dt)) return;
    // Refreshed before rescue() and evasion, which both act on what threats_.now() reports in this
    // frame.
    threats_.update(dt, evasion_.hidden());
    healthTimer_ += dt;
    // The loss is measured over whole seconds and then stands until the next sample. Going from 80
    // to 77 gives a drop of 3, while healing gives a negative one.
    if (healthTimer_ >= 1.0f) {
        healthDrop_ = healthBefore_ - BotSenses::health();
        healthBefore_ = BotSenses::health();
        healthTimer_ = 0.0f;
    }
    if (rescue_.update(input_, dt)) return;
    // A page in use and the walk through the Gate are exempt, because rescue() would replace page_
    // and the goal in the middle of the sequence.
    if (goal_ != Goal::Page && goal_ != Goal::Gate && rescue()) return;
    // Taken before evasion runs, so the frame in which it finishes can be told from one in which
    // it was idle. The goal is dropped in that frame because the walker and the bot's position no
    // longer match its steps. choose() then decides anew, so the next goal can differ from the one
    // named in the log.
    const bool wasEvading = evasion_.busy();
    if (goal_ != Goal::Page && evasion_.update(threats_, walker_, input_, log_, random_, dt, interruptible())) return;
    if (wasEvading && !evasion_.busy() && goal_ != Goal::None) {
        // Start the goal afresh from where the bot now stands.
        log_.line(std::string("goal: back to ") + name(goal_) + (goalWhat_.empty() ? "" : " " + goalWhat_));
        walker_.stop(input_);
        goal_ = Goal::None;
    }
    goalTime_ += dt;
    // Runs ahead of choose(), so something spotted in this frame can already steer the choice.
    if (goal_ != Goal::Gate && goal_ != Goal::Page && goal_ != Goal::RedDoor) glance(dt);
    if (goal_ == Goal::None) choose();
    switch (goal_) {
    case Goal::Search: doSearch(dt); break;
    case Goal::Safe: doSafe(dt); break;
    case Goal::Page: doPage(dt); break;
    case Goal::RedDoor: doRedDoor(dt); break;
    case Goal::Gate: doGate(dt); break;
    case Goal::Wander: doWander(dt); break;
    case Goal::None: break;
    }
}

// Answers an attack with a page from the book if one fits, otherwise with John's wake-up, and
// returns true only when one of them was started. When neither is possible, update() goes on to
// evasion.
bool BotNight::rescue() {
    const auto& t = threats_.now();
    const bool maidClose = t && t->kind == BotThreats::Kind::Maid && t->attacking;
    // After six the clock itself drains the bar: that is no attack to answer.
    ClockSystem* clock = manager() ? manager()->gameObject().scene().findObjectOfType<ClockSystem>() : nullptr;
    const bool late = clock && clock->hours > 5 && clock->hours != 12;
    // After six, 1.2 of the second's loss is put down to the clock: a drop of 2.0 counts as 0.8,
    // and a drop of 1.2 as none.
    const float drop = late ? healthDrop_ - 1.2f : healthDrop_;
    // The huge distance stands for "no attacking maid", leaving the drop in health as the sign of
    // an attack.
    if (!BotRescue::underAttack(maidClose ? t->distance : 1e9f, drop)) return false;
    if (!maidClose && !(t && t->distance < 6.0f)) return false; // hurt by nothing it can see: keep going
    // Zero means no page to use, and the code falls through to John. A chosen page needs page_,
    // the goal and book_.use() set together, because doPage() only follows the book and then books
    // the cost to page_.
    if (const int p = BotRescue::page(memory_, BotSenses::health())) {
        walker_.stop(input_);
        page_ = p;
        setGoal(Goal::Page, std::to_string(p) + " (under attack)");
        book_.use(p);
        return true;
    }
    if (maidClose && rescue_.startJohn(input_, log_)) {
        walker_.stop(input_);
        return true;
    }
    return false;
}

// Passed to evasion to say whether the goal may be broken off. A safe or the red door may be left
// while walking up and aiming, but not from step 2, where the dial screen or the book takes over.
bool BotNight::interruptible() const {
    switch (goal_) {
    case Goal::Gate:
    case Goal::Page: return false;
    case Goal::Safe: return step_ < 2;
    case Goal::RedDoor: return step_ < 2;
    default: return true;
    }
}

void BotNight::choose() {
    const Vec3 feet = BotSenses::feet();
    // Tests whether page 8 has an entry at all. A refused or abandoned page is stored as false, so
    // it is not chosen again either. Pages 6 and 7 below work the same way.
    if (memory_.gateReady() && !memory_.pagesUsed.count(8)) {
        setGoal(Goal::RedDoor, "with the Gate's page complete");
        return;
    }
    if (!memory_.pagesUsed.count(6) && memory_.whisperReady()) {
        page_ = 6;
        setGoal(Goal::Page, "6");
        book_.use(6);
        return;
    }
    if (!memory_.pagesUsed.count(7) && memory_.breakerReady()) {
        page_ = 7;
        setGoal(Goal::Page, "7");
        book_.use(7);
        return;
    }
    // A code alone is not enough: the safe must also exist in the scene, or doSafe() would give up
    // at once. Colours are tried in this fixed order, not by distance.
    for (const char* colour : {"Blue", "Green", "Black", "Red"})
        if (memory_.code(colour) && !memory_.safesOpened[colour] && safe(colour)) {
            safeColour_ = colour;
            setGoal(Goal::Safe, std::string(colour) + " with its note's code");
            return;
        }
    // Places where something was seen first, then the nearest unsearched one; away from where
    // the maid was lately.
    const auto maid = threats_.noticedLately(BotThreats::Kind::Maid, kMaidMemory);
    int best = -1;
    float bestLength = 1e9f;
    for (int i = 0; i < static_cast<int>(places_.all().size()); ++i) {
        const BotPlaces::Place& p = places_.all()[i];
        // Only marks that glance() flagged compete here, by straight-line distance. Places whose
        // target is gone are passed over.
        if (!p.holdsSomething || p.state != BotPlaces::State::Unsearched || !p.target) continue;
        const Vec3 at = p.target.get()->transform().position();
        if (maid && glm::length(at - *maid) < BotPlaces::kAvoidRadius) continue;
        const float d = glm::length(at - feet);
        if (d < bestLength) {
            bestLength = d;
            best = i;
        }
    }
    // The wider search runs only when no flagged place qualified. It gets game time, the same
    // clock doSearch() uses to set retryAfter.
    if (best < 0) best = places_.nearest(feet, engine::Time::time(), maid);
    if (best >= 0) {
        place_ = best;
        searcher_.begin(places_.all()[best]);
        setGoal(Goal::Search, places_.all()[best].name + (places_.all()[best].holdsSomething ? " (seen something)" : ""));
        return;
    }
    // The last resort, so a frame that starts without a goal always leaves here with one.
    setGoal(Goal::Wander, "nothing left to search (" + memory_.summary() + ")");
}

void BotNight::glance(float dt) {
    glanceTimer_ -= dt;
    if (glanceTimer_ > 0.0f) return;
    glanceTimer_ = kGlanceEvery;
    const Vec3 eye = BotSenses::eye();
    const float yaw = BotSenses::yaw();
    for (BotPlaces::Place& p : places_.all()) {
        GameObject* t = p.target.get();
        if (!t || p.state != BotPlaces::State::Unsearched) continue;
        const Vec3 at = t->transform().position() + Vec3(0.0f, 0.03f, 0.0f);
        // The sight test comes last, after range, height and angle have thinned out the places.
        const Vec3 d = at - eye;
        const float distance = glm::length(d);
        if (distance > kGlanceReach || std::abs(d.y) > 2.5f) continue;
        // The difference has to be wrapped before comparing. With a bearing of -170 and a yaw of
        // 170 the raw difference is -340, but the spot is only 20 degrees off the view and well
        // inside the cone.
        if (std::abs(wrap180(glm::degrees(std::atan2(d.x, d.z)) - yaw)) > kGlanceCone) continue;
        if (!BotSenses::sees(at, t)) continue;
        const auto things = BotSearcher::visibleThings(*t);
        bool something = false;
        for (GameObject* o : things) {
            if (BotSearcher::isNote(*o)) {
                // A note close enough is read from here and is no reason to walk over; one farther
                // off counts as something to fetch. A place with nothing but notes read this way
                // is neither flagged nor marked searched, since the list was not empty.
                if (distance < kNoteReach) BotSearcher::read(*o, memory_, log_);
                else something = true;
            } else {
                something = true;
            }
        }
        if (something) {
            if (!p.holdsSomething) log_.line("glance: something lies at " + p.name);
            p.holdsSomething = true;
        } else if (things.empty()) {
            // In plain sight and bare: nothing to walk over for. (Only the marks the bot can
            // see the point of; a drawer's stays to be opened.)
            p.state = BotPlaces::State::Searched;
        }
    }
}

void BotNight::doSearch(float dt) {
    // place_ and the searcher were set together by choose(), so the result always belongs to this
    // place.
    BotPlaces::Place& p = places_.all()[static_cast<std::size_t>(place_)];
    switch (searcher_.update(walker_, input_, log_, random_, memory_, dt)) {
    case BotSearcher::Result::Busy:
        // The Gate's page complete on the way: no need to finish here.
        if (memory_.gateReady() && !memory_.pagesUsed.count(8)) {
            walker_.stop(input_);
            goal_ = Goal::None;
        }
        return;
    case BotSearcher::Result::Done:
        p.state = BotPlaces::State::Searched;
        break;
    case BotSearcher::Result::Locked:
        p.state = BotPlaces::State::Locked;
        // Kept so the place can be tied to its lock; doSafe() reports an opened safe through
        // places_.unlock().
        p.lockedBy = searcher_.lockedBy();
        break;
    case BotSearcher::Result::Failed:
        p.state = BotPlaces::State::Failed;
        p.tries += 1;
        // The failed place gets a minute's wait in game time, which doWander() cancels when a
        // stroll ends.
        p.retryAfter = engine::Time::time() + 60.0;
        ++failures_;
        log_.line("search: gave up " + p.name + " for now (try " + std::to_string(p.tries) + ")");
        break;
    }
    walker_.stop(input_);
    goal_ = Goal::None;
}

void BotNight::doSafe(float dt) {
    SafeController* s = safe(safeColour_);
    const auto code = memory_.code(safeColour_);
    // One exit for three cases: the safe is gone, there is no code, or the goal has run over 60
    // seconds. The steps below set goalTime_ to 1e9 to give up, which brings the next frame here
    // to log it and bar the colour.
    if (!s || !code || goalTime_ > 60.0f) {
        log_.line("safe: " + safeColour_ + " given up");
        memory_.safesOpened[safeColour_] = true; // not again this night
        walker_.stop(input_);
        goal_ = Goal::None;
        return;
    }
    timer_ += dt;
    switch (step_) {
    case 0: { // walk into the space in front of it
        SafeTrigger* trigger = s->gameObject().getComponentInChildren<SafeTrigger>();
        const auto at = trigger ? floorOf(trigger->gameObject()) : std::nullopt;
        if (!at) {
            goalTime_ = 1e9f;
            return;
        }
        // The route is requested only when the walker is not already under way; otherwise it would
        // be restarted on each frame.
        if (walker_.status() != BotWalker::Status::Walking) walker_.go(*at, 0.2f);
        const auto st = walker_.update(input_, log_, random_, dt);
        if (st == BotWalker::Status::Arrived) {
            step_ = 1;
            timer_ = 0.0f;
        } else if (st == BotWalker::Status::Failed) {
            log_.line("safe: cannot reach the " + safeColour_ + " safe (" + walker_.failure() + ")");
            goalTime_ = 1e9f;
        }
        return;
    }
    case 1: { // aim at its door and tap
        GameObject* model = s->safeModel.get();
        if (!model) {
            goalTime_ = 1e9f;
            return;
        }
        const engine::Vec2 a = BotSenses::anglesTo(BotSenses::centreOf(*model));
        // Leaves the step until the view is within half a degree, so the tap is not made while
        // still turning. The timeout below is therefore checked only once the aim is right,
        // although timer_ has been counting since arrival.
        if (BotWalker::turnToward(input_, a.x, a.y, BotWalker::kTurnRate * 2.0f * dt) > 0.5f) return;
        // The safe must be on offer, and at least a tenth of a second must have passed since the
        // step began.
        if (BotSenses::offersSafe() && timer_ > 0.1f) {
            input_.tapAction();
            step_ = 2;
            timer_ = 0.0f;
        } else if (timer_ > 2.0f) {
            log_.line("safe: the " + safeColour_ + " safe is not offered from here");
            goalTime_ = 1e9f;
        }
        return;
    }
    case 2: // the dial screen
        if (shown(s->safeUI)) {
            dialer_.begin(*code);
            step_ = 3;
            timer_ = 0.0f;
        } else if (timer_ > 1.0f) {
            // No dial screen a second after the tap means the tap did not take, so the bot aims
            // and taps again. The 60 second limit on the goal ends a series of such attempts.
            step_ = 1;
            timer_ = 0.0f;
        }
        return;
    case 3:
        switch (dialer_.update(*s, input_, log_, dt)) {
        case BotSafeDialer::Result::Busy: return;
        case BotSafeDialer::Result::Opened:
            log_.line("safe: the " + safeColour_ + " safe opens");
            memory_.safesOpened[safeColour_] = true;
            places_.unlock(&s->gameObject());
            step_ = 4;
            timer_ = 0.0f;
            return;
        case BotSafeDialer::Result::Wrong:
        case BotSafeDialer::Result::Lost:
            // The first and second failures go back to aiming at the safe; the third gives it up.
            if (++tries_ > 2) {
                goalTime_ = 1e9f;
            } else {
                log_.line("safe: the " + safeColour_ + " safe did not take the code; again");
                step_ = 1;
                timer_ = 0.0f;
            }
            return;
        }
        return;
    default: // the door swings; then what it held can be searched
        if (timer_ > 2.5f) goal_ = Goal::None;
        return;
    }
}

// Follows a page that was already started with book_.use() by whoever set the goal. The manager is
// not checked again because update() has done so in this frame.
void BotNight::doPage(float dt) {
    GameManager* m = manager();
    switch (book_.update(*m, input_, log_, dt)) {
    case BotBook::Result::Busy: return;
    case BotBook::Result::Used: memory_.spentPage(page_); break;
    case BotBook::Result::Refused:
        // Not again this night: the book said no.
        memory_.pagesUsed[page_] = false;
        break;
    }
    goal_ = Goal::None;
}

void BotNight::doRedDoor(float dt) {
    GameManager* m = manager();
    AreaCollisionAlertSystem* area = m->RedDoorArea.get();
    Door_Interaction* door = m->RedDoor.get();
    if (!area) {
        log_.line("red door: no area to stand in");
        // This is how the red door is given up throughout this method. It keeps choose() from
        // coming back here, and it releases the black candle that whisperReady() was holding for
        // page 8.
        memory_.pagesUsed[8] = false;
        goal_ = Goal::None;
        return;
    }
    timer_ += dt;
    switch (step_) {
    case 0: { // walk to the red door
        auto at = floorOf(area->gameObject());
        if (!at) {
            memory_.pagesUsed[8] = false;
            goal_ = Goal::None;
            return;
        }
        // Later tries stand a little closer to the door.
        if (door && tries_ > 0) {
            Vec3 toward = door->transform().position() - *at;
            toward.y = 0.0f;
            // After two failed tries the point lies 0.30 m nearer the door. The height difference
            // is removed first to keep the shift level, and the length check avoids normalizing a
            // zero vector.
            if (glm::length(toward) > 0.01f) *at += glm::normalize(toward) * (0.15f * static_cast<float>(tries_));
        }
        if (walker_.status() != BotWalker::Status::Walking) walker_.go(*at, 0.25f);
        const auto st = walker_.update(input_, log_, random_, dt);
        if (st == BotWalker::Status::Arrived) {
            step_ = 1;
            timer_ = 0.0f;
        } else if (st == BotWalker::Status::Failed) {
            log_.line("red door: cannot get there (" + walker_.failure() + ")");
            walker_.stop(input_);
            // Failed walks and refusals by the book share this counter, so the fifth failure of
            // either kind ends the goal.
            if (++tries_ > 4) {
                memory_.pagesUsed[8] = false;
                goal_ = Goal::None;
            }
        }
        return;
    }
    case 1: // the page wants the door shut
        if (door && door->open && !door->moving()) {
            const engine::Vec2 a = BotSenses::anglesTo(BotSenses::centreOf(door->gameObject()));
            if (BotWalker::turnToward(input_, a.x, a.y, BotWalker::kTurnRate * 2.0f * dt) > 0.5f) return;
            // The offered door must belong to the red door, so another one nearby is not tapped by
            // mistake. Restarting timer_ makes the pause below count from this tap.
            if (GameObject* o = BotSenses::offeredDoor(); o && BotSenses::within(o, &door->gameObject())) {
                input_.tapAction();
                timer_ = 0.0f;
            }
            return;
        }
        // A short pause after arriving or after the last tap. With no door object the shut check
        // is skipped and only this wait applies.
        if (timer_ < 0.3f) return;
        book_.use(8);
        step_ = 2;
        return;
    case 2:
        switch (book_.update(*m, input_, log_, dt)) {
        case BotBook::Result::Busy: return;
        case BotBook::Result::Used:
            memory_.spentPage(8);
            // Resets timer_ to zero at the moment the page is used, which is the start doGate()
            // measures its sequence from.
            setGoal(Goal::Gate, "through the Gate");
            return;
        case BotBook::Result::Refused:
            if (++tries_ > 4) {
                log_.line("red door: the Gate's page stays unused");
                memory_.pagesUsed[8] = false;
                goal_ = Goal::None;
            } else {
                // Walks up again, and the raised tries_ puts the next standing point closer to the
                // door.
                step_ = 0;
            }
            return;
        }
        return;
    default: return;
    }
}

void BotNight::doGate(float dt) {
    // The sequence turns the view and holds the body: hands off until it lets go.
    timer_ += engine::Time::deltaTime();
    (void)dt;
    // Both must hold: the sequence time has passed, and the player has control again. Until then
    // no input is sent.
    if (timer_ < kGateSequence || !MouseLook::PlayerControllerActive) return;
    GameManager* m = manager();
    GameObject* gate = m ? m->TheGateOfCurses_Object.get() : nullptr;
    if (step_ == 0) {
        log_.line("gate: walking into the Gate");
        step_ = 1;
    }
    if (gate && gate->activeInHierarchy()) {
        const engine::Vec2 a = BotSenses::anglesTo(BotSenses::centreOf(*gate));
        BotWalker::turnToward(input_, a.x, 5.0f, BotWalker::kTurnRate * dt);
    }
    // Held forward even when the Gate object is not found or not active; in that case only the
    // turning is skipped.
    input_.move(0.0f, 1.0f);
    // Comes due 51 seconds after the page was used. Step 2 only keeps the message from repeating:
    // the walk goes on, and this method never ends the goal itself.
    if (timer_ > kGateSequence + 30.0f && step_ == 1) {
        log_.line("gate: the Gate has not taken the player");
        step_ = 2;
    }
}

void BotNight::doWander(float dt) {
    // Walk somewhere else in the house, then look again for what may have been missed.
    if (walker_.status() != BotWalker::Status::Walking) {
        const auto& tri = engine::NavMesh::triangulation();
        if (tri.vertices.empty()) return;
        // Any vertex of the navigation mesh will do as a destination, and drawing it from random_
        // ties the choice to the bot's own generator.
        walker_.go(tri.vertices[static_cast<std::size_t>(random_.below(static_cast<int>(tri.vertices.size())))], 0.5f);
    }
    const auto st = walker_.update(input_, log_, random_, dt);
    // Arriving, failing and running past 30 seconds all end the stroll the same way. Failed places
    // then lose their waiting time, so the next choice need not sit out the minute.
    if (st == BotWalker::Status::Arrived || st == BotWalker::Status::Failed || goalTime_ > 30.0f) {
        walker_.stop(input_);
        for (BotPlaces::Place& p : places_.all())
            if (p.state == BotPlaces::State::Failed) p.retryAfter = 0.0;
        goal_ = Goal::None;
    }
}

engine::Json BotNight::status() const {
    engine::Json j;
    j["goal"] = name(goal_);
    j["what"] = goalWhat_;
    j["held"] = memory_.summary();
    j["placesLeft"] = places_.left();
    j["goals"] = goalsTaken_;
    j["failures"] = failures_;
    int opened = 0;
    // Only true entries are counted, because the lookup in choose() leaves a false entry behind
    // for a colour it merely asked about.
    for (const auto& [colour, open] : memory_.safesOpened) opened += open ? 1 : 0;
    j["safesOpened"] = opened;
    j["itemsTaken"] = memory_.itemsTaken;
    j["evasion"] = evasion_.status();
    j["johnUsed"] = rescue_.johnUsed();
    // The key is present only while a threat is noticed, so readers must allow for its absence.
    if (const auto& t = threats_.now()) j["noticed"] = BotThreats::name(t->kind);
    return j;
}

} // namespace game
