/*
 * Registers the label links and key settings by name. The component has no frame logic:
 * LocalizationManager walks the connections, asks key() for the table entry and writes the text
 * into the label.
 */
#include "game/localization/LocalizationConnection.h"

#include "game/localization/LocalizationManager.h"

namespace game {

MM_REGISTER_TYPE(LocalizationConnection)
void LocalizationConnection::reflect(engine::TypeBuilder<LocalizationConnection>& t) {
    t.field("localizationManager", &LocalizationConnection::localizationManager)
        .field("MyText", &LocalizationConnection::MyText)
        .field("MyRichText", &LocalizationConnection::MyRichText)
        .field("DefaultValue", &LocalizationConnection::DefaultValue)
        .field("SetValue", &LocalizationConnection::SetValue)
        .field("Value", &LocalizationConnection::Value);
}

} // namespace game
