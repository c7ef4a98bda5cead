#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Label;
class MeshRenderer;

// Text standing in the world (a note on a desk, a number on a safe): a label drawn into its own
// texture and shown on a quad of `Size` metres facing the object's -Z (its front, as a quad's).
// Text too large for the quad shrinks (down to a quarter of FontSize) to fit.
// Without an interface module (some tests) only the text is kept.
class WorldLabel final : public Component {
    MM_COMPONENT(WorldLabel, Component)

public:
    std::string Text;
    int FontSize = 64;             // texture pixels, at most
    ::engine::Color Color{0.1f, 0.08f, 0.06f, 1.0f};
    ::engine::Color Background{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 Size{0.3f, 0.2f};         // metres
    int PixelsPerMetre = 1024;
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    bool Bold = false;

    const std::string& text() const { return Text; }
    void setText(std::string text);

    void start() override;
    void onDestroy() override;

private:
    void build();
    Label* label_ = nullptr;
    RenderTargetHandle target_;
    bool built_ = false;
};

} // namespace engine
