/*
 * Turns clip files into AnimationClip objects and writes their values onto a hierarchy. load
 * answers from a cache by name, or reads the file and passes its text to parse, which stops at the
 * first unknown key or bad value and reports it through `error`. sample evaluates the curves and
 * blends the evenly spaced bone samples at a given time. It does not wrap the time of a looping
 * clip, so the caller must do that first. Cached clips are shared by their users and are therefore
 * handed out as const.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> c;
    return c;
}

// A flat list of finite numbers whose count is a multiple of `stride`; empty on a problem (set).
std::vector<float> flatNumbers(const Json& j, std::size_t stride, const std::string& where, std::string& problem) {
    // An empty list is refused too, so a track that is present in the file has at least one
    // sample. With a stride of 4, ten numbers leave a remainder of 2 and are refused.
    if (!j.is_array() || j.empty() || j.size() % stride != 0) {
        problem = where + ": expected a non-empty flat list of numbers, " + std::to_string(stride) + " per sample";
        return {};
    }
    std::vector<float> out;
    out.reserve(j.size());
    for (const Json& n : j) {
        if (!n.is_number() || !std::isfinite(n.get<double>())) {
            problem = where + ": " + n.dump() + " is not a finite number";
            return {};
        }
        out.push_back(n.get<float>());
    }
    return out;
}

// Where a time falls between two samples: the earlier one and the fraction to the next.
struct SamplePoint {
    // Both indices stay below the sample count. On the last sample they are equal, so the fraction
    // then has no effect.
    std::size_t index;
    std::size_t next;
    float fraction;
};

// The count must be at least 1, because count - 1 is unsigned. With 10 samples at 30 per second,
// time 0.25 gives 7.5, so samples 7 and 8 with fraction 0.5. Time 1.0 gives 30, which is held at
// sample 9. A negative time reads sample 0.
SamplePoint samplePoint(float time, float sampleRate, std::size_t count) {
    const float at = std::max(0.0f, time * sampleRate);
    const auto index = std::min(static_cast<std::size_t>(at), count - 1);
    return {index, std::min(index + 1, count - 1), std::min(at - float(index), 1.0f)};
}

} // namespace

// The list must not be empty; callers test that before they ask. The weighted sum of two unit
// quaternions is usually shorter than 1, hence the normalise at the end.
Quat BoneTrack::rotationAt(float time, float sampleRate) const {
    if (rotations.size() == 1) return rotations[0];
    const SamplePoint p = samplePoint(time, sampleRate, rotations.size());
    const Quat& a = rotations[p.index];
    Quat b = rotations[p.next];
    // A quaternion and its negative are the same rotation. Without the flip, two nearly equal
    // poses stored with opposite signs would almost cancel out in the sum.
    if (glm::dot(a, b) < 0.0f) b = -b; // the short way round
    return glm::normalize(a * (1.0f - p.fraction) + b * p.fraction);
}

Vec3 BoneTrack::positionAt(float time, float sampleRate) const {
    if (positions.size() == 1) return positions[0];
    const SamplePoint p = samplePoint(time, sampleRate, positions.size());
    return glm::mix(positions[p.index], positions[p.next], p.fraction);
}

std::shared_ptr<const AnimationClip> AnimationClip::parse(std::string_view text, const std::string& label,
                                                          std::string* error) {
    // Puts the label in front of the message and returns null, so that a `return failWith(...)`
    // both reports and ends the parse.
    auto failWith = [&](const std::string& message) -> std::shared_ptr<const AnimationClip> {
        if (error) *error = label + ": " + message;
        return nullptr;
    };
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return failWith(std::string("bad JSON: ") + e.what());
    }
    if (!j.is_object()) return failWith("a clip file holds one JSON object");
    auto clip = std::make_shared<AnimationClip>();
    FieldContext none;
    try {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name") Codec<std::string>::write(clip->name, *it, none);
            else if (key == "length") Codec<float>::write(clip->length, *it, none);
            else if (key == "loop") Codec<bool>::write(clip->loop, *it, none);
            else if (key == "sampleRate") {
                Codec<float>::write(clip->sampleRate, *it, none);
                // Written as a negated comparison so that NaN fails as well.
                if (!(clip->sampleRate > 0.0f) || !std::isfinite(clip->sampleRate))
                    return failWith("sampleRate: must be a positive number");
            }
            else if (key == "bones") {
                if (!it->is_array()) return failWith("bones: expected a list");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& b = (*it)[i];
                    const std::string where = "bones[" + std::to_string(i) + "]";
                    if (!b.is_object() || !b.contains("path") || !b["path"].is_string())
                        return failWith(where + ": needs a \"path\"");
                    BoneTrack track;
                    track.path = b["path"].get<std::string>();
                    std::string problem;
                    for (auto k = b.begin(); k != b.end(); ++k) {
                        const std::string& field = k.key();
                        if (field == "path") continue;
                        if (field == "rotation") {
                            // On a problem the list comes back empty, so the loop below does
                            // nothing and the check after the branches reports it.
                            const auto v = flatNumbers(*k, 4, where + ".rotation", problem);
                            for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
                                // The file stores x, y, z, w, while the constructor takes w first.
                                const Quat r(v[q + 3], v[q], v[q + 1], v[q + 2]);
                                // A sample such as 0, 0, 0, 0 has no direction to normalise, so it
                                // is refused before the division by its length.
                                if (!(glm::length(r) > 1e-6f)) {
                                    problem = where + ".rotation: sample " + std::to_string(q / 4) + " is not a rotation";
                                    break;
                                }
                                track.rotations.push_back(glm::normalize(r));
                            }
                        } else if (field == "euler") {
                            const auto v = flatNumbers(*k, 3, where + ".euler", problem);
                            for (std::size_t e = 0; e + 2 < v.size(); e += 3)
                                track.rotations.push_back(mathf::euler(v[e], v[e + 1], v[e + 2]));
                        } else if (field == "position") {
                            const auto v = flatNumbers(*k, 3, where + ".position", problem);
                            for (std::size_t e = 0; e + 2 < v.size(); e += 3)
                                track.positions.emplace_back(v[e], v[e + 1], v[e + 2]);
                        } else {
                            problem = where + ": unknown key '" + field + "'";
                        }
                        if (!problem.empty()) return failWith(problem);
                    }
                    // Both fields append to the same rotation list, so accepting both would join
                    // two sets of samples end to end.
                    if (b.contains("rotation") && b.contains("euler"))
                        return failWith(where + ": give \"rotation\" or \"euler\", not both");
                    clip->bones.push_back(std::move(track));
                }
            }
            else if (key == "curves") {
                if (!it->is_array()) return failWith("curves: expected a list");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& c = (*it)[i];
                    const std::string where = "curves[" + std::to_string(i) + "]";
                    if (!c.is_object() || !c.contains("property") || !c.contains("keys"))
                        return failWith(where + ": needs \"property\" and \"keys\"");
                    ClipCurve curve;
                    if (c.contains("path")) Codec<std::string>::write(curve.path, c["path"], none);
                    Codec<std::string>::write(curve.property, c["property"], none);
                    // A misspelt property fails the load instead of being ignored on every frame.
                    // It also means a facility must define its properties before clips that use
                    // them are parsed.
                    if (!AnimatedProperty::known(curve.property))
                        return failWith(where + ": unknown property '" + curve.property + "'");
                    Codec<Curve>::write(curve.curve, c["keys"], none);
                    clip->curves.push_back(std::move(curve));
                }
            } else {
                return failWith("unknown key '" + key + "'");
            }
        }
    } catch (const FieldError& e) {
        // Field errors thrown while reading values end as an ordinary failed parse with the label
        // in front.
        return failWith(e.what());
    }
    // Without a positive length the clip lasts as long as its longest part. If the curves end at
    // 1.5 and a bone has 61 samples at 30 per second, the bone gives 60 / 30 = 2, so the length is
    // 2. This waits until all keys are read, since it needs the final sampleRate whatever the
    // order in the file.
    if (clip->length <= 0.0f) {
        for (const auto& c : clip->curves)
            if (!c.curve.keys.empty()) clip->length = std::max(clip->length, c.curve.keys.back().time);
        for (const auto& b : clip->bones) {
            const std::size_t n = std::max(b.rotations.size(), b.positions.size());
            // A single sample is a still pose and adds no time.
            if (n > 1) clip->length = std::max(clip->length, float(n - 1) / clip->sampleRate);
        }
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view name, std::string* error) {
    // A cached clip is returned without touching `error`.
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    const auto file = Application::contentPath() / "animations" / (std::string(name) + ".json");
    std::string readError;
    auto text = FileUtil::readWholeFile(file, &readError);
    if (!text) {
        if (error) *error = file.string() + ": cannot read the clip (" + readError + ")";
        return nullptr;
    }
    auto clip = parse(*text, file.string(), error);
    if (clip) {
        // parse made this object non-const and nobody else holds it yet, so its name can still be
        // filled in before it is shared.
        if (clip->name.empty()) std::const_pointer_cast<AnimationClip>(clip)->name = std::string(name);
        // Only successful loads are kept, so a clip that failed is read again on the next request.
        cache().emplace(std::string(name), clip);
    }
    return clip;
}

// Users that still hold a clip keep it alive; only later loads read the files again.
void AnimationClip::clearCache() { cache().clear(); }

void AnimationClip::sample(GameObject& root, float time) const {
    for (const auto& c : curves) {
        GameObject* target = &root;
        if (!c.path.empty()) {
            // Paths are searched on every call. The animator and the timeline mixer look their
            // targets up once instead.
            Transform* t = root.transform().find(c.path);
            if (!t) continue; // a missing child is skipped, as the designers may remove parts
            target = &t->gameObject();
        }
        AnimatedProperty::apply(*target, c.property, c.curve.evaluate(time));
    }
    for (const auto& b : bones) {
        Transform* t = root.transform().find(b.path);
        if (!t) continue;
        // An empty list leaves that part of the bone as it was.
        if (!b.rotations.empty()) t->setLocalRotation(b.rotationAt(time, sampleRate));
        if (!b.positions.empty()) t->setLocalPosition(b.positionAt(time, sampleRate));
    }
}

} // namespace engine
