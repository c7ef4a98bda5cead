#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

// Draws a mesh with a material at its object's transform. The designer names a procedural
// primitive (see MeshPrimitives) or a generated mesh file (MeshAsset: its vertex colours multiply
// the tint) and a shared material (see MaterialLibrary); code can hand in its own mesh or material
// instead.
//
// Renderers that stay put are merged with their neighbours of the same material into a few
// large draws, so a house's hundreds of boards cost a handful of draw calls. Moving one takes it
// out of its batch until it has rested for a moment.
class MeshRenderer final : public Component {
    MM_COMPONENT(MeshRenderer, Component)

public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    std::string Mesh = "box";
    int Steps = 4;         // "stairs" only
    std::string Material;  // material name; "" draws the fallback grey
    ::engine::Color Tint = ::engine::Color::white; // multiplies the material's colour
    Vec2 TextureScale{1.0f, 1.0f}; // texture repeats per UV unit (per metre with WorldUV or ObjectUV)
    // UVs from the world position (per metre, projected along the face's main axis) instead of
    // the mesh's, so scaled boxes keep planks and wallpaper at their true size and neighbouring
    // pieces line up. Meant for things that do not move: a moving object's texture would slide.
    bool WorldUV = false;
    // UVs from the position in the object's own scaled space (per metre, along the face's main
    // axis): a scaled box's wood grain and wallpaper keep their true size like WorldUV, but the
    // texture travels with the object, so doors and drawers may move. WorldUV wins if both are set.
    bool ObjectUV = false;
    bool Visible = true;
    // The baked lightmap this renderer samples (-1: none) and where its UVs fall in it: scale
    // (x, y) and offset (z, w). Kept for streamed parts; the scene renderer has no lightmap
    // textures to sample yet, so today they only travel with the renderer.
    int LightmapIndex = -1;
    Vec4 LightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    // The mesh drawn: the one given to setMesh(), else the named primitive (a box for an unknown
    // name, logged once). nullptr only while the object has never been set up.
    std::shared_ptr<const ::engine::Mesh> mesh() const;
    // Replaces the named primitive; nullptr goes back to it. The mesh may be edited afterwards
    // (Mesh::markChanged() tells the renderer).
    void setMesh(std::shared_ptr<const ::engine::Mesh> mesh);

    // The shared material (the named one, or the one given to setSharedMaterial()).
    std::shared_ptr<::engine::Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<::engine::Material> material);
    // This renderer's own copy of its material, made on first use: changes to it reach no other
    // renderer (and this renderer no longer batches with them).
    std::shared_ptr<::engine::Material> material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // What is drawn: the own copy if there is one, else the shared material.
    std::shared_ptr<::engine::Material> drawnMaterial() const;

    // World-space bounds of the mesh (empty without a mesh).
    Aabb bounds() const;

    // Every enabled renderer of every scene (the scene renderer filters by scene).
    static const std::vector<MeshRenderer*>& enabledRenderers() { return list().items(); }

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    static ComponentList<MeshRenderer>& list();
    void resolveMesh() const;
    void resolveMaterial() const;

    std::size_t slot_ = ComponentList<MeshRenderer>::kNone;
    std::shared_ptr<const ::engine::Mesh> custom_;
    std::string customSetWithName_; // the Mesh field when setMesh() was called
    mutable std::shared_ptr<const ::engine::Mesh> primitive_;
    mutable std::string primitiveName_;
    mutable int primitiveSteps_ = -1;
    mutable std::shared_ptr<::engine::Material> shared_;
    mutable std::string sharedName_;
    mutable bool sharedByCode_ = false;
    mutable std::shared_ptr<::engine::Material> instance_;
};

} // namespace engine
