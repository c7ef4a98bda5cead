#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationConnection.h"
#include "game/localization/LocalizationID.h"

namespace game {

// The scene's translation table and its connected labels. Stores the chosen language under
// "Language", relabels every connected text when the language changes, marks the chosen language
// in the language panel, and serves the class-level lookup that code uses for texts it builds.
class LocalizationManager : public engine::Behaviour {
    MM_COMPONENT(LocalizationManager, engine::Behaviour)

public:
    LanguageSelectIcon AllLanguageSelectIcon;
    std::string DefaultLanguageName = "English";
    std::string CurrentLanguageName;
    std::string CurrentLanguageNameBackup;
    static inline std::string CurrentLanguageNameRemote;
    // Options of the editing tool; not used at run time.
    bool LocalizationIDIsSameAsDefaultLanguageValue = true;
    bool LocalizationAllLanguages = true;
    std::vector<LocalizationID> AllLocalizationID;
    static inline std::vector<LocalizationID> AllLocalizationIDRemote;
    std::vector<engine::Handle<LocalizationConnection>> AllLocalizationConnection;
    // Working lists of the editing tool; not used at run time.
    int LocalizationIDCounter = 0;
    std::vector<engine::Handle<engine::Label>> AllText;
    std::vector<engine::Handle<engine::Label>> AllRichText;
    std::vector<std::string> AllString;

    void awake() override;
    void start() override;
    void update() override;

    // Language buttons.
    void English() { Choose("English"); }
    void Chinese() { Choose("Chinese"); }
    void French() { Choose("French"); }
    void German() { Choose("German"); }
    void Italian() { Choose("Italian"); }
    void Japanese() { Choose("Japanese"); }
    void Korean() { Choose("Korean"); }
    void Portuguese() { Choose("Portuguese"); }
    void Russian() { Choose("Russian"); }
    void Spanish() { Choose("Spanish"); }

    // The translation of `MyString` in CurrentLanguageNameRemote, or `MyString` itself.
    static std::string LocalizationManagerRemote(std::string MyString);

private:
    void PickUpLanguage();
    void Choose(const char* language);
    void Relabel();
};

} // namespace game
