/*
 * Runs the interface through a frame: input first, drawing at the end. beginFrame measures the
 * canvases, routes device and queued pointer events, updates hover and keyboard focus, and then
 * refreshes the widgets from the result. Drawing gathers each canvas into a CanvasDraw by walking
 * its objects, then prepares text, uploads the glyph atlas and paints the items in order. Canvases
 * with a render target are drawn apart from those on the screen, and immediate labels and the
 * console go on top. endFrame drops the immediate labels and publishes the frame's statistics.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ConsoleOverlay.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

// The widget types register themselves when their files are linked; naming them here links them
// into every program that has the module, so scene files can always use them.
void linkWidgetTypes() {
    (void)Canvas::staticType();
    (void)RectTransform::staticType();
    (void)Graphic::staticType();
    (void)UiImage::staticType();
    (void)RawImage::staticType();
    (void)Label::staticType();
    (void)Selectable::staticType();
    (void)Button::staticType();
    (void)Slider::staticType();
    (void)Toggle::staticType();
    (void)FloatingJoystick::staticType();
    (void)TouchField::staticType();
    (void)InputReceiver::staticType();
    (void)BackAction::staticType();
    (void)ModalPanel::staticType();
}

// A pixel rectangle of a pass as a local rectangle of the pass's root frame at one unit a pixel.
UiRect toLocal(const RectF& r, Vec2 passSize) {
    // Flips y and moves the origin to the centre: in a 200 by 100 pass, the rectangle at (10, 20)
    // sized 30 by 40 gets its lower-left corner at (-90, -10).
    return UiRect{r.x - passSize.x * 0.5f, passSize.y * 0.5f - r.y - r.height, r.width, r.height};
}

} // namespace

// What one canvas draws in a pass, gathered before anything is drawn.
struct UiDrawItem {
    // A handle, since refreshing or preparing other widgets may destroy the graphic before it is
    // painted; an empty one is skipped.
    Handle<Graphic> graphic;
    UiFrame frame;
    bool dimmer = false; // a modal panel's dimmer: `dim` over the whole frame
    Vec4 dim{0.0f};
};

// One canvas, laid out and ready to paint. Gathering is kept apart from painting so that a modal
// panel found late can still drop items or whole canvases gathered before it.
struct CanvasDraw {
    Handle<Canvas> canvas;
    float pixelsPerUnit = 1.0f;
    std::vector<UiDrawItem> items;
    // The frame of the focused widget, set only while the keyboard focus is visible and no later
    // modal panel has cleared it.
    std::optional<UiFrame> focus;
    // Items before this one lie behind a modal panel that hides what is behind it.
    std::optional<std::size_t> hiddenBefore;
    bool modal = false; // a modal panel is open on this canvas
};


UiModule::UiModule(Renderer2D& renderer, InputState* input, ScreenProvider screen)
    : renderer_(renderer), input_(input), screenProvider_(std::move(screen)), sprites_(renderer) {
    linkWidgetTypes();
    // Gives the canvases a size before the first frame begins.
    measure();
}

UiModule::~UiModule() { text_.releaseTexture(); }

UiModule* UiModule::current() {
    Engine* e = Engine::current();
    return e ? e->module<UiModule>() : nullptr;
}

void UiModule::setConsoleOverlay(std::unique_ptr<ConsoleOverlay> overlay) { overlay_ = std::move(overlay); }

bool UiModule::keyboardCaptured() const { return overlay_ && overlay_->isOpen(); }

// ---- phase 1 ----

void UiModule::measure() {
    // Without a provider the screen is taken as 1920 by 1080 at one pixel per unit.
    Screen s = screenProvider_ ? screenProvider_() : Screen{1920, 1080, 1.0f};
    // The negated comparison also catches NaN, and isfinite catches infinity; either would spoil
    // every size derived from the scale.
    if (!(s.pixelScale > 0.0f) || !std::isfinite(s.pixelScale)) s.pixelScale = 1.0f;
    screen_ = s;
    const Vec2 window(float(std::max(0, s.width)), float(std::max(0, s.height)));
    // Objects under no canvas are laid out in this size.
    Canvas::setDefaultScreenSize(window);
    for (Canvas* c : Canvas::enabledCanvases()) {
        if (RenderTargetHandle t = c->renderTarget()) {
            // A canvas whose target has no size keeps the size it had, and is not given the
            // window's.
            if (auto size = renderer_.renderTargetSize(t)) c->setScreenSize(Vec2(float(size->width), float(size->height)));
        } else if (window.x > 0.0f && window.y > 0.0f) {
            // A window with a zero side leaves the previous size in place, so the layout does not
            // collapse.
            c->setScreenSize(window);
        }
    }
}

// The order matters: sizes are measured and the raycaster's old results dropped before events are
// routed, and widgets are refreshed last so that they show this frame's presses, hover and focus.
void UiModule::beginFrame() {
    renderer_.beginFrame();
    measure();
    raycaster_.invalidate();
    bool keyboardTaken = false;
    // The console sees the input first. What it takes only holds back keyboard navigation below;
    // pointer events are still routed.
    if (input_ && overlay_) keyboardTaken = overlay_->handleInput(*input_);
    pointers_.beginFrame();
    if (input_) routeDevicePointers();
    routeSynthetic();
    if (pointers_.takeUsed()) {
        // A pointer press hides the keyboard focus; focus follows what was pressed.
        navigator_.hide();
        if (Selectable* s = pointers_.takePressedSelectable()) navigator_.setFocus(s, false);
    }
    // Hover needs a mouse that has been used at least once and was not followed by a touch;
    // otherwise no position is passed on.
    const bool mouseHovers = input_ && mouseSeen_ && input_->lastDevice() != InputDevice::Touch;
    pointers_.setHover(mouseHovers ? std::optional<Vec2>(input_->mousePosition()) : std::nullopt);
    // Without an input device this still runs while something is focused, so that focus set by
    // code follows the modal panels too.
    if (input_ || navigator_.focused()) navigator_.followModals();
    if (input_ && !keyboardTaken) navigator_.update(*input_);
    refreshWidgets();
}

void UiModule::routeDevicePointers() {
    const InputState& in = *input_;
    const Vec2 mouse = in.mousePosition();
    if (in.mouseDelta() != Vec2(0.0f) || in.mousePressed(MouseButton::Left)) mouseSeen_ = true;
    // Moves are sent only while the button is held, and ahead of a release, so a drag reaches its
    // final position before it ends.
    if (pointers_.isDown(PointerEvent::kMouse) && mouse != lastMouse_) {
        pointers_.move(PointerEvent::kMouse, mouse);
        ++stats_.pointerEvents;
    }
    // Press is handled before release, so a click that begins and ends within one frame arrives as
    // a down and then an up.
    if (in.mousePressed(MouseButton::Left)) {
        pointers_.down(PointerEvent::kMouse, mouse);
        ++stats_.pointerEvents;
    }
    if (in.mouseReleased(MouseButton::Left)) {
        pointers_.up(PointerEvent::kMouse, mouse);
        ++stats_.pointerEvents;
    }
    lastMouse_ = mouse;

    const std::vector<Touch> touches = in.touches(); // handlers never feed the input, but be safe
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began: pointers_.down(t.id, t.position); break;
        case TouchPhase::Moved: pointers_.move(t.id, t.position); break;
        case TouchPhase::Ended: pointers_.up(t.id, t.position); break;
        // Continues the loop instead of leaving the switch, so a resting touch is not counted as
        // an event.
        case TouchPhase::Stationary: continue;
        }
        ++stats_.pointerEvents;
    }
}

// These only queue the event; the next beginFrame delivers it at the same point as device input.
void UiModule::pointerDown(int id, Vec2 position) { synthetic_.push_back({Synthetic::Kind::Down, id, position, 0}); }
void UiModule::pointerMove(int id, Vec2 position) { synthetic_.push_back({Synthetic::Kind::Move, id, position, 0}); }
void UiModule::pointerUp(int id, Vec2 position) { synthetic_.push_back({Synthetic::Kind::Up, id, position, 0}); }

void UiModule::tap(int id, Vec2 position, int framesLater) {
    synthetic_.push_back({Synthetic::Kind::Down, id, position, 0});
    // With framesLater at 2 the press goes out in the next beginFrame and the release two frames
    // after it; at 0 both go out in the same one.
    synthetic_.push_back({Synthetic::Kind::Up, id, position, std::max(0, framesLater)});
}

void UiModule::routeSynthetic() {
    std::vector<Synthetic> queue;
    // The queue is emptied before delivery, so events that a handler adds wait for the next frame
    // and cannot disturb this loop.
    queue.swap(synthetic_);
    bool heldBack = false; // keeps a pointer's later events behind its delayed ones
    for (Synthetic& s : queue) {
        // Once one entry waits, all entries after it wait as well, whatever their pointer id,
        // which keeps the queue in order. Their own delays go on counting down meanwhile.
        if (s.delayFrames > 0 || heldBack) {
            if (s.delayFrames > 0) --s.delayFrames;
            heldBack = true;
            synthetic_.push_back(s);
            continue;
        }
        switch (s.kind) {
        case Synthetic::Kind::Down: pointers_.down(s.id, s.position); break;
        case Synthetic::Kind::Move: pointers_.move(s.id, s.position); break;
        case Synthetic::Kind::Up: pointers_.up(s.id, s.position); break;
        }
        ++stats_.pointerEvents;
    }
}

// The first match wins: disabled hides a press, a press hides the highlight, and visible keyboard
// focus or hover gives the same highlight.
SelectionState UiModule::stateOf(Selectable& s) const {
    if (!s.isInteractable()) return SelectionState::Disabled;
    const GameObject& o = s.gameObject();
    if (pointers_.pressing(o)) return SelectionState::Pressed;
    if (navigator_.visible() && navigator_.focused() == &s) return SelectionState::Highlighted;
    if (pointers_.hovered() == &o) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void UiModule::refreshWidgets() {
    auto visit = [this](auto& self, GameObject& o) -> void {
        // Snapshot the object's widgets (a refresh may add or remove components); this runs for
        // every object of every canvas each frame, and most hold none or one, so on the stack.
        constexpr std::size_t kInline = 4;
        // Handles, because refreshing one widget may destroy another in the snapshot. The first
        // four lie on the stack; index 5 is found at moreWidgets[1].
        Handle<Component> inlineWidgets[kInline];
        std::vector<Handle<Component>> moreWidgets;
        std::size_t count = 0;
        for (const auto& c : o.components()) {
            const TypeInfo& type = c->type();
            if (!type.isA(Selectable::staticType()) && !type.isA(TouchField::staticType())) continue;
            if (count < kInline)
                inlineWidgets[count] = c.get();
            else
                moreWidgets.emplace_back(c.get());
            ++count;
        }
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = (i < kInline ? inlineWidgets[i] : moreWidgets[i - kInline]).get();
            // Checked again at its turn, since an earlier widget's refresh may have removed or
            // disabled this one.
            if (!c || !c->isActiveAndEnabled()) continue;
            if (c->type().isA(Selectable::staticType())) {
                auto* s = static_cast<Selectable*>(c);
                // The state goes in first because refresh follows it.
                s->setSelectionState(stateOf(*s));
                s->refresh();
            } else {
                static_cast<TouchField*>(c)->frameUpdate();
            }
        }
        const Transform& t = o.transform();
        // The child count is read anew on each pass, as a refresh may change the hierarchy during
        // the walk.
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (Transform* child = t.child(i); child && child->gameObject().activeSelf()) self(self, child->gameObject());
    };
    // The roots are copied into handles before any visit, so a canvas destroyed by a widget's
    // refresh is passed over.
    std::vector<Handle<Canvas>> canvases;
    for (Canvas* c : Canvas::rootsInDrawOrder()) canvases.emplace_back(c);
    for (auto& h : canvases)
        if (Canvas* c = h.get(); c && c->gameObject().activeInHierarchy()) visit(visit, c->gameObject());
}

// Presses, focus and queued events belong to the scene being left, so none of them may carry over
// into the next one.
void UiModule::sceneChanged(Scene*) {
    pointers_.cancelAll();
    navigator_.clear();
    synthetic_.clear();
    raycaster_.invalidate();
}

std::optional<UiHit> UiModule::hitTest(Vec2 windowPoint) {
    // Measures and invalidates afresh, so the answer fits the current layout even when objects
    // have moved since beginFrame.
    measure();
    raycaster_.invalidate();
    return raycaster_.raycast(windowPoint);
}

// ---- phase 7 ----

void UiModule::drawTargetCanvases() {
    // Draws at most once per frame number, so a caller may ask for the targets early and endFrame
    // will not repeat the work.
    if (targetsDrawnFrame_ == Time::frameCount()) return;
    targetsDrawnFrame_ = Time::frameCount();
    measure();
    std::vector<Handle<Canvas>> targets;
    for (Canvas* c : Canvas::rootsInDrawOrder())
        if (c->renderTarget()) targets.emplace_back(c);
    for (auto& h : targets)
        if (Canvas* c = h.get()) renderCanvasTo(*c, c->renderTarget());
}

void UiModule::endFrame(Scene*) {
    if (everyFrame_) {
        drawTargetCanvases();
        drawScreen();
    }
    // Labels last one frame, whether or not they were drawn, so callers must queue them again each
    // frame.
    immediate_.clear();
    // The finished frame's counts are kept apart, while stats_ starts again from zero.
    lastStats_ = stats_;
    stats_ = Stats{};
}

// Only stores the label; it is laid out and painted with the overlays, above the canvases.
void UiModule::drawLabel(std::string text, RectF windowRect, float fontSize, Color color, TextAlignment alignment) {
    immediate_.push_back({std::move(text), windowRect, fontSize, color, alignment});
}

namespace {

CanvasDraw collect(Canvas& canvas, Vec2 pixelSize, float pixelsPerUnit, const Selectable* focus,
                   const std::function<SelectionState(Selectable&)>& stateOf) {
    // The walk visits parents before children, so the item order is the painting order and a modal
    // panel's entry comes ahead of its own graphics.
    CanvasDraw d;
    d.canvas = &canvas;
    d.pixelsPerUnit = pixelsPerUnit;
    const UiFrame whole = UiFrame::root(pixelSize, pixelsPerUnit);
    UiLayout::walk(canvas.gameObject(), whole, [&](GameObject& o, const UiFrame& f) {
        if (const ModalPanel* modal = ModalPanel::on(o)) {
            // The current item count marks where the panel's own graphics begin, and a later
            // hiding panel moves the mark further on. The dimmer uses the canvas's whole frame,
            // not the panel's, to cover everything gathered so far.
            if (modal->HideBehind) d.hiddenBefore = d.items.size();
            else if (modal->Dim.a > 0.0f) d.items.push_back({{}, whole, true, modal->Dim.toVec4()});
            // A focus ring behind the panel would be drawn over it.
            d.focus.reset();
            d.modal = true;
        }
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            // Code may have changed a value since phase 1: what is drawn follows the fields now.
            if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                s->setSelectionState(stateOf(*s));
                s->refresh();
            }
        }
        // A second pass, so that graphics are gathered only after all the selectables on the
        // object have been refreshed.
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) d.items.push_back({g, f});
        // Set after the modal check above, so a focused widget on or inside the panel keeps its
        // ring.
        if (focus && &focus->gameObject() == &o) d.focus = f;
        return true;
    });
    return d;
}

} // namespace

CanvasDraw UiModule::collectCanvas(Canvas& canvas, Vec2 pixelSize, float pixelsPerUnit) {
    const Selectable* focus = navigator_.visible() ? navigator_.focused() : nullptr;
    CanvasDraw d = collect(canvas, pixelSize, pixelsPerUnit, focus, [this](Selectable& s) { return stateOf(s); });
    // The hidden items are dropped but the mark stays set, because drawScreen reads it to drop the
    // canvases below.
    if (d.hiddenBefore) d.items.erase(d.items.begin(), d.items.begin() + std::ptrdiff_t(*d.hiddenBefore));
    return d;
}

void UiModule::drawCanvas(Canvas& canvas, Vec2 pixelSize, float pixelsPerUnit) {
    CanvasDraw d = collectCanvas(canvas, pixelSize, pixelsPerUnit);
    paintCanvas(d);
}

// Expects an open pass. Text must be prepared before the atlas is uploaded, and the upload must
// come before the first draw that samples it.
void UiModule::paintCanvas(CanvasDraw& d) {
    const float pixelsPerUnit = d.pixelsPerUnit;
    UiPainter painter(renderer_, sprites_, text_, pixelsPerUnit);
    // Lay out every label first; a label whose layout grew the atlas moves the glyphs of those
    // before it, so go round again until the atlas holds still.
    for (int round = 0; round < 3; ++round) {
        const std::uint32_t generation = text_.atlas().generation();
        for (UiDrawItem& item : d.items)
            if (Graphic* g = item.graphic.get()) g->prepare(painter, item.frame);
        // An unchanged generation means that no label moved the glyphs of another; the loop stops
        // after three rounds in any case.
        if (text_.atlas().generation() == generation) break;
    }
    painter.setAtlasTexture(text_.upload(renderer_));
    for (UiDrawItem& item : d.items) {
        if (Graphic* g = item.graphic.get()) g->draw(painter, item.frame);
        else if (item.dimmer) {
            painter.drawRect(item.frame, item.frame.rect, {}, RectF{0, 0, 1, 1}, item.dim);
            ++painter.graphicsDrawn;
        }
    }
    if (d.focus) {
        // A pale rim just outside the focused widget, turning and scaling with it.
        const UiRect r = d.focus->rect;
        // In canvas units on each side: a 100 by 40 widget gets a 112 by 52 rim.
        const float grow = 6.0f;
        painter.drawSliced(*d.focus, UiRect{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow},
                           sprites_.get("outline"), Vec4(0.95f, 0.88f, 0.72f, 0.95f));
    }
    ++stats_.canvases;
    stats_.graphics += painter.graphicsDrawn;
}

// Opens and closes its own pass on the target and returns whether anything could be drawn. The
// canvas takes the target's size for the duration.
bool UiModule::renderCanvasTo(Canvas& canvas, RenderTargetHandle target, std::optional<Color> clear) {
    const auto size = renderer_.renderTargetSize(target);
    if (!size) {
        Log::warning("Interface: canvas '" + canvas.gameObject().path() + "' cannot be drawn into a render target that does not exist");
        return false;
    }
    if (renderer_.inPass()) {
        Log::warning("Interface: canvas '" + canvas.gameObject().path() + "' cannot be drawn into a target while a pass is open");
        return false;
    }
    const Vec2 saved = canvas.screenSize();
    const Vec2 pixels(float(size->width), float(size->height));
    // Must come before scaleFactor() is read below, so that the canvas already has the target's
    // size by then.
    canvas.setScreenSize(pixels);
    renderer_.begin(target, size->width, size->height);
    // begin() may fail to open a pass; then nothing is drawn, but the saved size is still
    // restored.
    const bool drawn = renderer_.inPass();
    if (drawn) {
        if (clear) renderer_.clear(clear->toVec4());
        drawCanvas(canvas, pixels, canvas.scaleFactor());
        renderer_.end();
    }
    // A canvas that normally draws to the window gets its window size back; one that draws off
    // screen keeps the target's size.
    if (!canvas.drawsOffScreen()) canvas.setScreenSize(saved);
    return drawn;
}

void UiModule::drawScreen() {
    if (screen_.width <= 0 || screen_.height <= 0) return;
    // Window size times pixel scale: 1280 by 720 at 1.5 gives a 1920 by 1080 pass.
    Vec2 pass(std::round(float(screen_.width) * screen_.pixelScale), std::round(float(screen_.height) * screen_.pixelScale));
    bool own = false;
    // Inside a pass that is already open, its size is used, and clearing and ending it are left to
    // whoever opened it.
    if (renderer_.inPass()) {
        pass = Vec2(float(renderer_.passSize().width), float(renderer_.passSize().height));
    } else {
        renderer_.begin({}, int(pass.x), int(pass.y));
        if (!renderer_.inPass()) return;
        own = true;
        if (clear_) renderer_.clear(clear_->toVec4());
    }
    // Derived again from the real pass width, which may differ from the window's scaled size.
    const float pixelScale = pass.x / float(screen_.width);
    const Vec2 window(float(screen_.width), float(screen_.height));
    std::vector<Handle<Canvas>> canvases;
    for (Canvas* c : Canvas::rootsInDrawOrder())
        if (!c->drawsOffScreen()) canvases.emplace_back(c);
    // All canvases are gathered before the first is painted, since one further up may hide those
    // below.
    std::vector<CanvasDraw> draws;
    for (auto& h : canvases) {
        Canvas* c = h.get();
        if (!c) continue;
        c->setScreenSize(window);
        draws.push_back(collectCanvas(*c, pass, c->scaleFactor() * pixelScale));
        // A modal panel that hides what is behind it hides the canvases below too, and no focus
        // ring of theirs shows over any modal panel.
        if (draws.back().hiddenBefore) draws.erase(draws.begin(), draws.end() - 1);
        if (draws.back().modal)
            for (std::size_t i = 0; i + 1 < draws.size(); ++i) draws[i].focus.reset();
    }
    // Gathering a later canvas refreshes widgets, which may have destroyed an earlier canvas.
    for (CanvasDraw& d : draws)
        if (d.canvas.get()) paintCanvas(d);
    drawOverlays(pass, pixelScale);
    if (own) renderer_.end();
}

// Works in pass pixels at one unit a pixel, so window rectangles and font sizes are scaled here by
// hand.
void UiModule::drawOverlays(Vec2 passSize, float pixelScale) {
    const bool console = overlay_ && overlay_->isOpen();
    if (immediate_.empty() && !console) return;
    UiPainter painter(renderer_, sprites_, text_, 1.0f);
    immediateLayouts_.clear();
    for (const Immediate& label : immediate_) {
        TextSettings s;
        // A size of 20 at scale 1.5 becomes 30 pixels; the limits keep zero or huge requests
        // within what is laid out.
        s.fontSize = std::clamp(label.fontSize * pixelScale, 1.0f, 512.0f);
        s.alignment = label.alignment;
        s.richText = true;
        // One layout per label in the same order, so the drawing loop below can pair them by
        // index. All are made before the upload, as layout may add glyphs to the atlas.
        immediateLayouts_.push_back(
            text_.layout().layout(label.text, Vec2(label.rect.width, label.rect.height) * pixelScale, s));
    }
    if (console) overlay_->prepare(painter, passSize);
    painter.setAtlasTexture(text_.upload(renderer_));
    const UiFrame frame = UiFrame::root(passSize, 1.0f);
    for (std::size_t i = 0; i < immediate_.size(); ++i) {
        const Immediate& label = immediate_[i];
        const RectF r{label.rect.x * pixelScale, label.rect.y * pixelScale, label.rect.width * pixelScale,
                      label.rect.height * pixelScale};
        painter.drawText(frame, toLocal(r, passSize), immediateLayouts_[i], label.color.toVec4());
    }
    if (console) overlay_->draw(painter, passSize);
}

// Lists the pointer widgets of the on-screen canvases with their bounds in window coordinates, in
// drawing order.
std::vector<UiModule::WidgetInfo> UiModule::widgets() {
    measure();
    std::vector<WidgetInfo> out;
    for (Canvas* canvas : Canvas::rootsInDrawOrder()) {
        if (canvas->drawsOffScreen()) continue;
        const bool receives = canvas->acceptsInput();
        UiLayout::walk(canvas->gameObject(), canvas->frame(), [&](GameObject& o, const UiFrame& f) {
            for (const auto& c : o.components()) {
                if (!c->isActiveAndEnabled()) continue;
                auto* handler = dynamic_cast<PointerHandler*>(c.get());
                if (!handler) continue;
                auto* s = dynamic_cast<Selectable*>(c.get());
                // A handler that is not a Selectable is listed only if it declares itself a
                // pointer area.
                if (!s && !handler->isPointerArea()) continue;
                // Handlers that are not Selectables have no interactable state and are reported as
                // usable.
                out.push_back({&o, c->type().name, f.pixelBounds(), !s || s->isInteractable(), receives});
            }
            return true;
        });
    }
    return out;
}

} // namespace engine
