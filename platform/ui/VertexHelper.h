#pragma once
// VertexHelper: the vertex and index lists a graphic builds its mesh in, and the triangle
// stream (three vertices per triangle, quads as a, b, c, c, d, a) mesh effects work on.
#include <cstdint>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {

class Mesh;

class VertexHelper {
public:
    // A mesh with more vertices than this is not drawn: 16-bit indices cannot reach them.
    static constexpr int kMaxVertices = 65000;

    VertexHelper() = default;
    // Starts from a mesh's vertices, colours, uvs, normals, tangents and triangles.
    explicit VertexHelper(const Mesh& mesh);

    void Clear();
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    // Reads or overwrites vertex i (out-of-range indices are ignored).
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    void AddVert(const Vector3& position, const Color32& color, const Vector4& uv0, const Vector4& uv1 = Vector4(),
                 const Vector3& normal = UIVertex::simpleVert.normal, const Vector4& tangent = UIVertex::simpleVert.tangent);
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
        AddVert(position, color, Vector4(uv0.x, uv0.y, 0.0f, 0.0f));
    }
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int idx0, int idx1, int idx2);
    // Four vertices a, b, c, d and the triangles a-b-c and c-d-a.
    void AddUIVertexQuad(const UIVertex quad[4]);
    // Vertices with their own index list.
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
    // A triangle stream: every three vertices one triangle (vertices are not shared).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
    // The triangle stream: one vertex per index, in index order (replaces the list's contents).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // Writes into the mesh; over kMaxVertices the mesh is left empty and an error logged.
    void FillMesh(Mesh& mesh) const;

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

} // namespace Zemble
