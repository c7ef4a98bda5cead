/*
 * Keeps the labels in the chosen language and translates single strings for code that has no
 * manager at hand. The language is read from GameDataManager, and update compares it with
 * CurrentLanguageNameBackup, the language the labels were last brought to; a difference triggers
 * Relabel. Choose therefore just stores the new name and leaves the labels to the next update. The
 * static Remote members mirror the language and table for LocalizationManagerRemote.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(LocalizationManager)
void LocalizationManager::reflect(engine::TypeBuilder<LocalizationManager>& t) {
    t.field("AllLanguageSelectIcon", &LocalizationManager::AllLanguageSelectIcon)
        .field("DefaultLanguageName", &LocalizationManager::DefaultLanguageName)
        .field("CurrentLanguageName", &LocalizationManager::CurrentLanguageName)
        .field("CurrentLanguageNameBackup", &LocalizationManager::CurrentLanguageNameBackup)
        .field("LocalizationIDIsSameAsDefaultLanguageValue", &LocalizationManager::LocalizationIDIsSameAsDefaultLanguageValue)
        .field("LocalizationAllLanguages", &LocalizationManager::LocalizationAllLanguages)
        .field("AllLocalizationID", &LocalizationManager::AllLocalizationID)
        .field("AllLocalizationConnection", &LocalizationManager::AllLocalizationConnection)
        .field("LocalizationIDCounter", &LocalizationManager::LocalizationIDCounter)
        .field("AllText", &LocalizationManager::AllText)
        .field("AllRichText", &LocalizationManager::AllRichText)
        .field("AllString", &LocalizationManager::AllString)
        .staticField("CurrentLanguageNameRemote", &LocalizationManager::CurrentLanguageNameRemote)
        .staticField("AllLocalizationIDRemote", &LocalizationManager::AllLocalizationIDRemote)
        .op("English", &LocalizationManager::English)
        .op("Chinese", &LocalizationManager::Chinese)
        .op("French", &LocalizationManager::French)
        .op("German", &LocalizationManager::German)
        .op("Italian", &LocalizationManager::Italian)
        .op("Japanese", &LocalizationManager::Japanese)
        .op("Korean", &LocalizationManager::Korean)
        .op("Portuguese", &LocalizationManager::Portuguese)
        .op("Russian", &LocalizationManager::Russian)
        .op("Spanish", &LocalizationManager::Spanish)
        .staticOp("LocalizationManagerRemote", &LocalizationManager::LocalizationManagerRemote);
}

namespace {

bool isLanguage(const std::string& name) {
    return std::find(kLanguages.begin(), kLanguages.end(), name) != kLanguages.end();
}

// The value of an entry that applies in `language`: its present value there, or, for a language
// that is none of the ten, its English value whatever it holds.
const std::string* applicableValue(const LocalizationID& entry, const std::string& language) {
    // An unknown language name falls back to English. This skips the present() test, so the result
    // may be empty text.
    if (!isLanguage(language)) return &entry.EnglishValue;
    const std::string* value = entry.valueIn(language);
    // Null means that the entry has nothing to show in this language, and callers then keep the
    // text they have.
    return value && LocalizationID::present(*value) ? value : nullptr;
}

} // namespace

void LocalizationManager::PickUpLanguage() {
    CurrentLanguageName = GameDataManager::GetString("Language");
    // The labels start out in the default language. If the stored language is the same, update
    // sees no difference and leaves the scene's own text; otherwise the first update relabels.
    CurrentLanguageNameBackup = DefaultLanguageName;
    CurrentLanguageNameRemote = CurrentLanguageName;
    // The static lookup has no object to ask, so it uses the table of the manager that ran this
    // last.
    AllLocalizationIDRemote = AllLocalizationID;
}

void LocalizationManager::awake() { PickUpLanguage(); }

void LocalizationManager::start() {
    // Repeats the work of awake, so a language stored in between is picked up.
    PickUpLanguage();
    // Stores English once, over whatever language was there; the "Done" mark makes later starts
    // keep the player's choice.
    if (GameDataManager::GetString("Language First Run") != "Done") {
        GameDataManager::SetString("Language", "English");
        CurrentLanguageName = GameDataManager::GetString("Language");
        GameDataManager::SetString("Language First Run", "Done");
    }
}

// Leaves the backup name alone, which is what makes the next update relabel. With "English" shown,
// choosing "French" makes the two names differ, while choosing "English" again changes nothing.
void LocalizationManager::Choose(const char* language) {
    GameDataManager::SetString("Language", language);
    CurrentLanguageName = GameDataManager::GetString("Language");
    CurrentLanguageNameRemote = CurrentLanguageName;
}

void LocalizationManager::update() {
    if (CurrentLanguageName != CurrentLanguageNameBackup) Relabel();
}

void LocalizationManager::Relabel() {
    // 1. Drop connections whose object is gone, last to first.
    for (std::size_t i = AllLocalizationConnection.size(); i-- > 0;)
        if (!AllLocalizationConnection[i]) AllLocalizationConnection.erase(AllLocalizationConnection.begin() + i);

    // 2. Relabel each connection; the last applicable entry of its key wins.
    for (auto& handle : AllLocalizationConnection) {
        // Not null here, because step 1 has just removed the connections whose handle is empty.
        LocalizationConnection* connection = handle.get();
        // The lookup goes by the connection's key and not by the label's current text, so it still
        // works after the label has been translated.
        const std::string& key = connection->key();
        const bool known = std::any_of(AllLocalizationID.begin(), AllLocalizationID.end(),
                                       [&](const LocalizationID& e) { return e.IDName == key; });
        if (!known) continue;
        for (const LocalizationID& entry : AllLocalizationID) {
            if (entry.IDName != key) continue;
            const std::string* value = applicableValue(entry, CurrentLanguageName);
            // The label keeps its text when the entry has no value in this language, and an
            // earlier entry with the same key that did have one stays in effect.
            if (!value) continue;
            // The plain label takes precedence; the rich one is written when there is no plain
            // one.
            if (engine::Label* text = connection->MyText.get()) text->setText(*value);
            else if (engine::Label* rich = connection->MyRichText.get()) rich->setText(*value);
            else engine::Log::warning("MyLocalizationConnection Text Component Type Is NOT Correct!");
        }
    }

    // 3. Mark the chosen language when all ten marks are set.
    const auto icons = AllLanguageSelectIcon.all();
    // One missing mark leaves the whole row as it is, since the loop below uses each pointer
    // without a check.
    if (std::all_of(icons.begin(), icons.end(), [](engine::GameObject* o) { return o != nullptr; })) {
        // Matches the text fallback: a name outside the ten shows English values, so the English
        // mark is lit.
        const std::string shown = isLanguage(CurrentLanguageName) ? CurrentLanguageName : "English";
        for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->setActive(kLanguages[i] == shown);
    }

    // 4.
    CurrentLanguageNameRemote = CurrentLanguageName;
    // Ends the request; without this, update would relabel on every frame.
    CurrentLanguageNameBackup = CurrentLanguageName;
}

// Translates a key through the static table in one pass. A string that is not a key comes back
// unchanged.
std::string LocalizationManager::LocalizationManagerRemote(std::string MyString) {
    const auto& table = AllLocalizationIDRemote;
    const bool known = std::any_of(table.begin(), table.end(), [&](const LocalizationID& e) { return e.IDName == MyString; });
    if (!known) return MyString;
    std::string running = MyString;
    for (const LocalizationID& entry : table) {
        // Compares with the running result and not with the original key, so a translation that is
        // itself a later key is translated again. With "A" giving "B" and a later entry "B" giving
        // "C", the input "A" returns "C". Entry order therefore matters: after "A" has become "B",
        // a second "A" entry no longer matches, whereas Relabel lets the last one win.
        if (entry.IDName != running) continue;
        if (const std::string* value = applicableValue(entry, CurrentLanguageNameRemote)) running = *value;
    }
    return running;
}

} // namespace game
