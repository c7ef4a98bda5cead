#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TimelineTrack.h"

namespace engine {

// A timeline: tracks of clips on one time line (files: content/timelines/<name>.json).
//   {"name": "Story", "duration": 60,
//    "tracks": [
//      {"type": "Animation", "name": "Camera", "clips": [{"start": 0, "duration": 12, "Clip": "StoryCamera"}]},
//      {"type": "Activation", "name": "Title", "postPlayback": "Inactive", "clips": [{"start": 1, "duration": 4}]},
//      {"type": "Audio", "name": "Music", "clips": [{"start": 0, "duration": 60, "easeIn": 2, "easeOut": 4,
//                                                    "Sound": "drone", "Loop": true}]}]}
// Every clip has "start" and "duration" (or the natural length of its animation or sound),
// optional "name", "easeIn", "easeOut", "clipIn" and "speed", and its track type's own keys.
// "duration" of the timeline defaults to the end of its last clip. Track names are unique: the
// player binds scene objects to tracks by name.
//
// Each load reads the file anew, so every player owns its asset (clip preparation may keep
// working values in it).
class TimelineAsset {
public:
    std::string name;
    double duration = 0.0;
    std::vector<std::unique_ptr<TimelineTrack>> tracks;

    const TimelineTrack* findTrack(std::string_view trackName) const;

    // Null with `error` naming the file, and the track and clip where it applies.
    static std::shared_ptr<TimelineAsset> load(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<TimelineAsset> parse(std::string_view text, const std::string& label,
                                                std::string* error = nullptr);
    // content/timelines/<name>.json; empty for a name that is not a plain relative name.
    static std::filesystem::path file(std::string_view name);
};

} // namespace engine
