#pragma once
// A recorded command-buffer operation: one record type for every operation keeps recording a
// plain append; each operation uses the fields it names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/render/AsyncReadbackRequest.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/render/RenderTargetBinding.h"
#include "platform/engine/render/RenderTextureDescriptor.h"

namespace Zemble {

enum class CommandOp {
    SetRenderTarget,
    ClearRenderTarget,
    GetTemporaryRT,
    ReleaseTemporaryRT,
    Blit,
    CopyTexture,
    DrawMesh,
    DrawMeshInstanced,
    DrawMeshInstancedIndirect,
    DrawProcedural,
    DrawProceduralIndirect,
    SetGlobal,
    EnableShaderKeyword,
    DisableShaderKeyword,
    SetViewProjectionMatrices,
    SetViewport,
    EnableScissorRect,
    DisableScissorRect,
    SetInvertCulling,
    BeginSample,
    EndSample,
    SetBufferData,
    SetBufferCounterValue,
    CopyCounterValue,
    SetComputeParam,
    DispatchCompute,
    RequestAsyncReadback,
    // Not recorded by command buffers: the pool's own calls, logged for the validator.
    ReleaseTemporary,
    // Not recorded by command buffers: a render context's Submit, the end of a camera.
    Submit,
};
// The operation's name as the log prints it ("SetRenderTarget" ...).
const char* CommandOpName(CommandOp op);


// A keyword or sample name held in the command itself up to kInline characters: such commands
// are recorded and copied into a queue many times a frame, and a string of their own would cost
// an allocation at each. Longer names go to the heap.
class CommandText {
public:
    static constexpr size_t kInline = 46;

    CommandText() = default;
    CommandText(std::string_view text) { assign(text); }
    CommandText(const CommandText& other) { assign(other.view()); }
    CommandText(CommandText&& other) noexcept : size_(other.size_), long_(std::move(other.long_)) {
        if (!long_) std::string_view(other.inline_, size_).copy(inline_, size_);
        other.size_ = 0;
    }
    CommandText& operator=(const CommandText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CommandText& operator=(CommandText&& other) noexcept {
        if (this != &other) {
            size_ = other.size_;
            long_ = std::move(other.long_);
            if (!long_) std::string_view(other.inline_, size_).copy(inline_, size_);
            other.size_ = 0;
        }
        return *this;
    }
    CommandText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void assign(std::string_view text) {
        if (text.size() <= kInline) {
            text.copy(inline_, text.size());
            size_ = uint8_t(text.size());
            long_.reset();
        } else if (long_) {
            long_->assign(text);
        } else {
            long_ = std::make_unique<std::string>(text);
        }
    }
    std::string_view view() const { return long_ ? std::string_view(*long_) : std::string_view(inline_, size_); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return view().empty(); }
    friend bool operator==(const CommandText& a, std::string_view b) { return a.view() == b; }

private:
    char inline_[kInline];
    uint8_t size_ = 0;                   // of the text in place
    std::unique_ptr<std::string> long_;  // only for names longer than kInline
};

// Which kind of value a SetGlobal command sets.
enum class GlobalKind { Float, Int, Vector, Matrix, Texture, FloatArray, VectorArray, MatrixArray, Buffer, ConstantBuffer };

// What only the rarer operations use, kept beside the buffer's commands (CommandBuffer::detail)
// so that the frequent ones stay small to record, queue and clear: texture copies, instanced,
// procedural and indirect draws, array, buffer and constant-buffer globals, the projection of
// SetViewProjectionMatrices, buffer writes, compute parameters and dispatches, read-backs.
struct RenderCommandDetail {
    // CopyTexture; srcMip is also the mip a texture read-back reads, dstMip a compute texture's.
    int srcElement = -1, srcMip = -1, dstElement = -1, dstMip = -1;  // -1: every one
    bool region = false;
    int srcX = 0, srcY = 0, width = 0, height = 0, dstX = 0, dstY = 0;
    // Instanced and procedural draws.
    std::vector<Matrix4x4> matrices;
    MeshTopology topology = MeshTopology::Triangles;
    int vertexCount = 0, instanceCount = 1;
    // Indirect draws, buffer commands and buffer globals.
    Ref<ComputeBuffer> buffer, otherBuffer;
    int offset = 0;
    std::vector<uint8_t> data;
    uint32_t counter = 0;
    // Array globals (and compute vector arrays); a constant buffer's size.
    std::vector<float> floatArray;
    std::vector<Vector4> vectorArray;
    std::vector<Matrix4x4> matrixArray;
    int size = 0;
    // SetViewProjectionMatrices: the projection (the view is the command's matrix).
    Matrix4x4 projection;
    // Compute: the shader and kernel, and the group counts of a direct dispatch (an indirect
    // one reads them from `buffer` at `offset`).
    Ref<ComputeShader> computeShader;
    int kernel = 0;
    int groupsX = 0, groupsY = 0, groupsZ = 0;
    bool indirect = false;
    // RequestAsyncReadback: of `buffer` when the command's flag is set (size bytes at offset;
    // size -1: all), else of the texture `source` at mip srcMip.
    std::function<void(AsyncReadbackRequest)> readbackCallback;
};

// One recorded operation: the fields the frequent operations use, and for the others (and for
// render-target binds) an index into the buffer's side tables.
struct RenderCommand {
    static constexpr uint32_t kNoDetail = UINT32_MAX;

    CommandOp op = CommandOp::BeginSample;
    // SetGlobal and compute parameters: which kind of value.
    GlobalKind globalKind = GlobalKind::Float;
    // GetTemporaryRT.
    FilterMode filter = FilterMode::Point;
    // ClearRenderTarget; `flag` for culling and buffer read-backs.
    bool clearDepth = false, clearColor = false, flag = false;
    // GetTemporaryRT / ReleaseTemporaryRT / SetGlobal / compute parameters: the property id.
    int nameId = 0;
    // Draws (Blit uses material and pass too).
    int pass = -1;
    int submesh = 0;
    // SetRenderTarget: the binding (CommandBuffer::binding); the rarer operations: their
    // RenderCommandDetail (CommandBuffer::detail).
    uint32_t detail = kNoDetail;
    float floatValue = 0;
    int intValue = 0;
    float clearDepthValue = 1.0f;
    Color clearColorValue;
    Vector4 vectorValue;
    // Viewport and scissor.
    Rect rect;
    // Blit and CopyTexture; SetGlobal of a texture (and compute textures, texture read-backs)
    // use source.
    RenderTargetIdentifier source, destination;
    Ref<Material> material;
    Ref<Mesh> mesh;
    std::shared_ptr<const MaterialPropertyBlock> properties;
    // Draws; matrix globals; the view of SetViewProjectionMatrices.
    Matrix4x4 matrix = Matrix4x4::identity;
    RenderTextureDescriptor descriptor;
    // Keyword or sample name.
    CommandText text;
};

} // namespace Zemble
