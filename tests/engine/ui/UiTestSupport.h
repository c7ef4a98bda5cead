#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/InputState.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"

// What interface handlers bound in scene files call in the tests.
class UiProbe : public engine::Behaviour {
    MM_COMPONENT(UiProbe, engine::Behaviour)
public:
    static inline int Pings = 0;
    static inline int Backs = 0;
    static inline std::vector<int> Taken;
    static inline std::vector<float> Levels;
    static inline std::vector<bool> Flags;

    void Ping() { ++Pings; }
    void Back() { ++Backs; }
    void Take(int n) { Taken.push_back(n); }
    void SetLevel(float v) { Levels.push_back(v); }
    void Flag(bool on) { Flags.push_back(on); }
};

// A fresh engine with the interface module on the null renderer, a hand-fed input state and a
// window of a size the test sets (1920x1080 by default: one canvas unit is one pixel).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto module = std::make_unique<engine::UiModule>(renderer, &input, [this] { return screen; });
        ui = module.get();
        engine_->addModule(std::move(module));
    }

    // One frame; the input's edges are cleared for the next one, as the platform does.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine_->frame();
            input.beginFrame();
        }
    }

    engine::GameObject* canvas(engine::Scene& s, const char* name = "Canvas", bool receiver = true, int order = 0) {
        engine::GameObject* o = s.createObject(name);
        auto* c = o->addComponent<engine::Canvas>();
        c->SortingOrder = order;
        if (receiver) o->addComponent<engine::InputReceiver>();
        return o;
    }

    // A rectangle under `parent`: point anchors at the parent's centre unless given.
    engine::GameObject* rect(engine::Scene& s, engine::GameObject* parent, const char* name, engine::Vec2 position,
                             engine::Vec2 size, engine::Vec2 anchorMin = {0.5f, 0.5f},
                             engine::Vec2 anchorMax = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* o = s.createObject(name, &parent->transform());
        auto* r = o->addComponent<engine::RectTransform>();
        r->AnchorMin = anchorMin;
        r->AnchorMax = anchorMax;
        r->Pivot = pivot;
        r->AnchoredPosition = position;
        r->SizeDelta = size;
        return o;
    }

    engine::GameObject* panel(engine::Scene& s, engine::GameObject* parent, const char* name, engine::Vec2 position,
                              engine::Vec2 size) {
        engine::GameObject* o = rect(s, parent, name, position, size);
        o->addComponent<engine::UiImage>()->Sprite = "rounded";
        return o;
    }

    // A button with an image that counts its clicks.
    engine::Button* button(engine::Scene& s, engine::GameObject* parent, const char* name, engine::Vec2 position,
                           engine::Vec2 size, int* clicks) {
        engine::GameObject* o = panel(s, parent, name, position, size);
        auto* b = o->addComponent<engine::Button>();
        b->addListener([clicks] { ++*clicks; });
        return b;
    }

    // Window point of a canvas-unit position relative to the centre (one unit a pixel by default).
    static engine::Vec2 at(float x, float y) { return {960.0f + x, 540.0f - y}; }

    // A key pressed and let go within one frame.
    void press(engine::Key key) {
        input.keyDown(key);
        input.keyUp(key);
        frame();
    }
    std::string focusedPath() const {
        engine::Selectable* s = ui->focused();
        return s ? s->gameObject().path() : "";
    }

    void tap(engine::Vec2 point, int id = 0) {
        ui->pointerDown(id, point);
        frame();
        ui->pointerUp(id, point);
        frame();
    }

    engine::NullRenderer2D renderer;
    engine::InputState input;
    engine::UiModule::Screen screen{1920, 1080, 1.0f};
    engine::UiModule* ui = nullptr;
};
