#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

namespace game {

class LocalizationManager;

// Ties one text label to one key of its scene's translation table; the manager does the work.
class LocalizationConnection : public engine::Behaviour {
    MM_COMPONENT(LocalizationConnection, engine::Behaviour)

public:
    engine::Handle<LocalizationManager> localizationManager;
    engine::Handle<engine::Label> MyText;     // a plain text label, or none
    engine::Handle<engine::Label> MyRichText; // a rich text label, or none
    std::string DefaultValue;                 // the key: normally the label's own text as made in the scene
    bool SetValue = false;
    std::string Value; // the key used instead of DefaultValue when SetValue is true

    const std::string& key() const { return SetValue ? Value : DefaultValue; }
};

} // namespace game
