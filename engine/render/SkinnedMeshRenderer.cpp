/*
 * Ties a skinned mesh asset to the live transforms that pose it. One lazy step, resolve(), loads
 * the asset, finds its bones and picks its materials, and keeps the outcome until an input changes
 * or a bone is destroyed. asset(), submeshMaterial() and bounds() run that step themselves, while
 * boneMatrices() and boneCount() only read its last outcome, so call asset() before them. Enabled
 * renderers stand in a static list.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"

#include <deque>

namespace engine {

MM_REGISTER_TYPE(SkinnedMeshRenderer)

void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("Mesh", &SkinnedMeshRenderer::Mesh)
        .field("RootBone", &SkinnedMeshRenderer::RootBone)
        .field("Materials", &SkinnedMeshRenderer::Materials)
        .field("Tint", &SkinnedMeshRenderer::Tint)
        .field("Visible", &SkinnedMeshRenderer::Visible);
}

ComponentList<SkinnedMeshRenderer>& SkinnedMeshRenderer::list() {
    static ComponentList<SkinnedMeshRenderer> renderers;
    return renderers;
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() { list().remove(slot_); }

void SkinnedMeshRenderer::onEnable() { list().add(this, slot_); }

void SkinnedMeshRenderer::onDisable() { list().remove(slot_); }

void SkinnedMeshRenderer::onValidate() {
    // With the scene load, so that a broken mesh file or a missing bone is reported there.
    resolve();
}

void SkinnedMeshRenderer::resolve() const {
    GameObject* root = RootBone ? RootBone.get() : const_cast<GameObject*>(&gameObject());
    // The inputs are compared by value with those of the last run, so code may change Mesh,
    // RootBone or Materials at any time and the next query picks it up.
    if (resolved_ && resolvedMesh_ == Mesh && resolvedRoot_ == root && materialNames_ == Materials) {
        // Bones destroyed since (a torn-down hierarchy) make the renderer look again once.
        bool alive = true;
        for (const auto& b : bones_) alive = alive && b;
        if (alive) return;
    }
    // Recorded before anything can fail, so a broken mesh is reported once and not again on every
    // query. After a failure bones_ is empty, which the check above counts as alive.
    resolved_ = true;
    resolvedMesh_ = Mesh;
    resolvedRoot_ = root;
    materialNames_ = Materials;
    // Cleared up front, so that each early return below leaves the renderer without an asset and
    // nothing of the former mesh remains.
    asset_.reset();
    bones_.clear();
    materials_.clear();
    const std::string where = "SkinnedMeshRenderer on " + gameObject().path() + ": ";
    std::string error;
    auto asset = MeshAsset::load(Mesh, &error);
    if (!asset) {
        Log::error(where + error);
        return;
    }
    if (!asset->skinned()) {
        Log::error(where + "mesh '" + Mesh + "' has no skin; draw it with a MeshRenderer");
        return;
    }
    // Bones by name, nearest first, so that a bone is found under the root whatever its depth.
    for (const auto& bone : asset->skin().bones) {
        Transform* found = nullptr;
        // A breadth-first search that starts with the root itself: if two transforms share a
        // bone's name, the one at the smaller depth wins.
        std::deque<Transform*> open{&root->transform()};
        while (!open.empty() && !found) {
            Transform* t = open.front();
            open.pop_front();
            if (t->gameObject().name() == bone.name) found = t;
            for (Transform* c : t->children()) open.push_back(c);
        }
        if (!found) {
            Log::error(where + "bone '" + bone.name + "' of mesh '" + Mesh + "' is not below " + root->path() +
                       "; not drawn");
            // Drops the bones found so far, so bones_ holds either the whole skin or nothing.
            bones_.clear();
            return;
        }
        // Added in skin order, so bones_[i] belongs to skin bone i; the matrices and the bounds
        // index both lists together.
        bones_.emplace_back(found);
    }
    for (std::size_t i = 0; i < asset->submeshes().size(); ++i) {
        // With Materials {"", "gold"} and three submeshes, the first and third keep the asset's
        // material and the second takes "gold".
        const std::string& own = i < Materials.size() && !Materials[i].empty() ? Materials[i]
                                                                                : asset->submeshes()[i].material;
        if (!own.empty()) {
            std::string materialError;
            // A material that fails to load only warns; the mesh is still drawn with what the
            // library returns for that name.
            if (!MaterialLibrary::load(own, &materialError)) Log::warning(where + "Materials: " + materialError);
        }
        materials_.push_back(MaterialLibrary::get(own));
    }
    // Set last, so a non-null asset means that all bones were found and each submesh has its
    // material entry.
    asset_ = std::move(asset);
}

std::shared_ptr<const MeshAsset> SkinnedMeshRenderer::asset() const {
    resolve();
    return asset_;
}

std::shared_ptr<Material> SkinnedMeshRenderer::submeshMaterial(std::size_t submesh) const {
    resolve();
    return submesh < materials_.size() ? materials_[submesh] : MaterialLibrary::fallback();
}

void SkinnedMeshRenderer::boneMatrices(std::span<Mat4> out) const {
    // Uses what was resolved before and doesn't resolve again, so the matrices match the bone
    // count the caller has just read.
    if (!asset_) return;
    const auto& bones = asset_->skin().bones;
    for (std::size_t i = 0; i < bones_.size() && i < out.size(); ++i) {
        const Transform* t = bones_[i].get();
        // Inverse bind takes a vertex from the mesh's bind pose into the bone's space, then the
        // bone's world matrix places it in the current pose. A bone destroyed since the last
        // resolve gets the renderer's own matrix instead.
        out[i] = t ? t->localToWorldMatrix() * bones[i].inverseBind : transform().localToWorldMatrix();
    }
}

Aabb SkinnedMeshRenderer::bounds() const {
    Aabb box;
    if (!asset()) return box;
    const auto& reach = asset_->skin().reach;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Transform* t = bones_[i].get();
        // A bone without reach adds nothing to the box.
        if (!t || reach[i] <= 0.0f) continue;
        const Mat4& m = t->localToWorldMatrix();
        // The longest axis of the bone's world matrix bounds any scaling of its vertices.
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        // The box is centred on the bone's world position: a reach of 0.5 under a scale of 2
        // extends it by 1 each way.
        box.add(Aabb::fromCenterExtents(Vec3(m[3]), Vec3(reach[i] * scale)));
    }
    return box;
}

} // namespace engine
