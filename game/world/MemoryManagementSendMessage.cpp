/*
 * Builds a command string of the form ID-verb and hands it to the manager's object by message
 * name. The scene callbacks and the designer operations all end in send, so the manager is checked
 * in one place and a missing one makes each of them a quiet no-op. The manager only records the
 * command and acts on it in its update.
 */
#include "game/world/MemoryManagementSendMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

MM_REGISTER_TYPE(MemoryManagementSendMessage)
void MemoryManagementSendMessage::reflect(engine::TypeBuilder<MemoryManagementSendMessage>& t) {
    using M = MemoryManagementSendMessage;
    t.field("MyMemoryManagement", &M::MyMemoryManagement)
        .field("OnStartSendMessage", &M::OnStartSendMessage)
        .field("OnEnableSendMessage", &M::OnEnableSendMessage)
        .field("OnDisableSendMessage", &M::OnDisableSendMessage)
        .field("SendMessageID", &M::SendMessageID)
        .field("Message", &M::Message)
        .op("SendMessageToMyMemoryManagement", &M::SendMessageToMyMemoryManagement)
        .op("SendLoadMessageToMyMemoryManagement", &M::SendLoadMessageToMyMemoryManagement)
        .op("SendUnloadMessageToMyMemoryManagement", &M::SendUnloadMessageToMyMemoryManagement);
}

// A manager set beforehand is kept; the search runs only for an empty handle.
void MemoryManagementSendMessage::awake() {
    if (!MyMemoryManagement)
        if (engine::Scene* s = scene()) MyMemoryManagement = s->findObjectOfType<MemoryManagement>(true);
}

void MemoryManagementSendMessage::onEnable() {
    if (OnEnableSendMessage) SendMessageToMyMemoryManagement();
}

void MemoryManagementSendMessage::start() {
    if (OnStartSendMessage) SendMessageToMyMemoryManagement();
}

void MemoryManagementSendMessage::onDisable() {
    if (OnDisableSendMessage) SendLoadMessageToMyMemoryManagement();
}

void MemoryManagementSendMessage::send(const std::string& command) {
    // The name must match the operation that MemoryManagement registers in reflect.
    if (MemoryManagement* manager = MyMemoryManagement.get())
        manager->gameObject().sendMessage("SendMessageIDReceiver", {command});
}

// ID "Attic" and Message "Load" give "Attic-Load"; the receiver compares the whole text, case
// included.
void MemoryManagementSendMessage::SendMessageToMyMemoryManagement() { send(SendMessageID + "-" + Message); }
void MemoryManagementSendMessage::SendLoadMessageToMyMemoryManagement() { send(SendMessageID + "-Load"); }
void MemoryManagementSendMessage::SendUnloadMessageToMyMemoryManagement() { send(SendMessageID + "-Unload"); }

} // namespace game
