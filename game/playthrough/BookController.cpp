/*
 * Moves two render targets between a camera and shared materials to stage a page turn. awake
 * creates the targets, NextPage and PreviousPage both go through Turn, and OnTurnPageComplete puts
 * camera, surfaces and input into the settled state. That last method also serves as the reset at
 * start, on re-enabling and when there is no animation to wait for.
 */
#include "game/playthrough/BookController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/UiModule.h"

namespace game {

MM_REGISTER_TYPE(BookController)
void BookController::reflect(engine::TypeBuilder<BookController>& t) {
    t.field("bookCamera", &BookController::bookCamera)
        .field("leftPage", &BookController::leftPage)
        .field("rightPage", &BookController::rightPage)
        .field("PageTextureSize", &BookController::PageTextureSize)
        .field("nextPageAnimation", &BookController::nextPageAnimation)
        .field("previousPageAnimation", &BookController::previousPageAnimation)
        .field("graphicRaycasters", &BookController::graphicRaycasters)
        .op("NextPage", &BookController::NextPage)
        .op("PreviousPage", &BookController::PreviousPage)
        .op("OnTurnPageComplete", &BookController::OnTurnPageComplete)
        .op("EnableRaycasters", &BookController::EnableRaycasters);
}

void BookController::awake() {
    engine::UiModule* ui = engine::UiModule::current();
    if (!ui) return;
    // Each side is kept within 16 to 4096 pixels: 1600 by 1000 passes unchanged and 5000 becomes
    // 4096. An infinite or NaN value has no int to convert to and becomes 1024.
    const auto side = [](float v) { return std::isfinite(v) ? std::clamp(static_cast<int>(v), 16, 4096) : 1024; };
    const int w = side(PageTextureSize.x), h = side(PageTextureSize.y);
    current_ = ui->renderer().createRenderTarget(w, h);
    next_ = ui->renderer().createRenderTarget(w, h);
}

void BookController::start() { OnTurnPageComplete(); }

// On the first enable start has not run yet and will do the same reset itself, hence the test.
void BookController::onEnable() {
    // A turn cut short by closing the book never reached its completion: the book must not come
    // back deaf to touches, nor with a sheet hanging in the air.
    if (started()) OnTurnPageComplete();
}

void BookController::onDisable() {
    EnableRaycasters(true);
    for (PageTurnAnimation* a : {nextPageAnimation.get(), previousPageAnimation.get()})
        if (a) a->HideFrames();
}

void BookController::onDestroy() {
    // The materials are shared and outlive the scene: leave them on their own textures.
    Show(leftPage, {});
    Show(rightPage, {});
    if (engine::UiModule* ui = engine::UiModule::current())
        for (engine::RenderTargetHandle t : {current_, next_})
            if (t) ui->renderer().destroyRenderTarget(t);
    current_ = next_ = {};
}

void BookController::Show(const std::string& material, engine::RenderTargetHandle target) {
    if (material.empty()) return;
    if (auto m = engine::MaterialLibrary::load(material)) m->setRenderTarget(target);
}

void BookController::EnableRaycasters(bool value) {
    for (auto& r : graphicRaycasters)
        if (engine::InputReceiver* receiver = r.get()) receiver->setEnabled(value);
}

// Input goes off before anything else changes, so a second touch cannot begin another turn on top
// of this one.
void BookController::Turn(PageTurnAnimation* animation, bool forward) {
    EnableRaycasters(false);
    if (engine::Camera* camera = bookCamera.get()) camera->setTargetTexture(next_);
    // The surface the sheet uncovers shows the new page at once; the other keeps the old image.
    Show(forward ? rightPage : leftPage, next_);
    if (!animation) {
        engine::Log::warning("BookController on '" + gameObject().path() + "': no " +
                             (forward ? "nextPageAnimation" : "previousPageAnimation") + "; the page switches at once");
        OnTurnPageComplete();
        return;
    }
    // The sheet's faces swap roles with the direction: forward puts the old image on the left side
    // material and the new one on the right, backward the reverse.
    Show(animation->leftSideMaterial, forward ? current_ : next_);
    Show(animation->rightSideMaterial, forward ? next_ : current_);
    // A handle instead of the bare pointer: if the controller is gone when the animation ends, get
    // returns null and the callback does nothing.
    engine::Handle<BookController> self(this);
    animation->Play([self] {
        if (BookController* c = self.get()) c->OnTurnPageComplete();
    });
}

void BookController::NextPage() { Turn(nextPageAnimation.get(), true); }

void BookController::PreviousPage() { Turn(previousPageAnimation.get(), false); }

// Sets the settled state outright rather than undoing a turn, so it may also run when no turn is
// under way, as start and onEnable do.
void BookController::OnTurnPageComplete() {
    EnableRaycasters(true);
    if (engine::Camera* camera = bookCamera.get()) camera->setTargetTexture(current_);
    Show(leftPage, current_);
    Show(rightPage, current_);
}

} // namespace game
