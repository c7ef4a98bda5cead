/*
 * Adds four console commands that report on and steer the renderer: stats, fog, graphics and
 * renderscale. Each handler checks its arguments, acts on the render module or on shared settings,
 * and answers with a success or failure reply. Replies are built after the change from the state
 * then in force, except for fog, which echoes the requested value.
 */
#include "engine/render/RenderCommands.h"

#include "engine/core/Application.h"
#include "engine/core/FrameTimes.h"

#include "engine/console/Console.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

void registerRenderCommands(Console& console, RenderModule& module) {
    // The stats and renderscale handlers keep this pointer, so the module must outlive every call
    // of those commands.
    RenderModule* m = &module;
    console.add("stats", "stats",
                "what the 3D renderer drew in the last frame (headless: what it draws now), and the window's frame times",
                [m](const auto&) {
        // Headless the frames draw nothing: the scene is drawn for this answer alone.
        if (!m->drawsEveryFrame()) m->drawNow();
        // Taken after the possible drawNow(), so a headless answer describes the draw just made.
        const SceneRenderStats& s = m->stats();
        Json j = Json::object();
        j["drawCalls"] = s.drawCalls;
        j["triangles"] = s.triangles;
        j["objects"] = s.objects;
        j["culled"] = s.culled;
        j["lights"] = s.lights;
        j["lightsCulled"] = s.lightsCulled;
        j["renderScale"] = m->renderer().renderScale();
        j["cameras"] = s.cameras;
        j["batches"] = s.batches;
        j["outlined"] = s.outlined;
        j["shadowMaps"] = s.shadowMaps;
        j["shadowDrawCalls"] = s.shadowDrawCalls;
        j["postDrawCalls"] = s.postDrawCalls;
        j["particleDrawCalls"] = s.particleDrawCalls;
        j["skinned"] = s.skinned;
        j["blur"] = s.blur;
        j["backend"] = m->sceneRenderer().backendName();
        // The window's pacing over its last frames (headless frames follow no clock: no frames).
        const FrameTimes& times = FrameTimes::presented();
        const int target = Application::targetFrameRate();
        Json pacing = Json::object();
        pacing["frames"] = times.count();
        // With no frames recorded there is nothing to take a median of, so the answer is null,
        // which a reader can tell from a true 0 ms. The factor turns seconds into milliseconds:
        // 0.02 becomes 20.
        pacing["medianMs"] = times.count() ? Json(times.median() * 1000.0) : Json(nullptr);
        pacing["p99Ms"] = times.count() ? Json(times.percentile(99.0) * 1000.0) : Json(nullptr);
        // A target of 50 frames a second gives 20 ms. Zero or a negative rate has no frame length,
        // so it answers null and the division is never reached.
        pacing["targetMs"] = target > 0 ? Json(1000.0 / target) : Json(nullptr);
        j["frameTime"] = std::move(pacing);
        return Console::Reply::success(std::move(j));
    });
    console.add("fog", "fog on|off", "switches the scene's fog", [](const std::vector<std::string>& args) {
        // Past this check the argument is exactly "on" or "off", so the comparisons below need
        // only test for "on".
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return Console::Reply::failure("usage: fog on|off");
        if (!RenderSettings::setFogEnabled(args[0] == "on"))
            return Console::Reply::failure("the scene has no RenderSettings");
        return Console::Reply::success(args[0] == "on");
    });
    console.add("graphics", "graphics [quality low|high] [bloom|vignette|grain|shadows on|off]",
                "the device's graphics choices; with arguments sets them first", [](const std::vector<std::string>& args) {
                    // A reference, so the flags set through it change the current choices
                    // themselves and the reply reads them back.
                    GraphicsQuality& q = GraphicsQuality::current();
                    // An even count lets the loop read args[i + 1] without running past the end.
                    // No arguments at all is even too: the loop is skipped and the command only
                    // reports.
                    if (args.size() % 2 != 0) return Console::Reply::failure("graphics: give settings as name value pairs");
                    // Pairs take effect in the order given, each as it is read. With "bloom on
                    // grain maybe", bloom is already on when the reply reports the bad grain
                    // value.
                    for (std::size_t i = 0; i < args.size(); i += 2) {
                        const std::string& name = args[i];
                        const std::string& value = args[i + 1];
                        if (name == "quality") {
                            QualityLevel level;
                            if (!GraphicsQuality::parse(value, level))
                                return Console::Reply::failure("graphics quality: expected low or high, got '" + value + "'");
                            GraphicsQuality::setLevel(level);
                            continue;
                        }
                        // Picking the flag by address lets one on/off check and one assignment
                        // serve all four settings. Null marks an unknown name, which is reported
                        // before its value is looked at.
                        bool* flag = name == "bloom" ? &q.bloom : name == "vignette" ? &q.vignette
                                                      : name == "grain" ? &q.grain : name == "shadows" ? &q.shadows : nullptr;
                        if (!flag) return Console::Reply::failure("graphics: no setting '" + name + "'");
                        if (value != "on" && value != "off")
                            return Console::Reply::failure("graphics " + name + ": expected on or off, got '" + value + "'");
                        *flag = value == "on";
                    }
                    Json j = Json::object();
                    j["quality"] = GraphicsQuality::name(q.level);
                    j["bloom"] = q.bloom;
                    j["vignette"] = q.vignette;
                    j["grain"] = q.grain;
                    j["shadows"] = q.shadows;
                    j["postPasses"] = q.postPasses();
                    return Console::Reply::success(std::move(j));
                });
    console.add("renderscale", "renderscale S", "the 3D resolution as a fraction of the window (0.1..1)",
                [m](const std::vector<std::string>& args) {
                    if (args.size() != 1) return Console::Reply::failure("usage: renderscale S");
                    const std::string& text = args[0];
                    char* end = nullptr;
                    const float value = std::strtof(text.c_str(), &end);
                    // strtof stops at the first character it cannot read, so "0.5x" leaves end
                    // short of the text's end and is refused. "inf" and "nan" do parse, and the
                    // finite check turns them away.
                    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0f)
                        return Console::Reply::failure("renderscale needs a number above 0, got '" + text + "'");
                    // Through the screen resolution, which the render module applies every frame.
                    const float scale = std::min(value, 1.0f);
                    // At scale 0.5 a 1920 x 1080 window asks for 960 x 540. A value above 1, such
                    // as 2, was cut to 1 and asks for the native size. Full screen and refresh
                    // rate are passed back as they are, so only the resolution changes.
                    Screen::setResolution(int(std::lround(float(Screen::nativeWidth()) * scale)),
                                          int(std::lround(float(Screen::nativeHeight()) * scale)), Screen::fullScreen(),
                                          Screen::preferredRefreshRate());
                    // Applied here as well, so that the reply already gives the new scale instead
                    // of the one from the last frame.
                    m->renderer().setRenderScale(Screen::resolutionScale());
                    return Console::Reply::success(m->renderer().renderScale());
                });
}

} // namespace engine
