#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/WebRequest.h"
#include "game/frontend/MenuManager.h"

namespace game {

// The version block: the maker's web server keeps a list of game versions that may no longer be
// played. A version the list names is frozen behind the update notice (time stopped, sound off)
// for as long as this behaviour lives. The last list fetched is stored, so a blocked version stays
// blocked when the phone is offline.
class PermissionProtector : public engine::Behaviour {
    MM_COMPONENT(PermissionProtector, engine::Behaviour)

public:
    static constexpr const char* kBlockListPath = "/MarrowmereConnection/MarrowmerePermission.txt";

    std::string MyData; // the block list, when fetched
    bool PermissionBlock = false;
    std::string PermissionBlockBackup; // the stored list, or the one just fetched
    engine::Handle<engine::GameObject> UpdatePanel;
    engine::Handle<MenuManager> MyMenuManager; // names the maker's web server

    // True when `list` contains, anywhere, exactly "Marrowmere Mobile <version> Block".
    static bool Blocks(std::string_view list, std::string_view version);

    void start() override;
    void update() override;
    void onDisable() override { checking_ = false; } // deactivation stops the check

    // The update notice's button: the maker's home page.
    void Info();

    // For the console: "not started", "unblocked", "checking" or "blocked".
    const char* state() const;
    const std::shared_ptr<engine::WebRequest>& lastFetch() const { return lastFetch_; }

private:
    engine::Routine Check();
    void Freeze();

    bool checking_ = false;
    std::shared_ptr<engine::WebRequest> lastFetch_;
};

} // namespace game
