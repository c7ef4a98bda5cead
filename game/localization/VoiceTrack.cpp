/*
 * Reads voice clips and picks the recording to play. readClip checks all ten names as the clip is
 * loaded and throws a FieldError on a bad one; chooseSound later looks up the stored language and
 * relies on those checks for its English fallback.
 */
#include "game/localization/VoiceTrack.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "game/core/GameDataManager.h"
#include "game/localization/LocalizationID.h"

namespace game {

MM_REGISTER_TIMELINE_TRACK(VoiceTrack, "Voice")

void VoiceClip::reflect(engine::RecordBuilder<VoiceClip>& r) {
    // Volume and Loop are inherited, so a plain &VoiceClip::Volume has a base class in its type;
    // the casts make these member pointers of VoiceClip, like the other fields.
    r.field("Volume", static_cast<float VoiceClip::*>(&VoiceClip::Volume))
        .field("Loop", static_cast<bool VoiceClip::*>(&VoiceClip::Loop))
        .field("EnglishSound", &VoiceClip::EnglishSound)
        .field("ChineseSound", &VoiceClip::ChineseSound)
        .field("FrenchSound", &VoiceClip::FrenchSound)
        .field("GermanSound", &VoiceClip::GermanSound)
        .field("ItalianSound", &VoiceClip::ItalianSound)
        .field("JapaneseSound", &VoiceClip::JapaneseSound)
        .field("KoreanSound", &VoiceClip::KoreanSound)
        .field("PortugueseSound", &VoiceClip::PortugueseSound)
        .field("RussianSound", &VoiceClip::RussianSound)
        .field("SpanishSound", &VoiceClip::SpanishSound);
}

std::string VoiceClip::chooseSound() const {
    // Indexed in step with kLanguages, so the two orders must match.
    const std::string* sounds[] = {&EnglishSound,  &ChineseSound, &FrenchSound,     &GermanSound,  &ItalianSound,
                                   &JapaneseSound, &KoreanSound,  &PortugueseSound, &RussianSound, &SpanishSound};
    const std::string language = GameDataManager::GetString("Language");
    // A language without a recording falls through: with "French" stored and FrenchSound empty the
    // result is EnglishSound.
    for (std::size_t i = 1; i < kLanguages.size(); ++i)
        if (kLanguages[i] == language && !sounds[i]->empty()) return *sounds[i];
    return EnglishSound;
}

std::unique_ptr<engine::TimelineClipAsset> VoiceTrack::readClip(const engine::Json& fields) const {
    auto asset = readRecord<VoiceClip>(fields);
    // The record was read as a VoiceClip just above, which is what makes this downcast valid.
    const auto& clip = static_cast<const VoiceClip&>(*asset);
    // Only the chosen language is read, when the timeline is prepared; the names are checked now.
    for (const std::string* s : {&clip.EnglishSound, &clip.ChineseSound, &clip.FrenchSound, &clip.GermanSound,
                                 &clip.ItalianSound, &clip.JapaneseSound, &clip.KoreanSound, &clip.PortugueseSound,
                                 &clip.RussianSound, &clip.SpanishSound})
        if (!s->empty() && !engine::AudioClipLibrary::isSafeReference(*s))
            throw engine::FieldError("'" + engine::Log::printable(*s) + "' is not a plain name under content/sounds");
    // chooseSound returns EnglishSound without testing it, so an empty one is refused here.
    if (clip.EnglishSound.empty()) throw engine::FieldError("EnglishSound: a voice clip has at least its English line");
    return asset;
}

} // namespace game
