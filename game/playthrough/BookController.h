#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/InputReceiver.h"
#include "game/playthrough/PageTurnAnimation.h"

namespace game {

// The page-turn effect of the Book of Curses. The page camera draws the page interface into
// currentPageTexture, which both page surfaces show; a turn freezes that image, points the camera
// at nextPageTexture (the new page), plays the turning sheet with the old image on one face and
// the new on the other, and switches back when the sheet has landed. The book ignores touches
// during a turn.
class BookController : public engine::Behaviour {
    MM_COMPONENT(BookController, engine::Behaviour)

public:
    engine::Handle<engine::Camera> bookCamera; // draws the page interface into a texture
    std::string leftPage;  // material name of the left page surface
    std::string rightPage; // material name of the right page surface
    engine::Vec2 PageTextureSize{1600.0f, 1000.0f}; // pixels of each page image (both pages side by side)
    engine::Handle<PageTurnAnimation> nextPageAnimation, previousPageAnimation;
    std::vector<engine::Handle<engine::InputReceiver>> graphicRaycasters; // the book's touch input

    // The image of the settled page and the one drawn during a turn (made when the book first
    // shows; none without an interface module).
    engine::RenderTargetHandle currentPageTexture() const { return current_; }
    engine::RenderTargetHandle nextPageTexture() const { return next_; }

    void NextPage();
    void PreviousPage();
    void OnTurnPageComplete();
    void EnableRaycasters(bool value);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void Turn(PageTurnAnimation* animation, bool forward);
    static void Show(const std::string& material, engine::RenderTargetHandle target);
    engine::RenderTargetHandle current_, next_;
};

} // namespace game
