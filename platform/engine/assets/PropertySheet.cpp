/*
 * Holds the range check, the reads with their defaults and the whole-sheet walks of a property
 * sheet. Reading an id that has no value does not fail but gives a neutral default, such as zero,
 * the identity matrix, an empty array or null; callers that must tell the two apart ask Has or one
 * of its typed forms. Has, empty, Clear, Ids and Describe each name all the tables by hand, so a
 * new kind of value must be added to each of them.
 */
#include "platform/engine/assets/PropertySheet.h"

#include <charconv>
#include <set>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {
template <class T>
const T* Find(const PropertyTable<T>& table, int id) {
    return table.Find(id);
}

std::string Number(float v) {
    // Shortest text that reads back as the same float.
    char text[32];
    // to_chars writes no terminating zero, so the text's end comes from result.ptr. The float
    // nearest 0.1 prints as "0.1", not "0.100000001".
    auto result = std::to_chars(text, text + sizeof(text), v);
    return std::string(text, result.ptr);
}
} // namespace

// Both checks come before the table is touched, so a throw leaves the earlier binding as it was. A
// null buffer is stored with whatever non-negative range it came with.
void PropertySheet::SetConstantBuffer(int id, ComputeBuffer* buffer, int offset, int size) {
    if (offset < 0 || size < 0) throw ArgumentException("Constant buffer offset and size must not be negative");
    // Widened before adding and multiplying, so large ints do not overflow; the sign check above
    // must come first, as a negative int would turn into a huge size_t. For 4 elements of 16
    // bytes, offset 48 with size 16 just fits (64), while size 20 throws.
    if (buffer && size_t(offset) + size_t(size) > size_t(buffer->count()) * size_t(buffer->stride()))
        throw ArgumentException("Constant buffer range is outside the buffer");
    constantBuffers_[id] = BufferRange{Ref<ComputeBuffer>(buffer), offset, size};
}

// SetFloat and SetInt do not clear each other's entry, so an id may be in both tables: the float
// wins here, the int in GetInt.
float PropertySheet::GetFloat(int id) const {
    if (auto* f = Find(floats_, id)) return *f;
    if (auto* i = Find(ints_, id)) return float(*i);
    return 0.0f;
}

int PropertySheet::GetInt(int id) const {
    if (auto* i = Find(ints_, id)) return *i;
    // The fraction is cut off toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = Find(floats_, id)) return int(*f);
    return 0;
}

Vector4 PropertySheet::GetVector(int id) const {
    auto* v = Find(vectors_, id);
    return v ? *v : Vector4();
}

Matrix4x4 PropertySheet::GetMatrix(int id) const {
    auto* m = Find(matrices_, id);
    return m ? *m : Matrix4x4::identity;
}

Texture* PropertySheet::GetTexture(int id) const {
    auto* t = Find(textures_, id);
    // Null both for an id never set and for one set to a null texture; HasTexture is true only for
    // the second.
    return t ? t->get() : nullptr;
}

Vector4 PropertySheet::GetTextureScaleOffset(int id) const {
    auto* st = Find(textureST_, id);
    return st ? *st : Vector4(1, 1, 0, 0);
}

const std::vector<float>& PropertySheet::GetFloatArray(int id) const {
    // Static, so the reference returned for a missing id stays valid after the call.
    static const std::vector<float> none;
    auto* a = Find(floatArrays_, id);
    return a ? *a : none;
}

const std::vector<Vector4>& PropertySheet::GetVectorArray(int id) const {
    static const std::vector<Vector4> none;
    auto* a = Find(vectorArrays_, id);
    return a ? *a : none;
}

const std::vector<Matrix4x4>& PropertySheet::GetMatrixArray(int id) const {
    static const std::vector<Matrix4x4> none;
    auto* a = Find(matrixArrays_, id);
    return a ? *a : none;
}

ComputeBuffer* PropertySheet::GetBuffer(int id) const {
    auto* b = Find(buffers_, id);
    return b ? b->get() : nullptr;
}

// Null means never set; a range that is found may still hold a null buffer. The pointer leads into
// the table, so use it before another constant buffer is added or the sheet is cleared.
const PropertySheet::BufferRange* PropertySheet::GetConstantBuffer(int id) const { return Find(constantBuffers_, id); }

// Tests for an entry, not for what it holds: an id set to a null texture or an empty array counts.
bool PropertySheet::Has(int id) const {
    return floats_.count(id) || ints_.count(id) || vectors_.count(id) || matrices_.count(id) || textures_.count(id) ||
           textureST_.count(id) || floatArrays_.count(id) || vectorArrays_.count(id) || matrixArrays_.count(id) ||
           buffers_.count(id) || constantBuffers_.count(id);
}

bool PropertySheet::empty() const {
    // Asked for every draw: no id list is built for it.
    return floats_.empty() && ints_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty() && textureST_.empty() &&
           floatArrays_.empty() && vectorArrays_.empty() && matrixArrays_.empty() && buffers_.empty() && constantBuffers_.empty();
}

void PropertySheet::Clear() {
    // The tables keep their storage: a block cleared and filled again every frame allocates once.
    floats_.clear(), ints_.clear(), vectors_.clear(), matrices_.clear(), textures_.clear(), textureST_.clear();
    // The values themselves are destroyed: handles are let go and stored arrays free their
    // elements. Only the tables' own lists stay allocated.
    floatArrays_.clear(), vectorArrays_.clear(), matrixArrays_.clear(), buffers_.clear(), constantBuffers_.clear();
}

std::vector<int> PropertySheet::Ids() const {
    // The set merges an id found in several tables, as with a texture and its scale/offset, and
    // puts the result in ascending order.
    std::set<int> ids;
    auto add = [&ids](const auto& map) {
        for (const auto& entry : map) ids.insert(entry.first);
    };
    add(floats_), add(ints_), add(vectors_), add(matrices_), add(textures_), add(textureST_);
    add(floatArrays_), add(vectorArrays_), add(matrixArrays_), add(buffers_), add(constantBuffers_);
    return {ids.begin(), ids.end()};
}

// Lines are grouped by kind and ascend by id only within a kind. A texture with a scale/offset
// gives two lines, one under its name and one under the name with "_ST".
std::vector<std::string> PropertySheet::Describe() const {
    std::vector<std::string> out;
    auto name = [](int id) { return Shader::PropertyName(id); };
    for (auto& [id, v] : floats_) out.push_back(name(id) + "=" + Number(v));
    for (auto& [id, v] : ints_) out.push_back(name(id) + "=" + std::to_string(v));
    for (auto& [id, v] : vectors_)
        out.push_back(name(id) + "=(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "," + Number(v.w) + ")");
    for (auto& [id, v] : matrices_) out.push_back(name(id) + "=matrix");
    for (auto& [id, v] : textures_) out.push_back(name(id) + "=" + (v ? v->name() : std::string("null")));
    for (auto& [id, v] : textureST_)
        out.push_back(name(id) + "_ST=(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "," + Number(v.w) + ")");
    for (auto& [id, v] : floatArrays_) out.push_back(name(id) + "=float[" + std::to_string(v.size()) + "]");
    for (auto& [id, v] : vectorArrays_) out.push_back(name(id) + "=vector[" + std::to_string(v.size()) + "]");
    for (auto& [id, v] : matrixArrays_) out.push_back(name(id) + "=matrix[" + std::to_string(v.size()) + "]");
    for (auto& [id, v] : buffers_) out.push_back(name(id) + "=buffer " + (v ? v->name() : std::string("null")));
    // Printed as offset+size: "48+16" is 16 bytes starting at byte 48.
    for (auto& [id, v] : constantBuffers_) out.push_back(name(id) + "=cbuffer " + std::to_string(v.offset) + "+" + std::to_string(v.size));
    return out;
}

} // namespace Zemble
