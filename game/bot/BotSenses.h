#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

// What the bot can know, read the way a player knows it: its own body and view, what the
// crosshair's action panel offers, what a straight line from its eyes reaches, the health bar
// and the panels on screen. Nothing here reads where the night put its items.
class BotSenses {
public:
    // Standing height of the eyes above the feet and of the body's centre (the capsule).
    static constexpr float kEyeHeight = 1.75f;
    static constexpr float kBodyCentre = 1.15f;
    static constexpr float kCrouchEyeHeight = 0.7f;
    // A line that ends this close to the point it was drawn to has reached it (the surface a
    // thing lies on).
    static constexpr float kNearEnough = 0.1f;

    // The player's body and eyes in the active scene; false when there is no player.
    static bool present();
    static engine::Vec3 body();
    static engine::Vec3 eye();
    // True while the player crouches (the posture the crouch and stand buttons switch).
    static bool crouching();
    // The feet: the navigation mesh under the body, else straight below its centre.
    static engine::Vec3 feet();
    // The view: yaw (0 = +Z, 90 = +X) and pitch (down positive), degrees.
    static float yaw();
    static float pitch();
    // The yaw and pitch that put the crosshair on a world point from the eyes.
    static engine::Vec2 anglesTo(const engine::Vec3& point);

    // The health bar (0..100).
    static float health();

    // What a tap of the action button would act on now (the panel's icon), or null.
    static engine::GameObject* offeredDoor();
    static engine::GameObject* offeredItem(); // a collectable the book lists, or a heal item
    static bool offersSafe();
    static engine::GameObject* offeredHidingPlace();
    // The first thing the crosshair's ray meets within `reach`, or null.
    static engine::GameObject* underCrosshair(float reach);

    // True when a straight line from the eyes to `point` meets nothing before it, or meets
    // `allowed` (or something under it) first.
    static bool sees(const engine::Vec3& point, const engine::GameObject* allowed = nullptr);
    // The first solid thing between the eyes and `point`, or null.
    static engine::GameObject* firstBetween(const engine::Vec3& from, const engine::Vec3& to);

    // Whether `o` is `ancestor` or lies under it.
    static bool within(const engine::GameObject* o, const engine::GameObject* ancestor);
    // The middle of what can be aimed at on an object: its collider's box, else its position.
    static engine::Vec3 centreOf(engine::GameObject& o);
};

} // namespace game
