#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/curses/ClockSystem.h"
#include "game/curses/CursesConsoleCommands.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/HorrorActionArea.h"
#include "game/horror/HorrorActionsManager.h"
#include "game/horror/HorrorConsoleCommands.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerManager.h"
#include "game/support/GameSceneFixture.h"

// The real "Game" scene with its house full of horror events, driven as a player: stand
// somewhere, arm an event with the developer's `horror arm`, wait, look.
class HorrorFixture : public GameSceneFixture {
protected:
    static constexpr const char* kContainer = "House/Horror Actions";

    // Where a player stands (feet) to be inside an event's area and its own volume, and what
    // the player looks at there.
    struct Spot {
        engine::Vec3 feet;
        engine::Vec3 look;
    };
    static Spot spot(const std::string& event) {
        if (event == "Doll Toy") return {{13.6f, 3.0f, 10.6f}, {14.6f, 3.8f, 11.6f}};
        if (event == "Dolly") return {{12.0f, 3.0f, 9.2f}, {11.35f, 3.4f, 8.35f}};
        if (event == "Rocking Horse") return {{13.8f, 3.0f, 9.6f}, {14.85f, 3.5f, 9.0f}};
        if (event == "Music Box") return {{12.2f, 3.0f, 11.1f}, {10.8f, 3.9f, 12.25f}};
        if (event == "Ball Toy") return {{13.3f, 3.0f, 10.4f}, {14.8f, 4.0f, 7.8f}};
        if (event == "Ouija Board") return {{12.1f, 0.0f, 2.6f}, {13.35f, 0.77f, 2.55f}};
        if (event == "Television") return {{4.5f, 0.0f, 2.4f}, {5.6f, 0.7f, 1.3f}};
        if (event == "Telephone") return {{7.4f, 0.0f, 4.35f}, {6.35f, 0.85f, 4.37f}};
        if (event == "Ceiling Zombie") return {{3.6f, 3.0f, 6.75f}, {0.5f, 4.2f, 6.75f}}; // down the corridor
        if (event == "Cursed Mirror") return {{6.1f, 0.0f, 8.7f}, {5.1f, 1.5f, 8.7f}};
        if (event == "Ceremony") return {{2.5f, 3.0f, 8.3f}, {1.7f, 3.6f, 9.7f}};
        ADD_FAILURE() << "no spot for " << event;
        return {};
    }
    // Out of every area: the hall's stairs landing would be in the telephone's; the upper east
    // corridor is in none.
    static constexpr engine::Vec3 kNowhere{13.0f, 3.0f, 6.75f};

    void SetUp() override {
        GameSceneFixture::SetUp();
        game::registerCursesCommands(console_);
        game::registerHorrorCommands(console_);
    }

    engine::GameObject* eventObject(const std::string& name) { return find(std::string(kContainer) + "/" + name); }
    engine::GameObject* areaObject(const std::string& name) {
        return find(std::string(kContainer) + "/" + name + " Area");
    }
    game::HorrorActionArea* area(const std::string& name) {
        engine::GameObject* o = areaObject(name);
        return o ? o->getComponent<game::HorrorActionArea>() : nullptr;
    }
    game::HorrorActionsManager* manager() {
        engine::GameObject* o = find("Horror Actions Manager");
        return o ? o->getComponent<game::HorrorActionsManager>() : nullptr;
    }
    game::ClockSystem* clock() { return find("Night Clock")->getComponent<game::ClockSystem>(); }

    void arm(const std::string& name) { run("horror arm " + quoted(name)); }
    void standAt(const Spot& s) { stand(s.feet, s.look); }
    void leave() {
        std::ostringstream line;
        line << "teleport " << kNowhere.x << " " << kNowhere.y + 1.15f << " " << kNowhere.z;
        run(line.str());
    }
    // Arms the event, stands at its spot and waits (at most 3 s) until its area has woken it.
    template <class T> T* wake(const std::string& name) {
        arm(name);
        standAt(spot(name));
        for (int i = 0; i < 150 && !eventObject(name)->activeSelf(); ++i) step();
        step(); // its start
        EXPECT_TRUE(eventObject(name)->activeSelf()) << name << " did not wake";
        return eventObject(name)->getComponent<T>();
    }
    // Steps until `done` (at most `limit` frames); whether it came.
    bool until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    engine::Camera& camera() { return *game::PlayerManager::MyPlayerCamera.get(); }
    static bool lookLocked() { return !game::MouseLook::PlayerControllerActive; }
    // The angle between the camera's rotation and the one that would look at `target`, degrees.
    float angleToward(const engine::Vec3& target) {
        const engine::Transform& t = camera().transform();
        const engine::Quat want = engine::mathf::lookRotation(target - t.position());
        const float dot = std::min(1.0f, std::abs(glm::dot(t.rotation(), want)));
        return glm::degrees(2.0f * std::acos(dot));
    }
};
