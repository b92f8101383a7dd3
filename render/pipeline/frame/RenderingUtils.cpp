/*
 * Builds one quad spanning -1 to 1 in x and y on the first request and returns that same mesh
 * until Reset drops it.
 */
#include "render/pipeline/frame/RenderingUtils.h"

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

namespace {
Zemble::Ref<Zemble::Mesh>& Slot() {
    static Zemble::Ref<Zemble::Mesh> mesh;
    return mesh;
}
} // namespace

Zemble::Mesh* RenderingUtils::fullscreenMesh() {
    Zemble::Ref<Zemble::Mesh>& mesh = Slot();
    if (!mesh) {
        Zemble::Mesh* m = Zemble::Object::Create<Zemble::Mesh>();
        m->SetName("Fullscreen Quad");
        m->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}});
        m->SetUVs(0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        // The triangles share the edge between vertices 1 and 2 and wind the same way, so culling
        // treats both alike.
        m->SetTriangles({0, 1, 2, 2, 1, 3});
        m->UploadMeshData(true);
        mesh = Zemble::Ref<Zemble::Mesh>(m);
    }
    return mesh.get();
}

void RenderingUtils::Reset() { Slot() = Zemble::Ref<Zemble::Mesh>(); }

} // namespace Vesk::Rendering::SRP
