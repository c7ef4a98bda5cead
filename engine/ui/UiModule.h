#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Types.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiText.h"

namespace engine {

class Canvas;
class ConsoleOverlay;
struct CanvasDraw;
class GameObject;
class InputState;

// The interface in the frame. Phase 1 (after the platform filled the input): screens are
// measured, pointers (the mouse, every finger, synthetic ones) are routed to the topmost widget
// they hit, the keyboard and gamepad move the focus, and widgets update what they show. Phase 7:
// canvases with a render target are drawn into it, then every screen canvas into the back buffer
// (after the 3D scene, which the application draws first), bottom canvas first, then immediate
// labels and the console overlay. Headless it does the same with the null renderer and no input
// (layout, routing and draw counts stay testable).
//
// The renderer must outlive the module.
class UiModule final : public EngineModule {
public:
    // The window in window coordinates (what input positions use) and its drawable pixels per
    // window unit.
    struct Screen {
        int width = 0;
        int height = 0;
        float pixelScale = 1.0f;
    };
    using ScreenProvider = std::function<Screen()>;

    // `input` is null headless (only synthetic pointers then).
    UiModule(Renderer2D& renderer, InputState* input, ScreenProvider screen);
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    // The module of the running engine, if it has one.
    static UiModule* current();

    void beginFrame() override;
    void endFrame(Scene* scene) override;
    void sceneChanged(Scene* scene) override;

    // ---- synthetic pointers (tests, the console), handled in the next beginFrame in order ----
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    // Down now and up `framesLater` frames later at the same point.
    void tap(int id, Vec2 position, int framesLater = 1);

    // ---- what pointers reach ----
    std::optional<UiHit> hitTest(Vec2 windowPoint);
    PointerRouter& pointers() { return pointers_; }

    // ---- focus ----
    Selectable* focused() const { return navigator_.focused(); }
    void setFocus(Selectable* selectable, bool visible = true) { navigator_.setFocus(selectable, visible); }
    void clearFocus() { navigator_.clear(); }
    bool focusVisible() const { return navigator_.visible(); }
    FocusNavigator& navigator() { return navigator_; }

    // ---- drawing ----
    // Whether each frame draws the interface (on by default). Headless nobody sees it: layout,
    // pointers, focus and widget states still run every frame, only the painting is left out.
    bool drawsEveryFrame() const { return everyFrame_; }
    void setDrawsEveryFrame(bool everyFrame) { everyFrame_ = everyFrame; }
    // Draws one canvas into a render target now (laid out at the target's size), cleared first
    // unless `clear` is empty. False (logged) when the target does not exist.
    bool renderCanvasTo(Canvas& canvas, RenderTargetHandle target, std::optional<Color> clear = Color::clear);
    // Every screen canvas into the back buffer (endFrame does this). Draws into the renderer's
    // open pass if there is one, else opens and closes its own.
    void drawScreen();
    // Canvases that draw into textures (book pages, notes in the world), once per frame. Call it
    // before the 3D scene renders so it shows this frame's text; endFrame does it otherwise.
    void drawTargetCanvases();
    // Clears the back buffer before the interface draws (for scenes without a 3D view). Off by
    // default: the 3D scene drawn first fills it.
    void setBackBufferClear(std::optional<Color> color) { clear_ = color; }
    // An immediate-mode label for this frame only (the frame-rate overlay): window pixels, font
    // size in window pixels.
    void drawLabel(std::string text, RectF windowRect, float fontSize, Color color,
                   TextAlignment alignment = TextAlignment::UpperLeft);

    void setConsoleOverlay(std::unique_ptr<ConsoleOverlay> overlay);
    ConsoleOverlay* consoleOverlay() { return overlay_.get(); }
    // The console overlay is open and takes the keyboard: game code should ignore keys then.
    bool keyboardCaptured() const;

    // ---- parts ----
    Renderer2D& renderer() { return renderer_; }
    InputState* input() { return input_; }
    UiText& text() { return text_; }
    SpriteLibrary& sprites() { return sprites_; }
    Screen screen() const { return screen_; }

    struct Stats {
        int canvases = 0;       // canvas passes drawn
        int graphics = 0;       // images, labels and raw images drawn
        int pointerEvents = 0;  // downs, moves and ups routed
    };
    // The last finished frame's counts.
    const Stats& stats() const { return lastStats_; }

    // The interactive widgets on screen: selectables and pointer areas on active objects of
    // canvases drawn to the screen.
    struct WidgetInfo {
        GameObject* object = nullptr;
        std::string type;
        RectF screenRect;
        bool interactable = true;
        bool receivesInput = false; // its canvas takes pointers
    };
    std::vector<WidgetInfo> widgets();

private:
    uint64_t targetsDrawnFrame_ = ~0ull;
    struct Synthetic {
        enum class Kind { Down, Move, Up } kind;
        int id;
        Vec2 position;
        int delayFrames;
    };
    struct Immediate {
        std::string text;
        RectF rect;
        float fontSize;
        Color color;
        TextAlignment alignment;
    };

    void measure();
    void routeDevicePointers();
    void routeSynthetic();
    void refreshWidgets();
    SelectionState stateOf(Selectable& s) const;
    void drawCanvas(Canvas& canvas, Vec2 pixelSize, float pixelsPerUnit);
    // What a canvas draws this frame (and the focus ring), then drawing it.
    CanvasDraw collectCanvas(Canvas& canvas, Vec2 pixelSize, float pixelsPerUnit);
    void paintCanvas(CanvasDraw& draw);
    void drawOverlays(Vec2 passSize, float pixelScale);

    Renderer2D& renderer_;
    InputState* input_;
    ScreenProvider screenProvider_;
    Screen screen_;
    UiText text_;
    SpriteLibrary sprites_;
    UiRaycaster raycaster_;
    PointerRouter pointers_{raycaster_};
    FocusNavigator navigator_{raycaster_};
    std::unique_ptr<ConsoleOverlay> overlay_;
    std::vector<Synthetic> synthetic_;
    std::vector<Immediate> immediate_;
    std::vector<TextLayoutResult> immediateLayouts_;
    std::optional<Color> clear_;
    Vec2 lastMouse_{-1.0f};
    bool mouseSeen_ = false;
    bool everyFrame_ = true;
    Stats stats_, lastStats_;
};

} // namespace engine
