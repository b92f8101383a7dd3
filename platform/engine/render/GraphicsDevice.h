#pragma once
// The GPU behind command buffers. Execute runs a buffer's operations in order: it resolves
// targets and temporaries, checks every range against the resources as they are now, keeps
// the binding state and the content state of render textures, applies globals, and records
// each operation in the frame log. The memory work of each operation is left to the device
// (the hooks below): the CPU device does it over the resources' CPU memory; a GLES device can
// implement the same hooks. A failing operation is logged as an error and skipped.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLogEntry.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble {

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual std::string name() const = 0;

    // The device that Graphics and render contexts use (a CPU device unless replaced).
    static GraphicsDevice& current();
    static void SetCurrent(std::unique_ptr<GraphicsDevice> device);

    void Execute(const CommandBuffer& buffer, std::string_view queue = "Graphics");
    // The asynchronous compute queue: buffers run in submission order, their log entries on
    // queue "Compute". Refused with an error logged when the device has no asynchronous
    // compute (SystemInfo), so a caller that skipped the check hears of it.
    static constexpr const char* kComputeQueue = "Compute";
    void ExecuteAsync(const CommandBuffer& buffer);
    // Whether every command may run on the compute queue (compute, buffer, read-back, samples).
    static bool IsComputeOnly(const std::vector<RenderCommand>& commands);

    // The texture behind CameraTarget (null: the screen, which has no memory here).
    RenderTexture* cameraTarget() const { return cameraTarget_.get(); }
    void SetCameraTarget(RenderTexture* target) { cameraTarget_ = target; }
    // Command-buffer temporaries held by property id.
    RenderTexture* FindTemporary(int nameId) const;
    int heldTemporaryCount() const { return int(temporaries_.size()); }
    // By id, ascending; the second form fills the caller's list (kept storage, no allocation).
    std::vector<int> heldTemporaryIds() const;
    void HeldTemporaryIds(std::vector<int>& ids) const;
    // Returns every held temporary to the pool (the end of a camera).
    void ReleaseAllTemporaries();

    const Matrix4x4& viewMatrix() const { return view_; }
    const Matrix4x4& projectionMatrix() const { return projection_; }
    const Rect& viewport() const { return viewport_; }
    bool scissorEnabled() const { return scissorEnabled_; }
    const Rect& scissorRect() const { return scissor_; }
    bool invertCulling() const { return invertCulling_; }
    // Whether a SetViewProjectionMatrices has run since the last Reset (else draws use the
    // current camera's matrices).
    bool matricesSet() const { return matricesSet_; }
    // Forgets the binding, matrices and held temporaries, the back buffer, and turns painting
    // off (tests, device switch).
    void Reset();

    // Off (the default), operations are checked and logged and only copies, clears and
    // buffer writes touch memory: cheap, for tests that read the frame log. On, the device
    // also paints blits and draws (picture tests, the client).
    void SetRasterization(bool on) { rasterization_ = on; }
    bool rasterization() const { return rasterization_; }
    // The screen's memory while painting: an RGBA8 image with depth and stencil at the
    // screen size (made again when the screen size changes), the target of CameraTarget when
    // no camera target texture is set. Null while painting is off.
    RenderTexture* backBuffer();

protected:
    // A bound attachment: its texture (null for the screen, or once destroyed) and where in it.
    struct Attachment {
        RenderTargetIdentifier id;
        Ref<Texture> texture;
        RenderBufferLoadAction load = RenderBufferLoadAction::Load;
        RenderBufferStoreAction store = RenderBufferStoreAction::Store;
        bool written = false;
    };
    struct CopyRegion {
        int srcSlice = 0, srcMip = 0, dstSlice = 0, dstMip = 0;
        int srcX = 0, srcY = 0, width = 0, height = 0, dstX = 0, dstY = 0;
    };
    struct DrawInfo {
        std::vector<int> passes;
        int vertexOrIndexCount = 0;
        int instanceCount = 0;
        int firstVertexOrIndex = 0;
        int baseVertex = 0;
        int firstInstance = 0;
        MeshTopology topology = MeshTopology::Triangles;
        // An instanced draw's matrices (else the command's one matrix).
        std::span<const Matrix4x4> matrices;
    };

    // The memory work, called after every check has passed.
    virtual void OnSetRenderTarget(const std::vector<Attachment>& colors, const Attachment* depth) {
        (void)colors, (void)depth;
    }
    virtual void OnClear(const std::vector<Attachment>& colors, const Attachment* depth, const RenderCommand& command) = 0;
    virtual void OnBlit(Texture* source, const Attachment& destination, const RenderCommand& command) = 0;
    virtual void OnCopyTexture(const Texture& source, Texture& destination, const CopyRegion& region) = 0;
    virtual void OnDraw(const RenderCommand& command, const DrawInfo& info) = 0;
    virtual void OnWriteBuffer(ComputeBuffer& buffer, size_t offset, std::span<const uint8_t> bytes) = 0;
    virtual void OnSetCounter(ComputeBuffer& buffer, uint32_t value) = 0;
    virtual void OnCopyCounter(const ComputeBuffer& source, ComputeBuffer& destination, int offset) = 0;

    const std::vector<Attachment>& boundColors() const { return colors_; }
    const Attachment& boundDepth() const { return depth_; }

private:
    void Run(const RenderCommand& command, FrameLogEntry& entry);
    // The running buffer's details of a command (empty ones outside Execute).
    const RenderCommandDetail& Detail(const RenderCommand& command) const;
    void RunSetRenderTarget(const RenderCommand& c, FrameLogEntry& e);
    void RunClear(const RenderCommand& c, FrameLogEntry& e);
    void RunGetTemporary(const RenderCommand& c, FrameLogEntry& e);
    void RunReleaseTemporary(const RenderCommand& c, FrameLogEntry& e);
    void RunBlit(const RenderCommand& c, FrameLogEntry& e);
    void RunCopy(const RenderCommand& c, FrameLogEntry& e);
    void RunDraw(const RenderCommand& c, FrameLogEntry& e);
    void RunSetGlobal(const RenderCommand& c, FrameLogEntry& e);
    void RunBuffer(const RenderCommand& c, FrameLogEntry& e);
    void RunComputeParam(const RenderCommand& c, FrameLogEntry& e);
    void RunDispatch(const RenderCommand& c, FrameLogEntry& e);
    void RunReadback(const RenderCommand& c, FrameLogEntry& e);

    // The texture an identifier names now; null for the screen. Raises ArgumentException
    // for a destroyed texture or an unknown property id.
    Texture* Resolve(const RenderTargetIdentifier& id, bool* isScreen = nullptr) const;
    static void NoteRead(FrameLogEntry& e, const std::string& role, const Texture* texture, int id);
    static void NoteWrite(FrameLogEntry& e, const std::string& role, const Texture* texture, int id);
    void EndBinding();
    void MaterialReads(FrameLogEntry& e, const Material& material, const MaterialPropertyBlock* block);

    Ref<RenderTexture> cameraTarget_;
    // Held temporaries sorted by id: a handful at a time, fetched and released many times a
    // frame, so a flat list that keeps its storage beats a node per temporary.
    struct HeldTemporary {
        int id = 0;
        Ref<RenderTexture> texture;
    };
    static bool HeldBefore(const HeldTemporary& held, int nameId);
    std::vector<HeldTemporary>::iterator FindHeld(int nameId);
    std::vector<HeldTemporary>::const_iterator FindHeld(int nameId) const;
    std::vector<HeldTemporary> temporaries_;
    std::vector<Attachment> colors_;
    Attachment depth_;
    Matrix4x4 view_ = Matrix4x4::identity, projection_ = Matrix4x4::identity;
    Rect viewport_;
    bool scissorEnabled_ = false;
    Rect scissor_;
    bool invertCulling_ = false;
    bool matricesSet_ = false;
    bool rasterization_ = false;
    Ref<RenderTexture> backBuffer_;
    std::vector<CommandText> samples_;
    // The buffer whose commands run now (its side tables hold their bindings and details).
    const CommandBuffer* running_ = nullptr;
};

} // namespace Zemble
