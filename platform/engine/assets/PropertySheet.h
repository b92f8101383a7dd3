#pragma once
// Shader property values keyed by property id: what materials, property blocks and the
// globals hold. Each kind has its own table, as a texture and its scale/offset share an id.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class PropertySheet {
public:
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetInt(int id, int value) { ints_[id] = value; }
    void SetVector(int id, const Vector4& value) { vectors_[id] = value; }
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
    const std::map<int, Ref<Texture>>& textures() const { return textures_; }
    const std::map<int, Ref<ComputeBuffer>>& buffers() const { return buffers_; }
    // "name=value" for each value, for the frame log.
    std::vector<std::string> Describe() const;

private:
    std::map<int, float> floats_;
    std::map<int, int> ints_;
    std::map<int, Vector4> vectors_;
    std::map<int, Matrix4x4> matrices_;
    std::map<int, Ref<Texture>> textures_;
    std::map<int, Vector4> textureST_;
    std::map<int, std::vector<float>> floatArrays_;
    std::map<int, std::vector<Vector4>> vectorArrays_;
    std::map<int, std::vector<Matrix4x4>> matrixArrays_;
    std::map<int, Ref<ComputeBuffer>> buffers_;
    std::map<int, BufferRange> constantBuffers_;
};

} // namespace Zemble
