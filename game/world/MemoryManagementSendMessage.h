#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "game/world/MemoryManagement.h"

namespace game {

// Sends load and unload commands to the scene's MemoryManagement by the named message
// "SendMessageIDReceiver": on start, on enable, on disable (always a load), or when a designer
// event calls one of the operations.
class MemoryManagementSendMessage : public engine::Behaviour {
    MM_COMPONENT(MemoryManagementSendMessage, engine::Behaviour)

public:
    engine::Handle<MemoryManagement> MyMemoryManagement; // the scene's one if not set
    bool OnStartSendMessage = false;
    bool OnEnableSendMessage = false;
    bool OnDisableSendMessage = false;
    std::string SendMessageID;
    std::string Message; // "Load" or "Unload"

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void SendMessageToMyMemoryManagement();
    void SendLoadMessageToMyMemoryManagement();
    void SendUnloadMessageToMyMemoryManagement();

private:
    void send(const std::string& command);
};

} // namespace game
