#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// The ten languages, in the order every per-language list uses.
inline constexpr std::array<std::string_view, 10> kLanguages = {"English",  "Chinese", "French",     "German",
                                                                 "Italian",  "Japanese", "Korean",   "Portuguese",
                                                                 "Russian",  "Spanish"};

// One entry of a scene's translation table: a key and its text in each language. The flags only
// steer the editing tool.
struct LocalizationID {
    MM_RECORD(LocalizationID)
    std::string IDName;
    bool English = true;
    std::string EnglishValue;
    bool Chinese = false;
    std::string ChineseValue;
    bool French = false;
    std::string FrenchValue;
    bool German = false;
    std::string GermanValue;
    bool Italian = false;
    std::string ItalianValue;
    bool Japanese = false;
    std::string JapaneseValue;
    bool Korean = false;
    std::string KoreanValue;
    bool Portuguese = false;
    std::string PortugueseValue;
    bool Russian = false;
    std::string RussianValue;
    bool Spanish = false;
    std::string SpanishValue;

    // The value in `language`, or null when `language` is none of the ten.
    const std::string* valueIn(std::string_view language) const;
    // A value counts as present when it is neither empty nor a single space.
    static bool present(const std::string& value) { return !value.empty() && value != " "; }
};

// The marks next to the ten language buttons.
struct LanguageSelectIcon {
    MM_RECORD(LanguageSelectIcon)
    engine::Handle<engine::GameObject> EnglishSelectIcon, ChineseSelectIcon, FrenchSelectIcon, GermanSelectIcon,
        ItalianSelectIcon, JapaneseSelectIcon, KoreanSelectIcon, PortugueseSelectIcon, RussianSelectIcon,
        SpanishSelectIcon;

    // In language order.
    std::array<engine::GameObject*, 10> all() const;
};

} // namespace game
