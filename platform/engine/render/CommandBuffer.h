#pragma once
// A named list of GPU operations, recorded now and run later by the graphics device (through
// Graphics::ExecuteCommandBuffer or a render context). Recording checks what it can (null
// resources, negative ranges, counts) and raises ArgumentException; what depends on the
// resources' state at execution is checked there, logged and skipped.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/RenderCommand.h"

namespace Zemble {

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Assigned into the name's own storage: a pooled buffer renamed every frame keeps it.
    void SetName(std::string_view name) { name_.assign(name); }
    void Clear() {
        commands_.clear();
        bindings_.clear();
        details_.clear();
    }
    // Exchanges the recorded commands (and their storage) with another buffer's; names stay.
    void SwapCommands(CommandBuffer& other) {
        commands_.swap(other.commands_);
        bindings_.swap(other.bindings_);
        details_.swap(other.details_);
    }
    // Whether this buffer's storage holds what the other has recorded without growing.
    bool HasRoomFor(const CommandBuffer& other) const {
        return commands_.capacity() >= other.commands_.size() && bindings_.capacity() >= other.bindings_.size() &&
               details_.capacity() >= other.details_.size();
    }
    const std::vector<RenderCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    // What a recorded SetRenderTarget binds, and the rarer operations' fields (empty ones for a
    // command that has none).
    const RenderTargetBinding& binding(const RenderCommand& command) const;
    const RenderCommandDetail& detail(const RenderCommand& command) const;

    // Render targets: one colour target (its own depth), colour and depth, or several colour
    // targets; with load and store actions, mip, cube face and slice.
    void SetRenderTarget(const RenderTargetIdentifier& target,
                         RenderBufferLoadAction load = RenderBufferLoadAction::Load,
                         RenderBufferStoreAction store = RenderBufferStoreAction::Store);
    void SetRenderTarget(const RenderTargetIdentifier& target, int mipLevel, CubemapFace face = CubemapFace::Unknown, int depthSlice = 0);
    void SetRenderTarget(const RenderTargetIdentifier& color, RenderBufferLoadAction colorLoad, RenderBufferStoreAction colorStore,
                         const RenderTargetIdentifier& depth, RenderBufferLoadAction depthLoad, RenderBufferStoreAction depthStore);
    void SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth);
    void SetRenderTarget(std::span<const RenderTargetIdentifier> colors, const RenderTargetIdentifier& depth);
    void SetRenderTarget(const RenderTargetBinding& binding);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);

    // Temporaries named by property id, held by the device until released.
    void GetTemporaryRT(PropertyId nameId, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(PropertyId nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void ReleaseTemporaryRT(PropertyId nameId);

    // Draws source into destination with the material's pass (-1: every pass; no material:
    // a plain copy pass).
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, Material* material = nullptr, int pass = -1);
    // Whole textures; one slice (element) of each; one mip of one slice; or a region.
    void CopyTexture(const RenderTargetIdentifier& src, const RenderTargetIdentifier& dst);
    void CopyTexture(const RenderTargetIdentifier& src, int srcElement, const RenderTargetIdentifier& dst, int dstElement);
    void CopyTexture(const RenderTargetIdentifier& src, int srcElement, int srcMip, const RenderTargetIdentifier& dst, int dstElement, int dstMip);
    void CopyTexture(const RenderTargetIdentifier& src, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight,
                     const RenderTargetIdentifier& dst, int dstElement, int dstMip, int dstX, int dstY);

    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex = 0, int shaderPass = -1,
                  const MaterialPropertyBlock* properties = nullptr);
    // A draw with the property values an earlier draw of this buffer recorded (the command at
    // that index): recorded values never change, so they are shared, not copied again.
    void DrawMeshWithValuesOf(size_t command, Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass);
    // At most 1023 instances; count -1 draws them all.
    void DrawMeshInstanced(Mesh* mesh, int submeshIndex, Material* material, int shaderPass, std::span<const Matrix4x4> matrices,
                           int count = -1, const MaterialPropertyBlock* properties = nullptr);
    // Five 32-bit arguments (index count, instance count, first index, base vertex, first
    // instance) at argsOffset bytes.
    void DrawMeshInstancedIndirect(Mesh* mesh, int submeshIndex, Material* material, int shaderPass, ComputeBuffer* bufferWithArgs,
                                   int argsOffset = 0, const MaterialPropertyBlock* properties = nullptr);
    void DrawProcedural(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology, int vertexCount,
                        int instanceCount = 1, const MaterialPropertyBlock* properties = nullptr);
    // Four 32-bit arguments (vertex count, instance count, first vertex, first instance).
    void DrawProceduralIndirect(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology,
                                ComputeBuffer* bufferWithArgs, int argsOffset = 0, const MaterialPropertyBlock* properties = nullptr);

    void SetGlobalFloat(PropertyId p, float value);
    void SetGlobalInt(PropertyId p, int value);
    void SetGlobalVector(PropertyId p, const Vector4& value);
    void SetGlobalColor(PropertyId p, const Color& c) { SetGlobalVector(p, Vector4(c.r, c.g, c.b, c.a)); }
    void SetGlobalMatrix(PropertyId p, const Matrix4x4& value);
    // A texture, a temporary by property id, or the camera target.
    void SetGlobalTexture(PropertyId p, const RenderTargetIdentifier& texture);
    void SetGlobalFloatArray(PropertyId p, std::vector<float> values);
    void SetGlobalVectorArray(PropertyId p, std::vector<Vector4> values);
    void SetGlobalMatrixArray(PropertyId p, std::vector<Matrix4x4> values);
    void SetGlobalBuffer(PropertyId p, ComputeBuffer* buffer);
    void SetGlobalConstantBuffer(ComputeBuffer* buffer, PropertyId p, int offset, int size);
    void EnableShaderKeyword(std::string_view keyword);
    void DisableShaderKeyword(std::string_view keyword);

    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    void SetViewport(const Rect& pixelRect);
    void EnableScissorRect(const Rect& scissor);
    void DisableScissorRect();
    void SetInvertCulling(bool invert);
    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

    // Buffer writes, run in order with the rest.
    template <class T>
    void SetBufferData(ComputeBuffer* buffer, std::span<const T> data, int managedStart, int bufferStart, int count) {
        if (managedStart < 0 || count < 0 || size_t(managedStart) + size_t(count) > data.size())
            throw ArgumentException("SetBufferData range is outside the source");
        AddBufferData(buffer, reinterpret_cast<const uint8_t*>(data.data() + managedStart), size_t(count) * sizeof(T),
                      size_t(bufferStart) * sizeof(T), bufferStart);
    }
    template <class T>
    void SetBufferData(ComputeBuffer* buffer, const std::vector<T>& data) {
        SetBufferData(buffer, std::span<const T>(data), 0, 0, int(data.size()));
    }
    void SetBufferCounterValue(ComputeBuffer* buffer, uint32_t counterValue);
    void CopyCounterValue(ComputeBuffer* src, ComputeBuffer* dst, int dstOffsetBytes);

    // Compute parameters, set on the shader when the buffer runs: buffers and textures per
    // kernel (a texture at one mip level), constants for the whole shader.
    void SetComputeBufferParam(ComputeShader* shader, int kernelIndex, PropertyId nameId, ComputeBuffer* buffer);
    void SetComputeTextureParam(ComputeShader* shader, int kernelIndex, PropertyId nameId, const RenderTargetIdentifier& texture, int mipLevel = 0);
    void SetComputeFloatParam(ComputeShader* shader, PropertyId nameId, float value);
    void SetComputeIntParam(ComputeShader* shader, PropertyId nameId, int value);
    void SetComputeVectorParam(ComputeShader* shader, PropertyId nameId, const Vector4& value);
    void SetComputeMatrixParam(ComputeShader* shader, PropertyId nameId, const Matrix4x4& value);
    void SetComputeVectorArrayParam(ComputeShader* shader, PropertyId nameId, std::vector<Vector4> values);
    // Runs the kernel's thread groups; indirect: three 32-bit group counts at argsOffset bytes.
    void DispatchCompute(ComputeShader* shader, int kernelIndex, int threadGroupsX, int threadGroupsY, int threadGroupsZ);
    void DispatchCompute(ComputeShader* shader, int kernelIndex, ComputeBuffer* indirectBuffer, uint32_t argsOffset);

    // Read-back of a buffer (whole, or size bytes at offset) or one mip of a texture, its data
    // taken when the command runs and handed over frames later (AsyncReadback).
    void RequestAsyncReadback(ComputeBuffer* buffer, std::function<void(AsyncReadbackRequest)> callback);
    void RequestAsyncReadback(ComputeBuffer* buffer, int size, int offset, std::function<void(AsyncReadbackRequest)> callback);
    void RequestAsyncReadback(const RenderTargetIdentifier& texture, int mipIndex, std::function<void(AsyncReadbackRequest)> callback);

private:
    RenderCommandDetail& AddCompute(ComputeShader* shader, int kernelIndex, const char* what);
    RenderCommand& Add(CommandOp op);
    // A single draw's record, checked by the caller; its values are the caller's to set.
    RenderCommand& AddDraw(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass);
    // A command with its own entry in the side table of details.
    RenderCommandDetail& AddDetailed(CommandOp op);
    RenderTargetBinding& AddBinding();
    RenderCommand& AddGlobal(PropertyId p, GlobalKind kind);
    RenderCommandDetail& AddDetailedGlobal(PropertyId p, GlobalKind kind);
    void AddBufferData(ComputeBuffer* buffer, const uint8_t* bytes, size_t size, size_t offset, int start);
    void AddCopy(const RenderTargetIdentifier& src, int srcElement, int srcMip, const RenderTargetIdentifier& dst, int dstElement, int dstMip);

    std::string name_;
    std::vector<RenderCommand> commands_;
    std::vector<RenderTargetBinding> bindings_;
    std::vector<RenderCommandDetail> details_;
};

} // namespace Zemble
