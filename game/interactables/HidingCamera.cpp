/*
 * Steps the camera sequences that hide the player and bring the player back. The caller repeats
 * GoingIn() or ComingOut() once a frame until it returns true, so the calls before the end check
 * are written to be repeated. Start() has to run first, because ComingOut() puts the camera back
 * into the pose stored there.
 */
#include "game/interactables/HidingCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

void HidingCamera::Start() {
    if (engine::GameObject* cam = camera.get()) {
        restPosition = cam->transform().position();
        restRotation = cam->transform().rotation();
        cam->setActive(false);
    }
}

void HidingCamera::Parameters(bool go, bool back) {
    engine::GameObject* cam = camera.get();
    engine::Animator* a = animator.get();
    if (!cam || !cam->activeInHierarchy() || !a) return;
    a->setBool("Go", go);
    a->setBool("Back", back);
}

bool HidingCamera::Ended(const char* state) const {
    const engine::Animator* a = animator.get();
    // Without its animator the camera has nothing to wait for.
    return !a || a->stateEnded(state);
}

void HidingCamera::ShowDisableObjects(bool shown) {
    for (const auto& object : disableObjects) engine::setActiveIfAlive(object, shown);
}

bool HidingCamera::GoingIn(PlayerManager* player) {
    // The camera is activated first, because Parameters() writes nothing while it is inactive.
    engine::setActiveIfAlive(camera, true);
    Parameters(true, false);
    if (player) player->PlayerDisable();
    ShowDisableObjects(false);
    if (!Ended("Go")) return false;
    Parameters(false, false);
    return true;
}

bool HidingCamera::ComingOut(PlayerManager* player) {
    engine::setActiveIfAlive(camera, true);
    Parameters(false, true);
    if (!Ended("Back")) return false;
    ShowDisableObjects(true);
    GameManager::BookOfCursesStatusRefresh = true;
    // Clearing has to precede setActive(false) below; afterwards the write would be skipped and
    // "Back" would stay set.
    Parameters(false, false);
    if (player) player->PlayerActive();
    if (engine::GameObject* cam = camera.get()) {
        cam->transform().setPositionAndRotation(restPosition, restRotation);
        cam->setActive(false);
    }
    return true;
}

} // namespace game
