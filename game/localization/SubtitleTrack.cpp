/*
 * Reads subtitle clips and mixes them onto a label. The mixer's processFrame scans the inputs,
 * keeps the text and weight of the last weighted one, and writes both to the label.
 */
#include "game/localization/SubtitleTrack.h"

#include "engine/ui/Label.h"
#include "game/localization/SubtitleClip.h"

namespace game {

MM_REGISTER_TIMELINE_TRACK(SubtitleTrack, "Subtitle")

std::unique_ptr<engine::TimelineClipAsset> SubtitleTrack::readClip(const engine::Json& fields) const {
    return readRecord<SubtitleClip>(fields);
}

std::unique_ptr<engine::TimelineMixer> SubtitleTrack::createMixer(const engine::TimelinePrepare&) const {
    return std::make_unique<SubtitleTrackMixer>();
}

void SubtitleTrackMixer::processFrame(const engine::TimelineFrame&, engine::GameObject* binding) {
    engine::Label* label = binding ? binding->getComponent<engine::Label>() : nullptr;
    if (!label) return;
    // Static, so the pointer below can refer to an empty text that outlives the loop.
    static const std::string kNone;
    const std::string* text = &kNone;
    float weight = 0.0f;
    for (std::size_t i = 0; i < inputCount(); ++i) {
        // Written as a negation so that a NaN weight is skipped as well.
        if (!(inputWeight(i) > 0.0f)) continue;
        const auto* clip = inputBehaviour<SubtitleBehaviour>(i);
        text = clip ? &clip->SubtitleText : &kNone;
        weight = inputWeight(i);
    }
    // Written only when it changes: a playing timeline copies no text from frame to frame.
    if (label->Text != *text) label->Text = *text;
    // With no weighted clip the weight is still 0, so the label is also transparent.
    label->Color = engine::Color{1.0f, 1.0f, 1.0f, weight};
}

} // namespace game
