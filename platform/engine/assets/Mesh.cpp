/*
 * Keeps a shape's vertex channels and one shared index buffer in CPU memory, and checks index
 * edits against both. Sub-meshes are back-to-back ranges of triangles_, so SetIndices and
 * SetSubMeshCount change those ranges together with the buffer. Vertices go in before indices,
 * because SetIndices tests each index against vertices_ and the current index format.
 * SetVertexBufferParams records a layout; UploadMeshData later rounds the channels to it in place
 * and can lock the mesh. Bad index data is logged and dropped, while a bad layout or sub-mesh
 * lookup throws ArgumentException.
 */
#include "platform/engine/assets/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/assets/TexelFormat.h"

namespace Zemble {

// UploadMeshData(true) clears readable_ and no method of the class sets it again, so the refusal
// lasts for the life of the object. Callers test this before touching data, so a refused edit
// changes nothing.
bool Mesh::CheckWritable() const {
    if (readable_) return true;
    Debug::LogError("Not allowed to change mesh '" + name() + "': its data was uploaded and marked no longer readable");
    return false;
}

// Replaces the positions only; bounds_ stays as it was until RecalculateBounds or SetBounds is
// called.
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
    // One default sub-mesh remains, with 0 indices from position 0, so submesh 0 is still a valid
    // target for SetIndices.
    subMeshes_.assign(1, SubMeshDescriptor{});
}

// All checks run before the first change, so a refused call leaves triangles_ and the sub-mesh as
// they were.
void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh) {
    if (!CheckWritable()) return;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
        return;
    }
    // Line strips and points fall through to 1, so any count passes for them. Seven indices fail
    // as triangles, since 7 % 3 is 1.
    size_t group = topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Quads ? 4 : topology == MeshTopology::Lines ? 2 : 1;
    if (indices.size() % group != 0) {
        if (topology == MeshTopology::Triangles)
            Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        else
            Debug::LogError("Failed setting indices. The number of supplied indices does not match the topology.");
        return;
    }
    for (int index : indices) {
        // With 4 vertices, 0 to 3 pass and 4 is refused. A mesh without vertices therefore accepts
        // only an empty list.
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
    // Must be taken before indexCount is overwritten below. Replacing 6 indices with 9 gives 3, so
    // a following sub-mesh that began at 6 then begins at 9; a shorter list gives a negative
    // shift.
    int delta = int(indices.size()) - sub.indexCount;
    triangles_.erase(triangles_.begin() + sub.indexStart, triangles_.begin() + sub.indexStart + sub.indexCount);
    triangles_.insert(triangles_.begin() + sub.indexStart, indices.begin(), indices.end());
    sub.indexCount = int(indices.size());
    sub.topology = topology;
    if (!indices.empty()) {
        // Seeded from a referenced vertex rather than zero, so the box covers just the vertices
        // this sub-mesh uses.
        Vector3 min = vertices_[size_t(indices[0])], max = min;
        for (int i : indices) {
            min = Vector3::Min(min, vertices_[size_t(i)]);
            max = Vector3::Max(max, vertices_[size_t(i)]);
        }
        sub.bounds.SetMinMax(min, max);
    } else {
        sub.bounds = Bounds();
    }
    // Keeps the ranges contiguous; without the shift, GetIndices would cut later sub-meshes at the
    // wrong place.
    for (size_t i = size_t(submesh) + 1; i < subMeshes_.size(); ++i) subMeshes_[i].indexStart += delta;
}

// GetSubMesh throws for a bad number before any iterator is formed. The result is a copy, so
// editing it does not alter the mesh.
std::vector<int> Mesh::GetIndices(int submesh) const {
    SubMeshDescriptor sub = GetSubMesh(submesh);
    return std::vector<int>(triangles_.begin() + sub.indexStart, triangles_.begin() + sub.indexStart + sub.indexCount);
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        // Narrowing has to scan the stored indices, since SetIndices checked them against the
        // format in force at the time. 65535 still fits; 65536 is refused and the old format
        // stays. Widening needs no scan.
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

// The whole layout is validated before anything is resized, so an exception leaves the channels
// unchanged too. Resizing keeps the leading entries and cuts or pads the rest; channels the layout
// does not name keep their length.
void Mesh::SetVertexBufferParams(int vertexCount, std::vector<VertexAttributeDescriptor> attributes) {
    if (!CheckWritable()) return;
    if (vertexCount < 0) throw ArgumentException("SetVertexBufferParams: the vertex count is negative");
    for (size_t i = 0; i < attributes.size(); ++i) {
        const VertexAttributeDescriptor& a = attributes[i];
        const std::string which = "SetVertexBufferParams: attribute " + std::to_string(int(a.attribute));
        if (a.dimension < 1 || a.dimension > 4) throw ArgumentException(which + " has " + std::to_string(a.dimension) + " components (1 to 4)");
        if (a.stream < 0 || a.stream > 3) throw ArgumentException(which + " is in stream " + std::to_string(a.stream) + " (0 to 3)");
        if (a.size() % 4 != 0) throw ArgumentException(which + " takes " + std::to_string(a.size()) + " bytes, not a multiple of 4");
        for (size_t j = 0; j < i; ++j)
            if (attributes[j].attribute == a.attribute) throw ArgumentException(which + " is given twice");
    }
    const size_t n = size_t(vertexCount);
    for (const VertexAttributeDescriptor& a : attributes) {
        switch (a.attribute) {
        case VertexAttribute::Position: vertices_.resize(n); break;
        case VertexAttribute::Normal: normals_.resize(n); break;
        case VertexAttribute::Tangent: tangents_.resize(n); break;
        // Added entries are transparent black; colours already present keep their values.
        case VertexAttribute::Color: colors_.resize(n, Color(0, 0, 0, 0)); break;
        case VertexAttribute::TexCoord0:
        case VertexAttribute::TexCoord1:
        case VertexAttribute::TexCoord2:
        // The offset from TexCoord0 is the uvs_ slot, so TexCoord2 sizes uvs_[2]. This relies on
        // the four enumerators being consecutive.
        case VertexAttribute::TexCoord3: uvs_[int(a.attribute) - int(VertexAttribute::TexCoord0)].resize(n); break;
        default: break;
        }
    }
    attributes_ = std::move(attributes);
}

VertexAttributeFormat Mesh::GetVertexAttributeFormat(VertexAttribute attribute) const {
    for (const VertexAttributeDescriptor& a : attributes_)
        if (a.attribute == attribute) return a.format;
    return VertexAttributeFormat::Float32;
}

int Mesh::GetVertexBufferStride(int stream) const {
    // With no layout, everything counts as stream 0 and only filled channels add to the stride.
    // Positions, normals and one uv set give 12 + 12 + 8 = 32 bytes.
    if (attributes_.empty()) {
        if (stream != 0) return 0;
        int stride = vertices_.empty() ? 0 : 12;
        if (!normals_.empty()) stride += 12;
        if (!tangents_.empty()) stride += 16;
        if (!colors_.empty()) stride += 16;
        for (const auto& uv : uvs_) stride += uv.empty() ? 0 : 8;
        return stride;
    }
    int stride = 0;
    for (const VertexAttributeDescriptor& a : attributes_)
        if (a.stream == stream) stride += a.size();
    return stride;
}

namespace {
// A value as a component of the format holds it.
float Stored(float v, VertexAttributeFormat format) {
    // Clamps, scales to integer steps, rounds and scales back. For UNorm8, 0.5 becomes 127.5,
    // rounds to 128 and returns as about 0.502.
    auto norm = [](float x, float lo, float scale) { return std::round(std::clamp(x, lo, 1.0f) * scale) / scale; };
    // Integer formats are not normalised: 2.6 is kept as 3, and 300 in UInt8 becomes 255.
    auto whole = [](float x, float lo, float hi) { return std::clamp(std::round(x), lo, hi); };
    switch (format) {
    case VertexAttributeFormat::Float16: return TexelFormat::HalfToFloat(TexelFormat::FloatToHalf(v));
    case VertexAttributeFormat::UNorm8: return norm(v, 0.0f, 255.0f);
    case VertexAttributeFormat::SNorm8: return norm(v, -1.0f, 127.0f);
    case VertexAttributeFormat::UNorm16: return norm(v, 0.0f, 65535.0f);
    case VertexAttributeFormat::SNorm16: return norm(v, -1.0f, 32767.0f);
    case VertexAttributeFormat::UInt8: return whole(v, 0.0f, 255.0f);
    case VertexAttributeFormat::SInt8: return whole(v, -128.0f, 127.0f);
    case VertexAttributeFormat::UInt16: return whole(v, 0.0f, 65535.0f);
    case VertexAttributeFormat::SInt16: return whole(v, -32768.0f, 32767.0f);
    default: return v;
    }
}
} // namespace

// Overwrites the CPU arrays with the rounded values, so later reads see them too and the extra
// precision is gone. Without a layout no channel changes; only the upload count and, if asked, the
// readable flag do.
void Mesh::UploadMeshData(bool markNoLongerReadable) {
    for (const VertexAttributeDescriptor& a : attributes_) {
        if (a.format == VertexAttributeFormat::Float32) continue;
        auto round = [&](float& v) { v = Stored(v, a.format); };
        switch (a.attribute) {
        case VertexAttribute::Position: for (Vector3& p : vertices_) round(p.x), round(p.y), round(p.z); break;
        case VertexAttribute::Normal: for (Vector3& p : normals_) round(p.x), round(p.y), round(p.z); break;
        case VertexAttribute::Tangent: for (Vector4& p : tangents_) round(p.x), round(p.y), round(p.z), round(p.w); break;
        case VertexAttribute::Color: for (Color& c : colors_) round(c.r), round(c.g), round(c.b), round(c.a); break;
        case VertexAttribute::TexCoord0:
        case VertexAttribute::TexCoord1:
        case VertexAttribute::TexCoord2:
        case VertexAttribute::TexCoord3:
            for (Vector2& uv : uvs_[int(a.attribute) - int(VertexAttribute::TexCoord0)]) round(uv.x), round(uv.y);
            break;
        default: break;
        }
    }
    ++uploads_;
    if (markNoLongerReadable) readable_ = false;
}

const std::vector<Vector2>& Mesh::uv(int channel) const {
    // Static, so the reference returned for a bad channel stays valid after the call.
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
    // Starting from the first vertex keeps the origin out: x values 2 and 5 give a box from 2 to
    // 5, not 0 to 5.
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
        // Ranges lie in order without gaps, so the end of the last kept sub-mesh is the new buffer
        // length. With counts 6, 3 and 3, shrinking to 2 keeps 6 + 3 = 9 indices. Zero is handled
        // apart, as there is no last sub-mesh to read.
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

// readable_, dynamic_ and uploads_ keep their defaults, so the copy of a locked mesh can be
// changed and counts its uploads from 0.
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
    copy->attributes_ = attributes_;
    return copy;
}

} // namespace Zemble
