/*
 * Writes footprints as flat quads into arrays of fixed size and hands them to the mesh after each
 * addition. Initialize sizes the arrays and finds or makes the mesh; AddFootprint calls it itself
 * while the arrays are empty. footprintIndex_ is the next slot to write, and slot s owns vertices
 * 4s to 4s + 3 and triangle indices 6s to 6s + 5.
 */
#include "actors/movement/FootprintMesh.h"

#include "actors/movement/Footprint.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/Renderer.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FootprintMesh)

namespace Takrel {

using Zemble::Vector3;

void FootprintMesh::Initialize(int maxCount, Zemble::Material* material) {
    // A ring needs a slot; a count of 0 or less would leave nothing to write into.
    maxFootprints_ = maxCount > 0 ? maxCount : 1;
    if (auto* renderer = gameObject()->GetComponent<Zemble::Renderer>()) renderer->SetSharedMaterial(material);
    const size_t corners = static_cast<size_t>(maxFootprints_) * 4;
    vertices_.assign(corners, Vector3::zero);
    normals_.assign(corners, Vector3::zero);
    uvs_.assign(corners, Zemble::Vector2());
    times_.assign(corners, Zemble::Vector2());
    // Zeroed indices give an unused slot two triangles of no area, which draw nothing.
    triangles_.assign(static_cast<size_t>(maxFootprints_) * 6, 0);
    if (footprintIndex_ >= maxFootprints_) footprintIndex_ = 0;
    if (!mesh_) {
        auto* filter = gameObject()->GetComponent<Zemble::MeshFilter>();
        Zemble::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
        if (!mesh) {
            mesh = Zemble::Object::Create<Zemble::Mesh>();
            if (filter) filter->sharedMesh = mesh;
        }
        mesh->SetName("Footprints Mesh");
        mesh_ = mesh;
    }
}

void FootprintMesh::AddFootprint(const Vector3& p, const Vector3& f, const Vector3& r, const Footprint& footprint) {
    if (vertices_.empty()) Initialize(maxFootprints_, footprint.material.get());
    const int s = footprintIndex_;
    const size_t v = static_cast<size_t>(s) * 4;
    // Half sizes, since p is the centre: a size of 0.15 by 0.5 puts the corners 0.075 to each side
    // and 0.25 ahead and behind, given unit directions.
    const Vector3 w = r * (footprint.size.x * 0.5f);
    const Vector3 l = f * (footprint.size.y * 0.5f);
    const Vector3 u = Vector3::up * footprint.groundOffset;
    vertices_[v] = p + u - w + l;
    vertices_[v + 1] = p + u + w + l;
    vertices_[v + 2] = p + u - w - l;
    vertices_[v + 3] = p + u + w - l;
    const Zemble::Vector2 corner[4] = {footprint.uv1, footprint.uv2, footprint.uv3, footprint.uv4};
    // Stores the end time, not the start: at 100 seconds a duration of 5 gives 105.
    const Zemble::Vector2 time(Zemble::Time::timeSinceLevelLoad() + footprint.duration, footprint.fadeout);
    for (size_t i = 0; i < 4; ++i) {
        normals_[v + i] = Vector3::up;
        uvs_[v + i] = corner[i];
        times_[v + i] = time;
    }
    const size_t t = static_cast<size_t>(s) * 6;
    const int b = s * 4;
    // Slot 2 has b = 8 and gives 8, 9, 10 and 10, 9, 11, two triangles sharing the edge 9 to 10.
    const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
    for (size_t i = 0; i < 6; ++i) triangles_[t + i] = quad[i];
    footprintIndex_ = s + 1 >= maxFootprints_ ? 0 : s + 1;

    if (Zemble::Mesh* mesh = mesh_.get()) {
        mesh->SetVertices(vertices_);
        mesh->SetNormals(normals_);
        mesh->SetUVs(0, uvs_);
        mesh->SetUVs(1, times_);
        mesh->SetTriangles(triangles_);
        mesh->RecalculateBounds();
    }
}

} // namespace Takrel
