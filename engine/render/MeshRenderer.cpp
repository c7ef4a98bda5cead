#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Scene files name the skinned renderer beside this one, and nothing else may call it in a binary
// that draws nothing (tests, benchmarks): keep its registration linked wherever this one is.
[[maybe_unused]] const auto* const kSkinnedRendererType = &SkinnedMeshRenderer::staticType();

} // namespace

MM_REGISTER_TYPE(MeshRenderer)

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("Mesh", &MeshRenderer::Mesh)
        .field("Steps", &MeshRenderer::Steps)
        .field("Material", &MeshRenderer::Material)
        .field("Tint", &MeshRenderer::Tint)
        .field("TextureScale", &MeshRenderer::TextureScale)
        .field("WorldUV", &MeshRenderer::WorldUV)
        .field("ObjectUV", &MeshRenderer::ObjectUV)
        .field("Visible", &MeshRenderer::Visible)
        .field("LightmapIndex", &MeshRenderer::LightmapIndex)
        .field("LightmapScaleOffset", &MeshRenderer::LightmapScaleOffset);
}

ComponentList<MeshRenderer>& MeshRenderer::list() {
    static ComponentList<MeshRenderer> renderers;
    return renderers;
}

MeshRenderer::~MeshRenderer() {
    list().remove(slot_);
}

void MeshRenderer::onEnable() {
    list().add(this, slot_);
}

void MeshRenderer::onDisable() {
    list().remove(slot_);
}

void MeshRenderer::onValidate() {
    linkRenderComponents(); // a scene with renderers may name the components that work on them
    const std::string where = "MeshRenderer on " + gameObject().path() + ": ";
    if (!Material.empty()) {
        std::string error;
        if (!MaterialLibrary::load(Material, &error)) Log::warning(where + "Material: " + error);
    }
    // Resolve now so that the first frame does not pay for it and nothing logs twice.
    resolveMesh();
    resolveMaterial();
}

void MeshRenderer::resolveMesh() const {
    if (primitive_ && primitiveName_ == Mesh && primitiveSteps_ == Steps) return;
    primitiveName_ = Mesh;
    primitiveSteps_ = Steps;
    primitive_ = MeshPrimitives::shared(Mesh, Steps);
    if (primitive_) return;
    // Not a primitive: a generated mesh file (content/meshes), whose whole geometry is drawn.
    std::string error;
    if (MeshAsset::validName(Mesh))
        if (auto asset = MeshAsset::load(Mesh, &error)) {
            primitive_ = asset->mesh();
            return;
        }
    Log::warning("MeshRenderer on " + gameObject().path() + ": Mesh '" + Mesh +
                 "' is neither a primitive (box, plane, quad, cylinder, sphere, capsule, wedge, stairs, cone) nor a "
                 "mesh file" + (error.empty() ? std::string() : " (" + error + ")") + "; drawing a box");
    primitive_ = MeshPrimitives::shared("box");
}

std::shared_ptr<const ::engine::Mesh> MeshRenderer::mesh() const {
    if (custom_ && customSetWithName_ == Mesh) return custom_;
    resolveMesh();
    return primitive_;
}

void MeshRenderer::setMesh(std::shared_ptr<const ::engine::Mesh> mesh) {
    custom_ = std::move(mesh);
    customSetWithName_ = Mesh;
}

void MeshRenderer::resolveMaterial() const {
    if (sharedByCode_) return;
    if (shared_ && sharedName_ == Material) return;
    if (shared_) instance_.reset(); // a new material name replaces the old one's copy
    sharedName_ = Material;
    // Designer data that failed in onValidate has been logged there; get() logs the rest once.
    shared_ = MaterialLibrary::get(Material);
}

std::shared_ptr<::engine::Material> MeshRenderer::sharedMaterial() const {
    resolveMaterial();
    return shared_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<::engine::Material> material) {
    sharedByCode_ = material != nullptr;
    shared_ = std::move(material);
    sharedName_ = Material;
    instance_.reset();
}

std::shared_ptr<::engine::Material> MeshRenderer::material() {
    if (!instance_) instance_ = std::make_shared<::engine::Material>(*sharedMaterial());
    return instance_;
}

std::shared_ptr<::engine::Material> MeshRenderer::drawnMaterial() const {
    return instance_ ? instance_ : sharedMaterial();
}

Aabb MeshRenderer::bounds() const {
    const auto m = mesh();
    if (!m) return {};
    return m->bounds().transformed(transform().localToWorldMatrix());
}

} // namespace engine
