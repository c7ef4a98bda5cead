/*
 * Turns a clip's ten stored lines into the single one shown. createBehaviour reads the stored
 * language, lineIn picks the matching value, and the behaviour carries its own copy, so a language
 * changed later shows only once the timeline is prepared again.
 */
#include "game/localization/SubtitleClip.h"

#include "game/core/GameDataManager.h"
#include "game/localization/LocalizationID.h"

namespace game {

void SubtitleClip::reflect(engine::RecordBuilder<SubtitleClip>& r) {
    r.field("SubtitleText", &SubtitleClip::SubtitleText)
        .field("EnglishValue", &SubtitleClip::EnglishValue)
        .field("ChineseValue", &SubtitleClip::ChineseValue)
        .field("FrenchValue", &SubtitleClip::FrenchValue)
        .field("GermanValue", &SubtitleClip::GermanValue)
        .field("ItalianValue", &SubtitleClip::ItalianValue)
        .field("JapaneseValue", &SubtitleClip::JapaneseValue)
        .field("KoreanValue", &SubtitleClip::KoreanValue)
        .field("PortugueseValue", &SubtitleClip::PortugueseValue)
        .field("RussianValue", &SubtitleClip::RussianValue)
        .field("SpanishValue", &SubtitleClip::SpanishValue);
}

const std::string& SubtitleClip::lineIn(std::string_view language) const {
    // Same order as kLanguages: the index found there selects the value here, so both lists must
    // change together.
    const std::string* values[] = {&EnglishValue,  &ChineseValue, &FrenchValue,     &GermanValue,  &ItalianValue,
                                   &JapaneseValue, &KoreanValue,  &PortugueseValue, &RussianValue, &SpanishValue};
    // Starts at 1 because entry 0, English, is what the fallback below returns anyway.
    for (std::size_t i = 1; i < kLanguages.size(); ++i)
        if (kLanguages[i] == language) return *values[i];
    return EnglishValue;
}

std::unique_ptr<engine::TimelineClipBehaviour> SubtitleClip::createBehaviour(const engine::TimelinePrepare&) {
    SubtitleText = lineIn(GameDataManager::GetString("Language"));
    auto behaviour = std::make_unique<SubtitleBehaviour>();
    behaviour->SubtitleText = SubtitleText;
    return behaviour;
}

} // namespace game
