/*
 * Keeps the headless renderer's books in two maps, one for textures and one for render targets,
 * keyed by ids from two counters that only go up. A render target owns a colour texture with its
 * own entry in the texture map, so creating, resizing and destroying a target touches both maps.
 * passBegin() sets the target and resets the clip flag, and passDraw() copies both into its
 * record, so a draw belongs to the latest pass that began successfully.
 */
#include "engine/render/NullRenderer2D.h"

#include "engine/core/Log.h"

namespace engine {

NullRenderer2D::NullRenderer2D() = default;

TextureHandle NullRenderer2D::doCreateTexture(int width, int height, std::span<const std::uint8_t>,
                                              const TextureOptions&) {
    // An erased texture's id is not handed out again until the 32-bit counter wraps, so a stale
    // handle does not match a newer texture.
    const TextureHandle handle{nextTexture_++};
    textures_[handle.id] = TextureInfo{{width, height}, false};
    return handle;
}

bool NullRenderer2D::doReplaceTexture(TextureHandle texture, int width, int height,
                                      std::span<const std::uint8_t>) {
    // The handle and the renderTarget flag stay as they were; only the size changes.
    textures_[texture.id].size = {width, height};
    return true;
}

std::optional<PixelSize> NullRenderer2D::textureSize(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return std::nullopt;
    return it->second.size;
}

RenderTargetHandle NullRenderer2D::doCreateRenderTarget(int width, int height, TextureFilter) {
    const TextureHandle color{nextTexture_++};
    textures_[color.id] = TextureInfo{{width, height}, true};
    const RenderTargetHandle handle{nextTarget_++};
    targets_[handle.id] = TargetInfo{{width, height}, color};
    return handle;
}

bool NullRenderer2D::doResizeRenderTarget(RenderTargetHandle target, int width, int height) {
    // at() throws for an unknown id, so the target must exist here.
    TargetInfo& info = targets_.at(target.id);
    info.size = {width, height};
    textures_[info.color.id].size = {width, height};
    return true;
}

void NullRenderer2D::doDestroyRenderTarget(RenderTargetHandle target) {
    auto it = targets_.find(target.id);
    if (it == targets_.end()) return;
    // The colour texture goes first, because its id is read through the iterator that the next
    // erase invalidates.
    textures_.erase(it->second.color.id);
    targets_.erase(it);
}

TextureHandle NullRenderer2D::renderTargetTexture(RenderTargetHandle target) const {
    auto it = targets_.find(target.id);
    return it == targets_.end() ? TextureHandle{} : it->second.color;
}

std::optional<PixelSize> NullRenderer2D::renderTargetSize(RenderTargetHandle target) const {
    auto it = targets_.find(target.id);
    if (it == targets_.end()) return std::nullopt;
    return it->second.size;
}

bool NullRenderer2D::isRenderTargetTexture(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it != textures_.end() && it->second.renderTarget;
}

bool NullRenderer2D::passBegin(RenderTargetHandle target, int, int) {
    // A handle that tests false means the back buffer and needs no lookup.
    if (target && !targets_.count(target.id)) {
        Log::warning("Renderer: begin() on a render target that does not exist");
        return false;
    }
    currentTarget_ = target;
    // A scissor left over from the previous pass must not mark this pass's draws as clipped.
    clipped_ = false;
    return true;
}

void NullRenderer2D::passDraw(TextureHandle texture, std::span<const Vertex2D> vertices,
                              std::span<const std::uint16_t> indices) {
    // Three indices make a triangle, so 6 indices are recorded as 2 triangles. The vertices
    // themselves are not kept.
    drawCalls_.push_back(
        DrawCall{texture, currentTarget_, int(vertices.size()), int(indices.size() / 3), clipped_});
}

std::optional<Image> NullRenderer2D::readTarget(RenderTargetHandle) {
    Log::warning("Renderer: the headless renderer has no pixels to read");
    return std::nullopt;
}

} // namespace engine
