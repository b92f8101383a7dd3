#pragma once
// Mesh: vertex data and triangle indices of a renderable shape, held in CPU memory.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/assets/VertexAttributeDescriptor.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

// Skinning weights of one vertex: up to four bones.
struct BoneWeight {
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// The engine's numbers.
enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

// A sub-mesh: a range of the mesh's index buffer drawn with one topology.
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
    int baseVertex = 0;
    Bounds bounds;
};

class Mesh : public Object {
public:
    static constexpr const char* kAssetType = "Mesh";
    std::string TypeName() const override { return kAssetType; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return int(vertices_.size()); }
    // Empties every vertex channel and index list (one empty sub-mesh stays).
    void Clear();
    // A hint that the mesh is rewritten often (recorded only).
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Every sub-mesh's indices, one after the other.
    const std::vector<int>& triangles() const { return triangles_; }
    int indexCount() const { return int(triangles_.size()); }
    // Indices must name existing vertices, come in threes (twos for lines, fours for quads)
    // and fit the index format; otherwise an error is logged and the indices stay as they were.
    void SetTriangles(std::vector<int> triangles) { SetIndices(std::move(triangles), MeshTopology::Triangles, 0); }
    void SetTriangles(std::vector<int> triangles, int submesh) { SetIndices(std::move(triangles), MeshTopology::Triangles, submesh); }
    void SetIndices(std::vector<int> indices, MeshTopology topology, int submesh);
    std::vector<int> GetIndices(int submesh) const;
    // 16-bit meshes hold indices up to 65535; switching to 16 bits with a larger index in use
    // is refused with an error.
    IndexFormat indexFormat() const { return indexFormat_; }
    void SetIndexFormat(IndexFormat format);
    // Raises ArgumentException for an index out of range.
    SubMeshDescriptor GetSubMesh(int index) const;
    MeshTopology GetTopology(int submesh) const { return GetSubMesh(submesh).topology; }
    // Texture-coordinate sets 0 to 3 (uv .. uv4); other channels log an error.
    const std::vector<Vector2>& uv(int channel = 0) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents) { tangents_ = std::move(tangents); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    // Colours as bytes (stored as floats, so a byte round trip is exact).
    std::vector<Color32> colors32() const;
    void SetColors(std::span<const Color32> colors);
    // The layout of the GPU copy, in stream order. Unset, every channel in use is stored as
    // 32-bit floats. Setting it sizes the vertex channels it names to vertexCount; each
    // attribute at most once, 1 to 4 components, streams 0 to 3, and every attribute a whole
    // number of 4-byte words, otherwise ArgumentException and the layout stays as it was.
    void SetVertexBufferParams(int vertexCount, std::vector<VertexAttributeDescriptor> attributes);
    const std::vector<VertexAttributeDescriptor>& GetVertexAttributes() const { return attributes_; }
    // The format of a channel in the layout (32-bit floats when unset or not in it).
    VertexAttributeFormat GetVertexAttributeFormat(VertexAttribute attribute) const;
    // Bytes per vertex of a stream.
    int GetVertexBufferStride(int stream) const;
    // Hands the data to the GPU, which holds each channel in its layout's format: the channels
    // are rounded to it (half floats, normalised bytes ...), so shaders read what the format
    // keeps. With markNoLongerReadable the mesh refuses further changes.
    void UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return readable_; }
    int uploadCount() const { return uploads_; }
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }
    int subMeshCount() const { return int(subMeshes_.size()); }
    void SetSubMeshCount(int count);

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    bool CheckWritable() const;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uvs_[4];
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    Bounds bounds_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<SubMeshDescriptor> subMeshes_{SubMeshDescriptor{}};
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    std::vector<VertexAttributeDescriptor> attributes_;
    bool readable_ = true;
    bool dynamic_ = false;
    int uploads_ = 0;
};

} // namespace Zemble
