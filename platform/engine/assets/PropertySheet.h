#pragma once
// Shader property values keyed by property id: what materials, property blocks and the
// globals hold. Each kind has its own table, as a texture and its scale/offset share an id.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

// One kind's values as a list sorted by id: a sheet holds a handful of each, set and read many
// times a frame, and one block of memory is quicker to search and to copy than a node per value.
// Iterates in ascending id order; a value's address holds until another id is added.
template <class T>
class PropertyTable {
public:
    using value_type = std::pair<int, T>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    T& operator[](int id) {
        // Writers set the same entries in the same order draw after draw: the entry after the
        // last one written is tried before a search.
        if (next_ < entries_.size() && entries_[next_].first == id) return entries_[next_++].second;
        auto it = LowerBound(id);
        if (it == entries_.end() || it->first != id) it = entries_.insert(it, value_type(id, T()));
        next_ = size_t(it - entries_.begin()) + 1;
        return it->second;
    }
    // Writes n values under ascending ids: when the entries from the first on already hold
    // those ids in a row (a block refilled with the same entries), they are written in place.
    void SetRun(const int* ids, const T* values, size_t n) {
        if (n == 0) return;
        size_t at = next_;
        if (at >= entries_.size() || entries_[at].first != ids[0]) at = size_t(LowerBound(ids[0]) - entries_.begin());
        if (at + n <= entries_.size()) {
            size_t k = 0;
            while (k < n && entries_[at + k].first == ids[k]) ++k;
            if (k == n) {
                for (k = 0; k < n; ++k) entries_[at + k].second = values[k];
                next_ = at + n;
                return;
            }
        }
        for (size_t k = 0; k < n; ++k) (*this)[ids[k]] = values[k];
    }
    const T* Find(int id) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const value_type& e, int key) { return e.first < key; });
        return it != entries_.end() && it->first == id ? &it->second : nullptr;
    }
    size_t count(int id) const { return Find(id) ? 1 : 0; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Keeps the storage for the next values.
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    typename std::vector<value_type>::iterator LowerBound(int id) {
        return std::lower_bound(entries_.begin(), entries_.end(), id, [](const value_type& e, int key) { return e.first < key; });
    }
    std::vector<value_type> entries_;
    size_t next_ = 0;  // after the entry last written
};

class PropertySheet {
public:
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetInt(int id, int value) { ints_[id] = value; }
    void SetVector(int id, const Vector4& value) { vectors_[id] = value; }
    // Values under ascending ids, as one write (see PropertyTable::SetRun).
    void SetVectors(const int* ids, const Vector4* values, size_t n) { vectors_.SetRun(ids, values, n); }
    void SetMatrix(int id, const Matrix4x4& value) { matrices_[id] = value; }
    void SetTexture(int id, Texture* texture) { textures_[id] = Ref<Texture>(texture); }
    // Scale in xy, offset in zw.
    void SetTextureScaleOffset(int id, const Vector4& st) { textureST_[id] = st; }
    void SetFloatArray(int id, std::vector<float> values) { floatArrays_[id] = std::move(values); }
    void SetVectorArray(int id, std::vector<Vector4> values) { vectorArrays_[id] = std::move(values); }
    void SetMatrixArray(int id, std::vector<Matrix4x4> values) { matrixArrays_[id] = std::move(values); }
    void SetBuffer(int id, ComputeBuffer* buffer) { buffers_[id] = Ref<ComputeBuffer>(buffer); }
    // A constant buffer bound from `offset` for `size` bytes.
    struct BufferRange {
        Ref<ComputeBuffer> buffer;
        int offset = 0;
        int size = 0;
    };
    void SetConstantBuffer(int id, ComputeBuffer* buffer, int offset, int size);

    // Ints read back floats and floats ints, as the engine stores both as floats.
    bool HasFloat(int id) const { return floats_.count(id) || ints_.count(id); }
    float GetFloat(int id) const;
    int GetInt(int id) const;
    bool HasVector(int id) const { return vectors_.count(id) > 0; }
    Vector4 GetVector(int id) const;
    bool HasMatrix(int id) const { return matrices_.count(id) > 0; }
    Matrix4x4 GetMatrix(int id) const;
    bool HasTexture(int id) const { return textures_.count(id) > 0; }
    Texture* GetTexture(int id) const;
    // (1, 1, 0, 0) unless set.
    Vector4 GetTextureScaleOffset(int id) const;
    const std::vector<float>& GetFloatArray(int id) const;
    const std::vector<Vector4>& GetVectorArray(int id) const;
    const std::vector<Matrix4x4>& GetMatrixArray(int id) const;
    ComputeBuffer* GetBuffer(int id) const;
    const BufferRange* GetConstantBuffer(int id) const;
    bool Has(int id) const;

    bool empty() const;
    void Clear();
    // Every id with a value of any kind, ascending.
    std::vector<int> Ids() const;
    const PropertyTable<Ref<Texture>>& textures() const { return textures_; }
    const PropertyTable<Ref<ComputeBuffer>>& buffers() const { return buffers_; }
    // "name=value" for each value, for the frame log.
    std::vector<std::string> Describe() const;

private:
    PropertyTable<float> floats_;
    PropertyTable<int> ints_;
    PropertyTable<Vector4> vectors_;
    PropertyTable<Matrix4x4> matrices_;
    PropertyTable<Ref<Texture>> textures_;
    PropertyTable<Vector4> textureST_;
    PropertyTable<std::vector<float>> floatArrays_;
    PropertyTable<std::vector<Vector4>> vectorArrays_;
    PropertyTable<std::vector<Matrix4x4>> matrixArrays_;
    PropertyTable<Ref<ComputeBuffer>> buffers_;
    PropertyTable<BufferRange> constantBuffers_;
};

} // namespace Zemble
