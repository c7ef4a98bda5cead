// A recording is a file handed to --replay: cut short, edited, or not a recording at all, it is
// refused with a reason naming the line, and one that reads is whole. The device input it holds
// is what a window run fed its input state; each event must read back as the recorder writes it,
// or a replay of a window run would feed different input than the run received.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/core/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        return true;
    }();
    (void)ready;
    std::string error;
    const auto recording = game::Recording::parse(fuzz::text(data, size), error);
    if (recording.has_value() == !error.empty()) std::abort(); // a recording or a reason, never both
    if (!recording) return 0;
    std::uint64_t frames = 0;
    for (const auto& step : recording->steps) {
        if (step.kind == game::Recording::Step::Kind::Frame) ++frames;
        if (step.kind != game::Recording::Step::Kind::Input) continue;
        const std::string written = step.input.toText();
        const auto again = engine::InputEvent::parse(written);
        if (!again || again->toText() != written) std::abort();
    }
    if (frames != recording->frames) std::abort();
    return 0;
}
