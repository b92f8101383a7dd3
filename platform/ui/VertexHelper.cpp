/*
 * Collects a mesh as a vertex list and a list of indices into it, which the Add methods extend and
 * FillMesh copies into a Mesh. A mesh effect can flatten both with GetUIVertexStream, change the
 * stream, then call Clear and AddUIVertexTriangleStream. Without the Clear, the old triangles
 * would remain beside the new ones.
 */
#include "platform/ui/VertexHelper.h"

#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/assets/Mesh.h"

namespace Zemble {

VertexHelper::VertexHelper(const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& colors = mesh.colors();
    const auto& uv0 = mesh.uv(0);
    const auto& uv1 = mesh.uv(1);
    const auto& normals = mesh.normals();
    const auto& tangents = mesh.tangents();
    verts_.resize(positions.size());
    // The positions decide the count. Where another array is shorter, the vertex keeps its
    // UIVertex default, such as white or a normal of (0, 0, -1).
    for (std::size_t i = 0; i < positions.size(); ++i) {
        UIVertex& v = verts_[i];
        v.position = positions[i];
        if (i < colors.size()) v.color = Color32(colors[i]);
        if (i < uv0.size()) v.uv0 = Vector4(uv0[i].x, uv0[i].y, 0, 0);
        if (i < uv1.size()) v.uv1 = Vector4(uv1[i].x, uv1[i].y, 0, 0);
        if (i < normals.size()) v.normal = normals[i];
        if (i < tangents.size()) v.tangent = tangents[i];
    }
    indices_ = mesh.triangles();
}

void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
}

// An index out of range leaves the caller's vertex as it was, so it keeps whatever it held before.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i < 0 || i >= currentVertCount()) return;
    vertex = verts_[i];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i < 0 || i >= currentVertCount()) return;
    verts_[i] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector4& uv0, const Vector4& uv1,
                           const Vector3& normal, const Vector4& tangent) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.normal = normal;
    v.tangent = tangent;
    verts_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) { verts_.push_back(vertex); }

// Indices are stored unchecked, so a triangle may be added before its vertices.
void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
    indices_.push_back(idx0);
    indices_.push_back(idx1);
    indices_.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
    // Both triangles share the corners a and c. With 8 vertices already present the indices are 8,
    // 9, 10 and 10, 11, 8.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
    int start = currentVertCount();
    verts_.insert(verts_.end(), verts.begin(), verts.end());
    indices_.reserve(indices_.size() + indices.size());
    // Incoming indices count from the start of the given vertices, so they are shifted: with 4
    // vertices already here, 0 becomes 4.
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
    int start = currentVertCount();
    // An incomplete last triangle is dropped: of 8 vertices, 6 are added.
    std::size_t whole = verts.size() - verts.size() % 3;
    verts_.insert(verts_.end(), verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(whole));
    indices_.reserve(indices_.size() + whole);
    for (std::size_t i = 0; i < whole; ++i) indices_.push_back(start + static_cast<int>(i));
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    // Sized before the pointer below is taken, since resizing can move the storage.
    stream.resize(indices_.size());
    UIVertex* out = stream.data();
    const UIVertex* in = verts_.data();
    const int count = currentVertCount();
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        int index = indices_[i];
        // A bad index yields the default vertex instead of being skipped, so the stream keeps one
        // entry per index and the later triangles stay in groups of three.
        out[i] = index >= 0 && index < count ? in[index] : UIVertex::simpleVert;
    }
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    // The triangles go first, while the vertices they refer to are still there. Clearing
    // everything before the size check is what leaves the mesh empty when there are too many
    // vertices.
    mesh.SetTriangles({});
    mesh.SetVertices({});
    mesh.SetColors(std::vector<Color>{});
    mesh.SetUVs(0, {});
    mesh.SetUVs(1, {});
    mesh.SetNormals({});
    mesh.SetTangents({});
    if (currentVertCount() > kMaxVertices) {
        Debug::LogError("Mesh can not have more than 65000 vertices (" + std::to_string(currentVertCount()) +
                        " given); it is drawn empty.");
        return;
    }
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv0, uv1;
    std::vector<Vector4> tangents;
    positions.reserve(verts_.size());
    for (const UIVertex& v : verts_) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        colors.push_back(Color(v.color));
        // Only x and y of the first two uv sets reach the mesh; z, w, uv2 and uv3 are not written.
        uv0.emplace_back(v.uv0.x, v.uv0.y);
        uv1.emplace_back(v.uv1.x, v.uv1.y);
        tangents.push_back(v.tangent);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(0, std::move(uv0));
    mesh.SetUVs(1, std::move(uv1));
    mesh.SetTangents(std::move(tangents));
    // Set after the vertices that the indices refer to. The helper's own lists are unchanged, so
    // it can fill another mesh.
    mesh.SetTriangles(indices_);
    mesh.RecalculateBounds();
}

} // namespace Zemble
