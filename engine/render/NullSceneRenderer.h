#pragma once

#include "engine/render/SceneRenderer.h"

#include <vector>

namespace engine {

// The headless 3D renderer: the whole front end runs (batching, culling, lights, sorting,
// stats) and every view and draw call is recorded, but nothing reaches a GPU.
class NullSceneRenderer final : public SceneRenderer {
public:
    struct ViewRecord {
        RenderTargetHandle target;
        PixelSize size;
        CameraClearFlags clearFlags = CameraClearFlags::Color;
        std::vector<SceneLight> lights; // what the draws' light sets index
        std::vector<DrawItem> draws;
        std::vector<OutlineItem> outlines;
    };

    explicit NullSceneRenderer(Renderer2D& renderer) : SceneRenderer(renderer) {}
    const char* backendName() const override { return "null"; }

    // The views of the last frame, in drawing order.
    const std::vector<ViewRecord>& views() const { return views_; }
    // Blocks released so far (their ids), for checking that batches are freed.
    const std::vector<std::uint32_t>& releasedBlocks() const { return released_; }

protected:
    void beginFrame() override { views_.clear(); }
    bool beginView(const ViewSetup& view, std::span<const SceneLight> lights) override {
        views_.push_back(ViewRecord{view.target, view.size, view.clearFlags, {lights.begin(), lights.end()}, {}, {}});
        return true;
    }
    void draw(const DrawItem& item) override { views_.back().draws.push_back(item); }
    void drawOutlines(std::span<const OutlineItem> items) override {
        views_.back().outlines.assign(items.begin(), items.end());
    }
    void endView() override {}
    void releaseBlock(std::uint32_t id) override { released_.push_back(id); }

private:
    std::vector<ViewRecord> views_;
    std::vector<std::uint32_t> released_;
};

} // namespace engine
