/*
 * Decides at start whether this game version may run, and holds it frozen if not. start() hides
 * the notice, loads the stored list and launches Check(), which waits for the web request and then
 * tests either the fetched list or, on failure, the stored one. A match sets PermissionBlock, and
 * from then on update() repeats Freeze() each frame. Until the answer arrives the game runs
 * unblocked.
 */
#include "game/frontend/PermissionProtector.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/MakerServer.h"

namespace game {

MM_REGISTER_TYPE(PermissionProtector)
void PermissionProtector::reflect(engine::TypeBuilder<PermissionProtector>& t) {
    t.field("MyData", &PermissionProtector::MyData)
        .field("PermissionBlock", &PermissionProtector::PermissionBlock)
        .field("PermissionBlockBackup", &PermissionProtector::PermissionBlockBackup)
        .field("UpdatePanel", &PermissionProtector::UpdatePanel)
        .field("MyMenuManager", &PermissionProtector::MyMenuManager)
        .op("Info", &PermissionProtector::Info);
}

bool PermissionProtector::Blocks(std::string_view list, std::string_view version) {
    // The closing " Block" delimits the version: for "1.2" the phrase is "Marrowmere Mobile 1.2
    // Block", which an entry for "1.2.1" does not contain. Case and spacing must match exactly.
    const std::string phrase = "Marrowmere Mobile " + std::string(version) + " Block";
    return list.find(phrase) != std::string_view::npos;
}

void PermissionProtector::start() {
    engine::setActiveIfAlive(UpdatePanel, false);
    PermissionBlock = false;
    // Loaded before Check() starts, because a failed request falls back on it.
    PermissionBlockBackup = GameDataManager::GetString("Permission Block Backup");
    checking_ = true;
    startRoutine(Check());
}

engine::Routine PermissionProtector::Check() {
    auto list = maker_server::get(MyMenuManager.get(), kBlockListPath, engine::WebRequestOptions::Body::Text);
    lastFetch_ = list;
    co_await engine::waitFor(list);
    checking_ = false;
    std::string tested;
    if (list->succeeded()) {
        // A fetched list replaces the stored one whole, so a version no longer named in it is
        // unblocked.
        MyData = list->text();
        engine::Log::info(engine::Log::printable(MyData));
        PermissionBlockBackup = MyData;
        GameDataManager::SetString("Permission Block Backup", MyData);
        tested = MyData;
    } else {
        // Offline (or the server failing): the list stored last decides.
        engine::Log::warning(engine::Log::printable(list->error()));
        tested = PermissionBlockBackup;
    }
    if (Blocks(tested, engine::Application::version())) {
        PermissionBlock = true;
        Freeze();
    }
}

void PermissionProtector::update() {
    // Again every frame, so that nothing else can resume the game.
    if (PermissionBlock) Freeze();
}

void PermissionProtector::Freeze() {
    engine::AudioSystem::setMasterVolume(0.0f);
    engine::Time::setTimeScale(0.0f);
    engine::setActiveIfAlive(UpdatePanel, true);
}

const char* PermissionProtector::state() const {
    // Tested first: a block outranks the other states.
    if (PermissionBlock) return "blocked";
    if (!started()) return "not started";
    return checking_ ? "checking" : "unblocked";
}

void PermissionProtector::Info() {
    const std::string address = maker_server::homePage(MyMenuManager.get());
    if (address.empty()) {
        engine::Log::warning("No MenuManager names the maker's home page");
        return;
    }
    engine::openURL(address);
}

} // namespace game
