/*
 * Checks and stores the arrays of a mesh. The setters here take their vectors by value and move
 * them in, and input that fails a check is logged and leaves the stored data unchanged. Triangles
 * are checked against the vertices stored at that moment, so the vertices have to be set first.
 */
#include "platform/engine/render/Mesh.h"

#include "platform/engine/base/Debug.h"

namespace Zemble {

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return;
        }
    }
    triangles_ = std::move(triangles);
}

const std::vector<Vector2>& Mesh::uv(int channel) const {
    // A function-local static gives the error path a vector whose reference stays valid after the
    // return.
    static const std::vector<Vector2> none;
    if (channel < 0 || channel > 3) {
        Debug::LogError("Mesh uv channel " + std::to_string(channel) + " is out of range 0..3");
        return none;
    }
    return uvs_[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel > 3) {
        Debug::LogError("Mesh uv channel " + std::to_string(channel) + " is out of range 0..3");
        return;
    }
    uvs_[channel] = std::move(uvs);
}

void Mesh::RecalculateBounds() {
    // Without vertices there is no first one to start from, so the bounds go back to a default
    // Bounds.
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 min = vertices_.front(), max = vertices_.front();
    for (const Vector3& v : vertices_) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) {
        Debug::LogError("Mesh sub-mesh count can not be negative");
        return;
    }
    subMeshCount_ = count;
}

// A new data member must be copied here by hand, or clones will keep its default.
std::unique_ptr<Object> Mesh::CloneObject() const {
    auto copy = std::make_unique<Mesh>();
    copy->vertices_ = vertices_;
    copy->triangles_ = triangles_;
    for (int i = 0; i < 4; ++i) copy->uvs_[i] = uvs_[i];
    copy->normals_ = normals_;
    copy->tangents_ = tangents_;
    copy->colors_ = colors_;
    copy->bounds_ = bounds_;
    copy->boneWeights_ = boneWeights_;
    copy->bindposes_ = bindposes_;
    copy->subMeshCount_ = subMeshCount_;
    return copy;
}

} // namespace Zemble
