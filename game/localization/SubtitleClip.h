#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/TimelineClip.h"
#include "engine/core/Reflect.h"

namespace game {

// The line a subtitle clip shows in this run of its timeline.
struct SubtitleBehaviour final : engine::TimelineClipBehaviour {
    std::string SubtitleText;
};

// A clip of a subtitle track: one spoken line in the ten languages. When its timeline is
// prepared it takes the line of the stored "Language" (English for any other value), empty or not.
struct SubtitleClip final : engine::TimelineClipAsset {
    MM_RECORD(SubtitleClip)
    std::string SubtitleText; // working: the chosen line
    std::string EnglishValue, ChineseValue, FrenchValue, GermanValue, ItalianValue, JapaneseValue, KoreanValue,
        PortugueseValue, RussianValue, SpanishValue;

    // The value for `language`; EnglishValue for "English" and for any text that is not one of the ten.
    const std::string& lineIn(std::string_view language) const;
    std::unique_ptr<engine::TimelineClipBehaviour> createBehaviour(const engine::TimelinePrepare& prepare) override;
};

} // namespace game
