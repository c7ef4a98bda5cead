/*
 * Registers the translation records and maps languages to their texts and selection marks. Both
 * valueIn and all() list the languages in the order of kLanguages, so one index means the same
 * language in all three lists. A language added or moved in one must be changed in the others.
 */
#include "game/localization/LocalizationID.h"

namespace game {

void LocalizationID::reflect(engine::RecordBuilder<LocalizationID>& r) {
    // The language flags and texts are separate fields; valueIn ignores the flags, so a text is
    // returned even when its flag is false.
    r.field("IDName", &LocalizationID::IDName)
        .field("English", &LocalizationID::English)
        .field("EnglishValue", &LocalizationID::EnglishValue)
        .field("Chinese", &LocalizationID::Chinese)
        .field("ChineseValue", &LocalizationID::ChineseValue)
        .field("French", &LocalizationID::French)
        .field("FrenchValue", &LocalizationID::FrenchValue)
        .field("German", &LocalizationID::German)
        .field("GermanValue", &LocalizationID::GermanValue)
        .field("Italian", &LocalizationID::Italian)
        .field("ItalianValue", &LocalizationID::ItalianValue)
        .field("Japanese", &LocalizationID::Japanese)
        .field("JapaneseValue", &LocalizationID::JapaneseValue)
        .field("Korean", &LocalizationID::Korean)
        .field("KoreanValue", &LocalizationID::KoreanValue)
        .field("Portuguese", &LocalizationID::Portuguese)
        .field("PortugueseValue", &LocalizationID::PortugueseValue)
        .field("Russian", &LocalizationID::Russian)
        .field("RussianValue", &LocalizationID::RussianValue)
        .field("Spanish", &LocalizationID::Spanish)
        .field("SpanishValue", &LocalizationID::SpanishValue);
}

// Returns a pointer into this entry, so it must not outlive the entry. An empty text comes back as
// a non-null pointer; callers use present() to tell whether there is something to show.
const std::string* LocalizationID::valueIn(std::string_view language) const {
    // Parallel to kLanguages: "German" is index 3 there and GermanValue is index 3 here. The loop
    // is bounded by kLanguages, so this list must not be the shorter one.
    const std::string* values[] = {&EnglishValue, &ChineseValue,    &FrenchValue,  &GermanValue,  &ItalianValue,
                                   &JapaneseValue, &KoreanValue,    &PortugueseValue, &RussianValue, &SpanishValue};
    // The match is exact, including case: "german" finds nothing.
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == language) return values[i];
    return nullptr;
}

void LanguageSelectIcon::reflect(engine::RecordBuilder<LanguageSelectIcon>& r) {
    r.field("EnglishSelectIcon", &LanguageSelectIcon::EnglishSelectIcon)
        .field("ChineseSelectIcon", &LanguageSelectIcon::ChineseSelectIcon)
        .field("FrenchSelectIcon", &LanguageSelectIcon::FrenchSelectIcon)
        .field("GermanSelectIcon", &LanguageSelectIcon::GermanSelectIcon)
        .field("ItalianSelectIcon", &LanguageSelectIcon::ItalianSelectIcon)
        .field("JapaneseSelectIcon", &LanguageSelectIcon::JapaneseSelectIcon)
        .field("KoreanSelectIcon", &LanguageSelectIcon::KoreanSelectIcon)
        .field("PortugueseSelectIcon", &LanguageSelectIcon::PortugueseSelectIcon)
        .field("RussianSelectIcon", &LanguageSelectIcon::RussianSelectIcon)
        .field("SpanishSelectIcon", &LanguageSelectIcon::SpanishSelectIcon);
}

// A handle that resolves to null keeps its place as a null entry, so the positions still match
// kLanguages; Portuguese is index 7 whether or not the marks before it are set. Callers must check
// for null.
std::array<engine::GameObject*, 10> LanguageSelectIcon::all() const {
    return {EnglishSelectIcon.get(),  ChineseSelectIcon.get(),  FrenchSelectIcon.get(),     GermanSelectIcon.get(),
            ItalianSelectIcon.get(),  JapaneseSelectIcon.get(), KoreanSelectIcon.get(),     PortugueseSelectIcon.get(),
            RussianSelectIcon.get(),  SpanishSelectIcon.get()};
}

} // namespace game
