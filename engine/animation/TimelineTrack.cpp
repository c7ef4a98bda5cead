/*
 * Maps the type names used in timeline files to factories that make empty tracks, and supplies the
 * default handling of track settings. Registrations fill the same table that create and names
 * read.
 */
#include "engine/animation/TimelineTrack.h"

#include <map>

#include "engine/animation/ActivationTrack.h"
#include "engine/animation/AnimationTrack.h"

namespace engine {
namespace {

// Built at its first use, so a registrar running during static initialisation finds it ready,
// whatever order the .cpp files start in.
std::map<std::string, TimelineTrackTypes::Factory, std::less<>>& registry() {
    // The facility's own types are always there, whatever the linker kept.
    static std::map<std::string, TimelineTrackTypes::Factory, std::less<>> types = {
        {"Animation", [] { return std::unique_ptr<TimelineTrack>(std::make_unique<AnimationTrack>()); }},
        {"Activation", [] { return std::unique_ptr<TimelineTrack>(std::make_unique<ActivationTrack>()); }},
    };
    return types;
}

} // namespace

void TimelineTrack::readSettings(const Json& settings) {
    // A track type with keys of its own has to override this: any key is refused here, and the
    // first one is named.
    if (!settings.empty()) throw FieldError("unknown key '" + settings.begin().key() + "'");
}

void TimelineTrackTypes::add(std::string type, Factory factory) { registry()[std::move(type)] = std::move(factory); }

std::unique_ptr<TimelineTrack> TimelineTrackTypes::create(std::string_view type) {
    auto it = registry().find(type);
    if (it == registry().end()) return nullptr;
    auto track = it->second();
    track->type = std::string(type);
    return track;
}

std::vector<std::string> TimelineTrackTypes::names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : registry()) out.push_back(name);
    return out;
}

} // namespace engine
