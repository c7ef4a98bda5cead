#include "engine/animation/AnimationClip.h"

#include <map>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> c;
    return c;
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationClip::parse(std::string_view text, const std::string& label,
                                                          std::string* error) {
    auto failWith = [&](const std::string& message) -> std::shared_ptr<const AnimationClip> {
        if (error) *error = label + ": " + message;
        return nullptr;
    };
    Json j;
    try {
        j = parseJson(text);
    } catch (const JsonError& e) {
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
        return failWith(e.what());
    }
    if (clip->length <= 0.0f)
        for (const auto& c : clip->curves)
            if (!c.curve.keys.empty()) clip->length = std::max(clip->length, c.curve.keys.back().time);
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view name, std::string* error) {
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
        if (clip->name.empty()) std::const_pointer_cast<AnimationClip>(clip)->name = std::string(name);
        cache().emplace(std::string(name), clip);
    }
    return clip;
}

void AnimationClip::clearCache() { cache().clear(); }

void AnimationClip::sample(GameObject& root, float time) const {
    for (const auto& c : curves) {
        GameObject* target = &root;
        if (!c.path.empty()) {
            Transform* t = root.transform().find(c.path);
            if (!t) continue; // a missing child is skipped, as the designers may remove parts
            target = &t->gameObject();
        }
        AnimatedProperty::apply(*target, c.property, c.curve.evaluate(time));
    }
}

} // namespace engine
