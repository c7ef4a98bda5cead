/*
 * Builds a small object tree under the label once: a canvas with optional background and text that
 * draws into a render target, and a quad whose material shows that target. The fields are read
 * when it is built; afterwards setText is the way to change what is shown. The target belongs to
 * this component and is released in onDestroy.
 */
#include "engine/ui/WorldLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"

namespace engine {

MM_REGISTER_TYPE(WorldLabel)
void WorldLabel::reflect(TypeBuilder<WorldLabel>& t) {
    t.field("Text", &WorldLabel::Text)
        .field("FontSize", &WorldLabel::FontSize)
        .field("Color", &WorldLabel::Color)
        .field("Background", &WorldLabel::Background)
        .field("Size", &WorldLabel::Size)
        .field("PixelsPerMetre", &WorldLabel::PixelsPerMetre)
        .field("Alignment", &WorldLabel::Alignment)
        .field("Bold", &WorldLabel::Bold)
        .op("SetText", &WorldLabel::setText);
}

// Before the build there is no label, so the string waits in Text and build() hands it over.
void WorldLabel::setText(std::string text) {
    Text = std::move(text);
    if (label_) label_->setText(Text);
}

void WorldLabel::start() { build(); }

void WorldLabel::build() {
    UiModule* ui = UiModule::current();
    // built_ is set only once a module exists, so a call without one can be repeated, while a
    // second build cannot create another target.
    if (built_ || !ui) return;
    built_ = true;
    // The default 0.3 by 0.2 metres at 1024 gives 307 by 204 pixels. The clamp keeps tiny or zero
    // sizes at 8 and caps huge ones at 2048.
    const int w = std::clamp(static_cast<int>(Size.x * PixelsPerMetre), 8, 2048);
    const int h = std::clamp(static_cast<int>(Size.y * PixelsPerMetre), 8, 2048);
    target_ = ui->renderer().createRenderTarget(w, h);

    // The text: a canvas of its own, drawn into the texture every frame.
    Scene& s = gameObject().scene();
    GameObject* canvasObject = s.createObject("World Label Canvas", &transform());
    auto* canvas = canvasObject->addComponent<Canvas>();
    // Matching the reference to the target makes one canvas unit one texture pixel, the unit
    // FontSize is in.
    canvas->ReferenceResolution = Vec2(static_cast<float>(w), static_cast<float>(h));
    canvas->MatchWidthOrHeight = 0.0f;
    canvas->setRenderTarget(target_);
    // Created before the text, because later siblings draw over earlier ones.
    if (Background.a > 0.0f) {
        GameObject* back = s.createObject("Background", &canvasObject->transform());
        auto* r = back->addComponent<RectTransform>();
        r->AnchorMin = Vec2(0.0f);
        r->AnchorMax = Vec2(1.0f);
        back->addComponent<UiImage>()->Color = Background;
    }
    GameObject* textObject = s.createObject("Text", &canvasObject->transform());
    auto* rect = textObject->addComponent<RectTransform>();
    rect->AnchorMin = Vec2(0.0f);
    rect->AnchorMax = Vec2(1.0f);
    // With stretched anchors a negative delta is a margin: at 307 wide the text rectangle loses
    // about 24.6 in total.
    rect->SizeDelta = Vec2(-0.08f * w, -0.08f * h);
    label_ = textObject->addComponent<Label>();
    label_->FontSize = FontSize;
    // A slip of paper cannot overflow: the text shrinks to fit its quad.
    label_->BestFit = true;
    // The default 64 may shrink to 16; a FontSize of 20 stops at 8, not 5.
    label_->BestFitMinSize = std::max(8, FontSize / 4);
    label_->Color = Color;
    label_->Alignment = Alignment;
    label_->Bold = Bold;
    label_->setText(Text);

    // The quad that shows it.
    GameObject* quad = s.createObject("World Label Quad", &transform());
    quad->transform().setLocalScale(Vec3(Size.x, Size.y, 1.0f));
    auto* renderer = quad->addComponent<MeshRenderer>();
    renderer->Mesh = "quad";
    // Each label needs its own material, since the material holds that label's target.
    auto material = std::make_shared<Material>("world label");
    material->setUnlit(true);
    // Lets the scene show through where the canvas left the texture clear.
    material->setTransparent(true);
    material->setDoubleSided(true);
    material->setRenderTarget(target_);
    renderer->setSharedMaterial(material);
}

void WorldLabel::onDestroy() {
    // The id is 0 if nothing was built, and the module may already be gone at shutdown.
    if (target_.id != 0)
        if (UiModule* ui = UiModule::current()) ui->renderer().destroyRenderTarget(target_);
    target_ = {};
}

} // namespace engine
