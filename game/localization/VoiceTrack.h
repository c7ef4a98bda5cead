#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioTrack.h"

namespace game {

// A spoken line in the ten languages: the recording of the stored "Language", or the English one
// where that language has none. Chosen when the timeline is prepared, as the subtitles are.
struct VoiceClip final : engine::AudioTrackClip {
    MM_RECORD(VoiceClip)
    std::string EnglishSound, ChineseSound, FrenchSound, GermanSound, ItalianSound, JapaneseSound, KoreanSound,
        PortugueseSound, RussianSound, SpanishSound; // sounds under content/sounds

    std::string chooseSound() const override;
};

// The voice of a timeline ("Voice" in timeline files): an audio track whose clips speak in the
// player's language.
class VoiceTrack final : public engine::AudioTrack {
public:
    std::unique_ptr<engine::TimelineClipAsset> readClip(const engine::Json& fields) const override;
};

} // namespace game
