/*
 * Holds one process-wide set of graphics choices and converts quality levels to and from text.
 */
#include "engine/render/GraphicsQuality.h"

namespace engine {

GraphicsQuality& GraphicsQuality::current() {
    static GraphicsQuality quality;
    return quality;
}

void GraphicsQuality::setLevel(QualityLevel level) {
    GraphicsQuality& q = current();
    q.level = level;
    // Low clears all three effects, and either level turns shadows back on, discarding earlier
    // individual switches.
    q.bloom = q.vignette = q.grain = level == QualityLevel::High;
    q.shadows = true;
}

const char* GraphicsQuality::name(QualityLevel level) {
    return level == QualityLevel::High ? "high" : "low";
}

bool GraphicsQuality::parse(const std::string& text, QualityLevel& out) {
    if (text == "high") out = QualityLevel::High;
    else if (text == "low") out = QualityLevel::Low;
    else return false;
    // Unknown text returns false before this and leaves out untouched; matching is case-sensitive.
    return true;
}

} // namespace engine
