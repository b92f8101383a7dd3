#pragma once
// One recorded command-buffer operation with everything its execution needs. A single
// record type keeps recording a plain append; each operation uses the fields it names.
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
    static constexpr size_t kInline = 47;

    CommandText() = default;
    CommandText(std::string_view text) { assign(text); }
    CommandText(const CommandText& other) { assign(other.view()); }
    CommandText& operator=(const CommandText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CommandText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void assign(std::string_view text) {
        size_ = text.size();
        if (size_ <= kInline) {
            text.copy(inline_, size_);
            long_.clear();
        } else {
            long_.assign(text);
        }
    }
    std::string_view view() const { return size_ <= kInline ? std::string_view(inline_, size_) : std::string_view(long_); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return size_ == 0; }
    friend bool operator==(const CommandText& a, std::string_view b) { return a.view() == b; }

private:
    char inline_[kInline];
    size_t size_ = 0;
    std::string long_;  // only for names longer than kInline
};

// Which kind of value a SetGlobal command sets.
enum class GlobalKind { Float, Int, Vector, Matrix, Texture, FloatArray, VectorArray, MatrixArray, Buffer, ConstantBuffer };

struct RenderCommand {
    CommandOp op = CommandOp::BeginSample;

    // SetRenderTarget.
    RenderTargetBinding binding;
    // ClearRenderTarget.
    bool clearDepth = false, clearColor = false;
    Color clearColorValue;
    float clearDepthValue = 1.0f;
    // GetTemporaryRT / ReleaseTemporaryRT / SetGlobal: the property id.
    int nameId = 0;
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    // Blit and CopyTexture; SetGlobal of a texture by identifier uses source.
    RenderTargetIdentifier source, destination;
    int srcElement = -1, srcMip = -1, dstElement = -1, dstMip = -1;  // -1: every one
    bool region = false;
    int srcX = 0, srcY = 0, width = 0, height = 0, dstX = 0, dstY = 0;
    // Draws (Blit uses material and pass too).
    Ref<Material> material;
    int pass = -1;
    Ref<Mesh> mesh;
    int submesh = 0;
    Matrix4x4 matrix = Matrix4x4::identity;
    std::vector<Matrix4x4> matrices;
    MeshTopology topology = MeshTopology::Triangles;
    int vertexCount = 0, instanceCount = 1;
    std::shared_ptr<const MaterialPropertyBlock> properties;
    // Indirect draws and buffer commands.
    Ref<ComputeBuffer> buffer, otherBuffer;
    int offset = 0;
    std::vector<uint8_t> data;
    uint32_t counter = 0;
    // SetGlobal values.
    GlobalKind globalKind = GlobalKind::Float;
    float floatValue = 0;
    int intValue = 0;
    Vector4 vectorValue;
    Ref<Texture> textureValue;
    std::vector<float> floatArray;
    std::vector<Vector4> vectorArray;
    std::vector<Matrix4x4> matrixArray;
    int size = 0;
    // SetViewProjectionMatrices: the view in `matrix`, and the projection (in place, so the
    // frequent camera set-up allocates nothing).
    Matrix4x4 projection;
    // Viewport and scissor; culling.
    Rect rect;
    bool flag = false;
    // Compute: the shader and kernel, the parameter kind (Float, Int, Vector, Texture or
    // Buffer, by globalKind; the texture's mip in dstMip), and the group counts of a direct
    // dispatch (an indirect one reads them from `buffer` at `offset`).
    Ref<ComputeShader> computeShader;
    int kernel = 0;
    int groupsX = 0, groupsY = 0, groupsZ = 0;
    bool indirect = false;
    // RequestAsyncReadback: of `buffer` when `flag` (size bytes at offset; size -1: all), else
    // of the texture `source` at mip srcMip.
    std::function<void(AsyncReadbackRequest)> readbackCallback;
    // Keyword or sample name.
    CommandText text;
};

} // namespace Zemble
