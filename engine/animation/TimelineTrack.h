#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TimelineClip.h"
#include "engine/animation/TimelineMixer.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Json.h"
#include "engine/core/Reflect.h"

namespace engine {

// A track of a timeline asset: a type, a name (what the player's bindings refer to) and its clips
// on the time line. Each track type reads its own clip data and makes its mixer; the built-in
// types are "Animation" and "Activation" (this facility) and "Audio" (the audio facility), and a
// game adds its own with MM_REGISTER_TIMELINE_TRACK.
class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    std::string type;
    std::string name;
    bool muted = false; // a muted track is not prepared
    std::vector<TimelineClip> clips;

    // The track's own keys in the file beyond "type", "name", "muted" and "clips" (an object,
    // possibly empty). Throws FieldError on anything it does not know.
    virtual void readSettings(const Json& settings);
    // One clip's own keys beyond the common timing keys; throws FieldError on a bad value.
    virtual std::unique_ptr<TimelineClipAsset> readClip(const Json& fields) const = 0;
    // The track preparation: the mixer that plays this track. The player adds one input per clip.
    virtual std::unique_ptr<TimelineMixer> createMixer(const TimelinePrepare& prepare) const = 0;

protected:
    // Reads a clip asset that lists its fields as a record (MM_RECORD): unknown keys and values
    // of the wrong type are refused with the field's name.
    template <class Clip> static std::unique_ptr<TimelineClipAsset> readRecord(const Json& fields) {
        auto clip = std::make_unique<Clip>();
        FieldContext none;
        Codec<Clip>::write(*clip, fields, none);
        return clip;
    }
};

// The track types by the names timeline files use.
class TimelineTrackTypes {
public:
    using Factory = std::function<std::unique_ptr<TimelineTrack>()>;
    // A later registration under the same name replaces the earlier one.
    static void add(std::string type, Factory factory);
    // Null for a name no facility registered.
    static std::unique_ptr<TimelineTrack> create(std::string_view type);
    static std::vector<std::string> names();
};

namespace detail {
struct TimelineTrackRegistrar {
    TimelineTrackRegistrar(const char* type, TimelineTrackTypes::Factory factory) {
        TimelineTrackTypes::add(type, std::move(factory));
    }
};
} // namespace detail

// Registers a track class under the name timeline files give as "type" (in the class's .cpp).
#define MM_REGISTER_TIMELINE_TRACK(Class, TypeName)                                                           \
    static const ::engine::detail::TimelineTrackRegistrar mmTimelineTrack_##Class{                            \
        TypeName, [] { return std::unique_ptr<::engine::TimelineTrack>(std::make_unique<Class>()); }};

} // namespace engine
