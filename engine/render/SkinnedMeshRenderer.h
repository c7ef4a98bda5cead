#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Transform;

// Draws a skinned mesh asset (MeshAsset with a skin) deformed by its bones: child transforms of
// the character found by the skin's bone names below RootBone, posed by the Animator's bone tracks.
// The GPU blends each vertex by four bone matrices (bone world matrix times inverse bind); the CPU
// only works the matrices out for the frames that draw, so headless the bones cost nothing here.
//
// Not batched with static geometry: one draw per submesh, each with its material (the asset's, or
// Materials[i] when set). Culled by a bound around the bones that holds every pose: each bone's
// vertices lie within the bone's reach of it.
class SkinnedMeshRenderer final : public Component {
    MM_COMPONENT(SkinnedMeshRenderer, Component)

public:
    SkinnedMeshRenderer() = default;
    ~SkinnedMeshRenderer() override;

    std::string Mesh;               // mesh asset name (content/meshes/<Mesh>.mesh.json)
    Handle<GameObject> RootBone;    // where bones are looked up by name; unset: this object
    std::vector<std::string> Materials; // per submesh, replacing the asset's material; "" keeps it
    ::engine::Color Tint = ::engine::Color::white;
    bool Visible = true;

    // The asset when it loaded and is skinned, and every one of its bones was found; else null
    // (logged once) and nothing is drawn.
    std::shared_ptr<const MeshAsset> asset() const;
    // The drawn material of each submesh (never null once asset() is).
    std::shared_ptr<Material> submeshMaterial(std::size_t submesh) const;
    // Bone world matrix times inverse bind, per bone of the skin; `out` holds at least the bone count.
    void boneMatrices(std::span<Mat4> out) const;
    std::size_t boneCount() const { return bones_.size(); }
    // World bounds holding the mesh in any pose (empty without an asset).
    Aabb bounds() const;

    static const std::vector<SkinnedMeshRenderer*>& enabledRenderers() { return list().items(); }

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    static ComponentList<SkinnedMeshRenderer>& list();
    void resolve() const;

    std::size_t slot_ = ComponentList<SkinnedMeshRenderer>::kNone;
    mutable std::string resolvedMesh_;
    mutable GameObject* resolvedRoot_ = nullptr;
    mutable bool resolved_ = false;
    mutable std::shared_ptr<const MeshAsset> asset_;
    mutable std::vector<Handle<Transform>> bones_;
    mutable std::vector<std::shared_ptr<Material>> materials_;
    mutable std::vector<std::string> materialNames_;
};

} // namespace engine
