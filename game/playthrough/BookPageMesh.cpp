/*
 * Builds a four-corner quad once, in awake, and hands it to the renderer on the same object.
 * Changing Uv or FacesDown later has no effect, because the mesh is not rebuilt.
 */
#include "game/playthrough/BookPageMesh.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

MM_REGISTER_TYPE(BookPageMesh)
void BookPageMesh::reflect(engine::TypeBuilder<BookPageMesh>& t) {
    t.field("Uv", &BookPageMesh::Uv).field("FacesDown", &BookPageMesh::FacesDown);
}

void BookPageMesh::awake() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::warning("BookPageMesh on '" + gameObject().path() + "': no MeshRenderer to give the page to");
        return;
    }
    auto mesh = std::make_shared<engine::Mesh>("book page");
    const float y = FacesDown ? -1.0f : 1.0f;
    mesh->positions = {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}};
    mesh->normals.assign(4, engine::Vec3(0.0f, y, 0.0f));
    // Same corner order as positions: the second corner, at x -0.5 and z 0.5, takes Uv.x and Uv.w.
    mesh->uvs = {{Uv.x, Uv.y}, {Uv.x, Uv.w}, {Uv.z, Uv.w}, {Uv.z, Uv.y}};
    // Clockwise seen from the side it faces.
    if (FacesDown) mesh->indices = {0, 3, 1, 1, 3, 2};
    else mesh->indices = {0, 1, 3, 1, 2, 3};
    if (mesh->markChanged()) renderer->setMesh(mesh);
}

} // namespace game
