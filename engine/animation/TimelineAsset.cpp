/*
 * Turns the JSON text of a timeline into a TimelineAsset and validates it on the way. load maps a
 * name to a path, reads the text and hands it to parse, which reads tracks through readTrack and
 * their clips through readClip. These helpers throw TimelineError with the place built up so far,
 * and parse turns that into a null result and a message. When a track's clips are all read,
 * workOutBlends derives the ramps that the clip weights follow.
 */
#include "engine/animation/TimelineAsset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"

namespace engine {
namespace {

// A timeline file that cannot be used; the message already says where.
struct TimelineError {
    std::string message;
};

// The keys common to clips of all track types; other keys go to the track's own readClip. A new
// common key needs a branch in the chain below as well, or it would be accepted and dropped
// without a message.
const std::set<std::string, std::less<>> kClipKeys = {"name", "start", "duration", "easeIn", "easeOut", "clipIn", "speed"};
const std::set<std::string, std::less<>> kTrackKeys = {"type", "name", "muted", "clips"};

double number(const Json& j, const std::string& key, const std::string& where) {
    // Non-finite values are refused here because the range checks in readClip would let an
    // infinite start or a NaN through.
    if (!j.is_number() || !std::isfinite(j.get<double>()))
        throw TimelineError{where + ": " + key + ": expected a number, got " + j.dump()};
    return j.get<double>();
}

// Keeps the resulting path under the timelines folder: "intro/part-1" passes, while "/a", "a//b"
// and "../a" do not.
bool plainName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t begin = 0;
    // The <= lets a trailing slash produce one last, empty part: for "a/" begin reaches 2, the
    // size, and the name is refused.
    while (begin <= name.size()) {
        const std::size_t end = std::min(name.find('/', begin), name.size());
        const std::string_view part = name.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..") return false;
        // std::isalnum is undefined for negative values, which a plain char can hold, hence the
        // cast.
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.'))
                return false;
        begin = end + 1;
    }
    return true;
}

// The order matters: the keys come first, then the track's own data, then the default duration,
// which needs that data as well as speed and clipIn, and last the range checks on the finished
// values.
TimelineClip readClip(const TimelineTrack& track, const Json& j, const std::string& where) {
    if (!j.is_object()) throw TimelineError{where + ": a clip is a JSON object"};
    TimelineClip clip;
    Json own = Json::object();
    bool haveDuration = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (!kClipKeys.contains(key)) {
            own[key] = *it;
            continue;
        }
        if (key == "name") {
            if (!it->is_string()) throw TimelineError{where + ": name: expected text"};
            clip.name = it->get<std::string>();
        } else if (key == "start") clip.start = number(*it, key, where);
        else if (key == "duration") {
            clip.duration = number(*it, key, where);
            haveDuration = true;
        } else if (key == "easeIn") clip.easeIn = number(*it, key, where);
        else if (key == "easeOut") clip.easeOut = number(*it, key, where);
        else if (key == "clipIn") clip.clipIn = number(*it, key, where);
        else if (key == "speed") clip.speed = number(*it, key, where);
    }
    if (!j.contains("start")) throw TimelineError{where + ": needs \"start\""};
    try {
        clip.asset = track.readClip(own);
    } catch (const FieldError& e) {
        throw TimelineError{where + ": " + e.what()};
    }
    // Checked ahead of the other ranges because the default duration below divides by speed.
    if (!(clip.speed > 0.0)) throw TimelineError{where + ": speed must be above 0"};
    if (!haveDuration) {
        const auto natural = clip.asset ? clip.asset->naturalDuration() : std::nullopt;
        if (!natural) throw TimelineError{where + ": needs \"duration\""};
        // A 10 second source with clipIn 4 and speed 2 runs for 3 seconds on the timeline. A
        // clipIn at or past the end of the source gives 0, which the duration check refuses.
        clip.duration = std::max(0.0, *natural - clip.clipIn) / clip.speed;
    }
    if (clip.start < 0.0) throw TimelineError{where + ": start must not be negative"};
    if (!(clip.duration > 0.0)) throw TimelineError{where + ": duration must be above 0"};
    if (clip.clipIn < 0.0) throw TimelineError{where + ": clipIn must not be negative"};
    if (clip.easeIn < 0.0 || clip.easeOut < 0.0) throw TimelineError{where + ": eases must not be negative"};
    // The small tolerance absorbs rounding: eases of 0.1 and 0.2 add up to slightly more than 0.3
    // in doubles and must still fit a clip of 0.3.
    if (clip.easeIn + clip.easeOut > clip.duration + 1e-9)
        throw TimelineError{where + ": easeIn and easeOut together are longer than the clip"};
    return clip;
}

// The blends in force: a clip's ease, or the stretch where the next clip already runs.
void workOutBlends(std::vector<TimelineClip>& clips) {
    for (auto& c : clips) {
        c.blendIn = c.easeIn;
        c.blendOut = c.easeOut;
    }
    for (auto& a : clips)
        for (auto& b : clips) {
            // A pair cross-fades when b starts strictly inside a and ends after it. With a at 0 to
            // 5 and b at 3 to 8 the overlap is 2, so a fades out and b fades in over 2 seconds.
            // Clips with the same start, or one nested in the other, keep their eases.
            if (&a == &b || !(b.start > a.start) || !(b.start < a.end()) || !(b.end() > a.end())) continue;
            const double overlap = a.end() - b.start;
            a.blendOut = std::max(a.blendOut, overlap);
            b.blendIn = std::max(b.blendIn, overlap);
        }
    for (auto& c : clips) {
        // Overlaps on both sides of a short clip may not add up to more than the clip.
        const double total = c.blendIn + c.blendOut;
        // Both blends shrink by the same factor: 3 and 3 on a clip of 4 seconds become 2 and 2, so
        // the ramps meet without crossing.
        if (total > c.duration) {
            c.blendIn *= c.duration / total;
            c.blendOut *= c.duration / total;
        }
    }
}

std::unique_ptr<TimelineTrack> readTrack(const Json& j, const std::string& where) {
    if (!j.is_object()) throw TimelineError{where + ": a track is a JSON object"};
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) throw TimelineError{where + ": needs \"type\" (text)"};
    auto track = TimelineTrackTypes::create(type->get<std::string>());
    if (!track) {
        std::string known;
        for (const auto& n : TimelineTrackTypes::names()) known += (known.empty() ? "" : ", ") + n;
        throw TimelineError{where + ": unknown track type '" + type->get<std::string>() + "' (known: " + known + ")"};
    }
    // The type serves as the name when the file gives none, so that bindings and messages still
    // have something to refer to.
    track->name = track->type;
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string() || n->get<std::string>().empty()) throw TimelineError{where + ": name: expected text"};
        track->name = n->get<std::string>();
    }
    const std::string at = where + " \"" + track->name + "\"";
    if (auto m = j.find("muted"); m != j.end()) {
        if (!m->is_boolean()) throw TimelineError{at + ": muted: expected true or false"};
        track->muted = m->get<bool>();
    }
    // Keys that are not common to all tracks are left for the track type to judge. They are read
    // before the clips, since each clip is read through this same track object.
    Json settings = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kTrackKeys.contains(it.key())) settings[it.key()] = *it;
    try {
        track->readSettings(settings);
    } catch (const FieldError& e) {
        throw TimelineError{at + ": " + e.what()};
    }
    auto clips = j.find("clips");
    if (clips != j.end()) {
        if (!clips->is_array()) throw TimelineError{at + ": clips: expected a list"};
        for (std::size_t i = 0; i < clips->size(); ++i)
            track->clips.push_back(readClip(*track, (*clips)[i], at + ": clips[" + std::to_string(i) + "]"));
    }
    // Needs the complete list, because an overlap can come from a clip written anywhere in it.
    workOutBlends(track->clips);
    return track;
}

} // namespace

const TimelineTrack* TimelineAsset::findTrack(std::string_view trackName) const {
    for (const auto& t : tracks)
        if (t->name == trackName) return t.get();
    return nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::parse(std::string_view text, const std::string& label,
                                                    std::string* error) {
    try {
        Json j;
        try {
            j = Json::parse(text);
        } catch (const Json::parse_error& e) {
            throw TimelineError{label + ": bad JSON: " + e.what()};
        }
        if (!j.is_object()) throw TimelineError{label + ": a timeline file holds one JSON object"};
        auto asset = std::make_shared<TimelineAsset>();
        bool haveDuration = false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name") {
                if (!it->is_string()) throw TimelineError{label + ": name: expected text"};
                asset->name = it->get<std::string>();
            } else if (key == "duration") {
                asset->duration = number(*it, key, label);
                if (asset->duration < 0.0) throw TimelineError{label + ": duration must not be negative"};
                haveDuration = true;
            } else if (key == "tracks") {
                if (!it->is_array()) throw TimelineError{label + ": tracks: expected a list"};
                for (std::size_t i = 0; i < it->size(); ++i) {
                    auto track = readTrack((*it)[i], label + ": tracks[" + std::to_string(i) + "]");
                    // Default names count too: two unnamed tracks that both take "Audio" from
                    // their type collide here.
                    if (asset->findTrack(track->name))
                        throw TimelineError{label + ": tracks[" + std::to_string(i) + "]: a second track named \"" +
                                            track->name + "\""};
                    asset->tracks.push_back(std::move(track));
                }
            } else {
                throw TimelineError{label + ": unknown key '" + key + "'"};
            }
        }
        // A flag rather than a test for 0, so that a written duration of 0 is kept. Otherwise
        // clips ending at 12 and 60 give 60, muted tracks included, and a timeline without clips
        // stays at 0.
        if (!haveDuration)
            for (const auto& t : asset->tracks)
                for (const auto& c : t->clips) asset->duration = std::max(asset->duration, c.end());
        return asset;
    } catch (const TimelineError& e) {
        if (error) *error = e.message;
    } catch (const std::exception& e) {
        // TimelineError messages already start with the label; exceptions from elsewhere do not,
        // so it is added here.
        if (error) *error = label + ": " + e.what();
    }
    return nullptr;
}

std::filesystem::path TimelineAsset::file(std::string_view name) {
    if (!plainName(name)) return {};
    return Application::contentPath() / "timelines" / (std::string(name) + ".json");
}

std::shared_ptr<TimelineAsset> TimelineAsset::load(std::string_view name, std::string* error) {
    const auto path = file(name);
    if (path.empty()) {
        if (error) *error = "timeline '" + std::string(name) + "': not a plain name under content/timelines";
        return nullptr;
    }
    std::string readError;
    auto text = FileUtil::readWholeFile(path, &readError);
    if (!text) {
        if (error) *error = path.string() + ": cannot read the timeline (" + readError + ")";
        return nullptr;
    }
    auto asset = parse(*text, path.string(), error);
    // A name written in the file wins over the name it was loaded by.
    if (asset && asset->name.empty()) asset->name = std::string(name);
    return asset;
}

} // namespace engine
