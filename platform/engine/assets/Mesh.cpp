#include "platform/engine/assets/Mesh.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

bool Mesh::CheckWritable() const {
    if (readable_) return true;
    Debug::LogError("Not allowed to change mesh '" + name() + "': its data was uploaded and marked no longer readable");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (!CheckWritable()) return;
    vertices_ = std::move(vertices);
}

void Mesh::Clear() {
    if (!CheckWritable()) return;
    vertices_.clear();
    triangles_.clear();
    for (auto& uv : uvs_) uv.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    boneWeights_.clear();
    subMeshes_.assign(1, SubMeshDescriptor{});
}

void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh) {
    if (!CheckWritable()) return;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
        return;
    }
    size_t group = topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Quads ? 4 : topology == MeshTopology::Lines ? 2 : 1;
    if (indices.size() % group != 0) {
        if (topology == MeshTopology::Triangles)
            Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        else
            Debug::LogError("Failed setting indices. The number of supplied indices does not match the topology.");
        return;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return;
        }
        // A 16-bit buffer can not hold it; wrapping would draw the wrong vertices.
        if (indexFormat_ == IndexFormat::UInt16 && index > 65535) {
            Debug::LogError("Failed setting triangles. Index " + std::to_string(index) +
                            " does not fit 16-bit indices; use the 32-bit index format.");
            return;
        }
    }
    SubMeshDescriptor& sub = subMeshes_[size_t(submesh)];
    int delta = int(indices.size()) - sub.indexCount;
    triangles_.erase(triangles_.begin() + sub.indexStart, triangles_.begin() + sub.indexStart + sub.indexCount);
    triangles_.insert(triangles_.begin() + sub.indexStart, indices.begin(), indices.end());
    sub.indexCount = int(indices.size());
    sub.topology = topology;
    if (!indices.empty()) {
        Vector3 min = vertices_[size_t(indices[0])], max = min;
        for (int i : indices) {
            min = Vector3::Min(min, vertices_[size_t(i)]);
            max = Vector3::Max(max, vertices_[size_t(i)]);
        }
        sub.bounds.SetMinMax(min, max);
    } else {
        sub.bounds = Bounds();
    }
    for (size_t i = size_t(submesh) + 1; i < subMeshes_.size(); ++i) subMeshes_[i].indexStart += delta;
}

std::vector<int> Mesh::GetIndices(int submesh) const {
    SubMeshDescriptor sub = GetSubMesh(submesh);
    return std::vector<int>(triangles_.begin() + sub.indexStart, triangles_.begin() + sub.indexStart + sub.indexCount);
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        for (int index : triangles_) {
            if (index > 65535) {
                Debug::LogError("Mesh '" + name() + "' uses index " + std::to_string(index) + ", which does not fit 16-bit indices");
                return;
            }
        }
    }
    indexFormat_ = format;
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) throw ArgumentException("Sub-mesh " + std::to_string(index) + " is out of range");
    return subMeshes_[size_t(index)];
}

std::vector<Color32> Mesh::colors32() const { return std::vector<Color32>(colors_.begin(), colors_.end()); }

void Mesh::SetColors(std::span<const Color32> colors) { colors_.assign(colors.begin(), colors.end()); }

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    ++uploads_;
    if (markNoLongerReadable) readable_ = false;
}

const std::vector<Vector2>& Mesh::uv(int channel) const {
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
    if (!CheckWritable()) return;
    // Dropped sub-meshes take their indices with them; new ones start empty at the end.
    if (count < subMeshCount()) {
        int keep = count == 0 ? 0 : subMeshes_[size_t(count - 1)].indexStart + subMeshes_[size_t(count - 1)].indexCount;
        triangles_.resize(size_t(keep));
        subMeshes_.resize(size_t(count));
    }
    while (subMeshCount() < count) {
        SubMeshDescriptor sub;
        sub.indexStart = int(triangles_.size());
        subMeshes_.push_back(sub);
    }
}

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
    copy->subMeshes_ = subMeshes_;
    copy->indexFormat_ = indexFormat_;
    return copy;
}

} // namespace Zemble
