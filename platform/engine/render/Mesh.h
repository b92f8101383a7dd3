#pragma once
// Mesh: vertex data and triangle indices of a renderable shape, held in CPU memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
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

class Mesh : public Object {
public:
    static constexpr const char* kAssetType = "Mesh";
    std::string TypeName() const override { return kAssetType; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    const std::vector<int>& triangles() const { return triangles_; }
    // Indices must name existing vertices and come in threes; otherwise an error is logged
    // and the triangles stay as they were.
    void SetTriangles(std::vector<int> triangles);
    // Texture-coordinate sets 0 to 3 (uv .. uv4); other channels log an error.
    const std::vector<Vector2>& uv(int channel = 0) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents) { tangents_ = std::move(tangents); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }
    int subMeshCount() const { return subMeshCount_; }
    void SetSubMeshCount(int count);

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uvs_[4];
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    Bounds bounds_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    int subMeshCount_ = 1;
};

} // namespace Zemble
