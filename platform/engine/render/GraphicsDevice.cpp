/*
 * Replays recorded command buffers on the current device. Execute walks the commands and Run sends
 * each to its handler, which checks the inputs, notes them in a log entry, updates the tracked
 * state and, where there is real work, calls an On... hook of the concrete device. State outlives
 * a buffer: attachments, held temporaries, matrices, viewport, scissor and open samples stay until
 * a later command or Reset changes them. A handler reports a bad command by throwing; Execute logs
 * the error, files the entry with it and goes on with the next command.
 */
#include "platform/engine/render/GraphicsDevice.h"

#include "platform/engine/render/GL.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/AsyncReadback.h"
#include "platform/engine/render/ComputeKernels.h"
#include "platform/engine/render/CpuGraphicsDevice.h"
#include "platform/engine/render/FrameLog.h"

namespace Zemble {

namespace {

// Built on first use. The slot holds null until current() or SetCurrent fills it.
std::unique_ptr<GraphicsDevice>& CurrentSlot() {
    static std::unique_ptr<GraphicsDevice> device;
    return device;
}

std::string Number(float v) {
    // Shortest text that reads back as the same float.
    char text[32];
    // The shortest text of a float stays well under 32 characters, so it fits the buffer. to_chars
    // writes no terminator, which is why the string is built from the two pointers.
    auto result = std::to_chars(text, text + sizeof(text), v);
    return std::string(text, result.ptr);
}

// Null counts as released, and a texture that is not a render texture as live. Released is tested
// before undefined, so a render texture without memory is reported by the stronger state.
ResourceState StateOf(const Texture* texture) {
    if (!texture) return ResourceState::Released;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        if (!rt->IsCreated()) return ResourceState::Released;
        if (!rt->contentDefined()) return ResourceState::Undefined;
    }
    return ResourceState::Live;
}

// The index counts 32-bit words from a byte offset: offset 16 and index 2 read bytes 24 to 27. The
// caller checks beforehand that the words lie inside the buffer.
uint32_t ReadArg(const ComputeBuffer& args, int offset, int index) {
    uint32_t v = 0;
    args.ReadBytes(size_t(offset) + size_t(index) * 4, reinterpret_cast<uint8_t*>(&v), 4);
    return v;
}

} // namespace

// Installs the CPU device when none has been set, so callers need no null test. The reference
// lasts until SetCurrent replaces the device.
GraphicsDevice& GraphicsDevice::current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<CpuGraphicsDevice>();
    return *slot;
}

// Destroys the device installed before, so references taken from current() go stale. Passing null
// makes the next current() build a new CPU device.
void GraphicsDevice::SetCurrent(std::unique_ptr<GraphicsDevice> device) { CurrentSlot() = std::move(device); }

// The held temporaries are kept sorted by id.
bool GraphicsDevice::HeldBefore(const HeldTemporary& held, int nameId) { return held.id < nameId; }

// lower_bound gives the first entry whose id is not below nameId, which may belong to a larger id,
// so equality is tested as well. With ids 3, 7 and 9, a search for 5 lands on 7 and returns end().
std::vector<GraphicsDevice::HeldTemporary>::iterator GraphicsDevice::FindHeld(int nameId) {
    auto it = std::lower_bound(temporaries_.begin(), temporaries_.end(), nameId, HeldBefore);
    return it != temporaries_.end() && it->id == nameId ? it : temporaries_.end();
}

std::vector<GraphicsDevice::HeldTemporary>::const_iterator GraphicsDevice::FindHeld(int nameId) const {
    auto it = std::lower_bound(temporaries_.begin(), temporaries_.end(), nameId, HeldBefore);
    return it != temporaries_.end() && it->id == nameId ? it : temporaries_.end();
}

// Null covers two cases: the id is not held, or it is held but its texture has been destroyed
// meanwhile.
RenderTexture* GraphicsDevice::FindTemporary(int nameId) const {
    auto it = FindHeld(nameId);
    return it == temporaries_.end() ? nullptr : it->texture.get();
}

std::vector<int> GraphicsDevice::heldTemporaryIds() const {
    std::vector<int> ids;
    HeldTemporaryIds(ids);
    return ids;
}

// Refills the caller's vector, so its storage can serve again from call to call. The ids come out
// in ascending order, as the list is sorted.
void GraphicsDevice::HeldTemporaryIds(std::vector<int>& ids) const {
    ids.clear();
    for (const HeldTemporary& held : temporaries_) ids.push_back(held.id);
}

void GraphicsDevice::ReleaseAllTemporaries() {
    // The list is taken out before the first release, so the member is already empty while
    // textures go back to the pool. The clear below is needed because a moved-from vector has no
    // promised content.
    auto held = std::move(temporaries_);
    temporaries_.clear();
    for (auto& [id, texture] : held)
        if (texture) RenderTexture::ReleaseTemporary(texture.get());
}

// EndBinding comes first, because it settles the content state of the bound textures, and a bound
// texture may be one of the temporaries that go back to the pool next.
void GraphicsDevice::Reset() {
    EndBinding();
    ReleaseAllTemporaries();
    cameraTarget_ = nullptr;
    view_ = projection_ = Matrix4x4::identity;
    viewport_ = Rect();
    scissorEnabled_ = false;
    invertCulling_ = false;
    GL::SetInvertCulling(false);
    matricesSet_ = false;
    rasterization_ = false;
    // The back buffer is made by this device and so destroyed here; the camera target is only let
    // go.
    if (backBuffer_) Object::DestroyImmediate(backBuffer_.get());
    backBuffer_ = nullptr;
    samples_.clear();
}

// Gives null unless rasterization is on. The texture is made at the first request and made again
// when the screen size changes, so a pointer kept across a resize is stale and the new picture
// starts out black.
RenderTexture* GraphicsDevice::backBuffer() {
    if (!rasterization_) return nullptr;
    int w = Screen::width(), h = Screen::height();
    if (backBuffer_ && (backBuffer_->width() != w || backBuffer_->height() != h)) {
        Object::DestroyImmediate(backBuffer_.get());
        backBuffer_ = nullptr;
    }
    if (!backBuffer_) {
        auto* made = Object::Create<RenderTexture>(RenderTextureDescriptor(w, h, RenderTextureFormat::ARGB32, 24));
        made->SetName("BackBuffer");
        made->Create();
        // A screen nothing has drawn on yet shows opaque black.
        made->FillSlice(Color(0, 0, 0, 1), 0, 0);
        // Depth starts at the far end, which is 0 with a reversed depth range and 1 otherwise, so
        // the first thing drawn passes an ordinary depth test.
        made->FillDepthStencil(SystemInfo::usesReversedZBuffer() ? 0.0f : 1.0f, 0, 0);
        backBuffer_ = made;
    }
    return backBuffer_.get();
}

void GraphicsDevice::Execute(const CommandBuffer& buffer, std::string_view queue) {
    FrameLog& log = FrameLog::instance();
    const std::string& bufferName = buffer.name();
    // running_ tells Detail and RunSetRenderTarget which buffer holds the bulky data of the
    // current command. The guard puts the earlier value back on every way out, so an Execute
    // nested inside a command hands the outer buffer back to the outer loop.
    struct Running {
        const CommandBuffer*& slot;
        const CommandBuffer* before;
        ~Running() { slot = before; }
    } running{running_, running_};
    running_ = &buffer;
    for (const RenderCommand& command : buffer.commands()) {
        FrameLogEntry entry;
        if (log.enabled()) {
            entry.queue = queue;
            entry.buffer = bufferName;
        }
        entry.op = command.op;
        // A failed command ends at its throw and keeps whatever it had changed by then; the
        // commands after it still run. Only the engine's Exception is caught, so any other
        // exception leaves the loop and the rest of the buffer does not run.
        try {
            Run(command, entry);
        } catch (const Exception& error) {
            entry.error = error.what();
            Debug::LogError(std::string(CommandOpName(command.op)) + " in command buffer '" + bufferName + "' skipped: " + error.what());
        }
        log.Record(std::move(entry));
    }
}

// This is an allow list: an operation not named here, such as a blit or a global shader value,
// makes the buffer unfit for the compute queue. A new operation is refused until it is added. An
// empty buffer passes.
bool GraphicsDevice::IsComputeOnly(const std::vector<RenderCommand>& commands) {
    for (const RenderCommand& c : commands) {
        switch (c.op) {
        case CommandOp::SetComputeParam:
        case CommandOp::DispatchCompute:
        case CommandOp::RequestAsyncReadback:
        case CommandOp::SetBufferData:
        case CommandOp::SetBufferCounterValue:
        case CommandOp::CopyCounterValue:
        case CommandOp::BeginSample:
        case CommandOp::EndSample: continue;
        default: return false;
        }
    }
    return true;
}

// Does not test the buffer with IsComputeOnly; Graphics::ExecuteCommandBufferAsync does that
// before calling. With support present, the commands run through the same Execute as graphics work
// and finish before the return, and only the queue name in the log differs.
void GraphicsDevice::ExecuteAsync(const CommandBuffer& buffer) {
    const std::string& bufferName = buffer.name();
    if (!SystemInfo::supportsAsyncCompute()) {
        std::string error = "the device has no asynchronous compute";
        Debug::LogError("Command buffer '" + bufferName + "' not run on the compute queue: " + error);
        // Nothing runs, yet each command gets its own entry with the error, so the log shows what
        // was left out. The console gets one message for the whole buffer.
        for (const RenderCommand& command : buffer.commands()) {
            FrameLogEntry entry;
            entry.queue = kComputeQueue;
            entry.buffer = bufferName;
            entry.op = command.op;
            entry.error = error;
            FrameLog::instance().Record(std::move(entry));
        }
        return;
    }
    Execute(buffer, kComputeQueue);
}

// Turns an identifier into a texture at the moment a command runs. Null means either None or the
// screen, and isScreen tells the two apart; a name that is not known or a texture that has been
// destroyed throws instead.
Texture* GraphicsDevice::Resolve(const RenderTargetIdentifier& id, bool* isScreen) const {
    if (isScreen) *isScreen = false;
    switch (id.type) {
    case BuiltinRenderTextureType::None: return nullptr;
    case BuiltinRenderTextureType::CameraTarget:
    case BuiltinRenderTextureType::CurrentActive:
        // CurrentActive gives the camera's target here, not the bound attachment. RunBlit, whose
        // destination may be the bound attachment, looks at colors_ itself before it calls this.
        if (isScreen) *isScreen = !cameraTarget_;
        return cameraTarget_.get();
    case BuiltinRenderTextureType::PropertyName: {
        // A held temporary hides a global texture of the same name; the global is asked only when
        // no live temporary is found.
        if (RenderTexture* t = FindTemporary(id.nameId)) return t;
        if (Texture* t = Shader::GetGlobalTexture(id.nameId)) return t;
        throw ArgumentException("no texture or temporary named " + PropertyId::NameOf(id.nameId));
    }
    default: {
        Texture* t = id.texture.get();
        if (!t) throw ArgumentException("texture " + std::to_string(id.instanceId) + " has been destroyed");
        return t;
    }
    }
}

namespace {
// What only the frame log reads (names, values as text) is made only while it records.
bool Logged() { return FrameLog::instance().enabled(); }
} // namespace

void GraphicsDevice::NoteRead(FrameLogEntry& e, const std::string& role, const Texture* texture, int id) {
    // A render texture that was never created gets its memory at its first read, whether or not
    // the log is on. One that was released stays released, so the entry can report the use after
    // the release.
    if (auto* rt = dynamic_cast<RenderTexture*>(const_cast<Texture*>(texture)); rt && !rt->IsCreated() && !rt->wasReleased()) rt->Create();
    // Only the frame log reads the resources noted: with it off, no copies of their names.
    if (!FrameLog::instance().enabled()) return;
    // A null texture stands for the camera target and is noted as Live; StateOf alone would call
    // it released.
    e.resources.push_back({role, texture ? texture->name() : std::string("CameraTarget"), id, false, texture ? StateOf(texture) : ResourceState::Live});
}

// The state is noted as Live without asking StateOf: what the texture held before does not matter
// to an operation that writes it. Unlike NoteRead, this creates nothing, so handlers create the
// destination themselves.
void GraphicsDevice::NoteWrite(FrameLogEntry& e, const std::string& role, const Texture* texture, int id) {
    if (!FrameLog::instance().enabled()) return;
    e.resources.push_back({role, texture ? texture->name() : std::string("CameraTarget"), id, true, ResourceState::Live});
}

// Settles what the old attachments hold once they are no longer bound. RunSetRenderTarget calls it
// before it replaces them, and Reset before it drops everything; until then a don't-care store has
// no effect on the content flag.
void GraphicsDevice::EndBinding() {
    auto finish = [](Attachment& a) {
        auto* rt = dynamic_cast<RenderTexture*>(a.texture.get());
        if (!rt) return;
        // What a don't-care store leaves, or a don't-care load that nothing overwrote, is
        // undefined from here on.
        if (a.store == RenderBufferStoreAction::DontCare || (a.load == RenderBufferLoadAction::DontCare && !a.written))
            rt->SetContentDefined(false);
    };
    for (auto& a : colors_) finish(a);
    finish(depth_);
    colors_.clear();
    depth_ = Attachment();
}

// Without a running buffer the answer is a shared empty detail, so handlers can use the reference
// untested. Otherwise it comes from the buffer being executed and should not be kept beyond the
// command.
const RenderCommandDetail& GraphicsDevice::Detail(const RenderCommand& c) const {
    static const RenderCommandDetail none{};
    return running_ ? running_->detail(c) : none;
}

void GraphicsDevice::Run(const RenderCommand& c, FrameLogEntry& e) {
    switch (c.op) {
    case CommandOp::SetRenderTarget: return RunSetRenderTarget(c, e);
    case CommandOp::ClearRenderTarget: return RunClear(c, e);
    case CommandOp::GetTemporaryRT: return RunGetTemporary(c, e);
    case CommandOp::ReleaseTemporaryRT: return RunReleaseTemporary(c, e);
    case CommandOp::Blit: return RunBlit(c, e);
    case CommandOp::CopyTexture: return RunCopy(c, e);
    case CommandOp::DrawMesh:
    case CommandOp::DrawMeshInstanced:
    case CommandOp::DrawMeshInstancedIndirect:
    case CommandOp::DrawProcedural:
    case CommandOp::DrawProceduralIndirect: return RunDraw(c, e);
    case CommandOp::SetGlobal: return RunSetGlobal(c, e);
    case CommandOp::EnableShaderKeyword:
        Shader::EnableKeyword(c.text);
        if (Logged()) e.keywords.push_back(c.text.str());
        return;
    case CommandOp::DisableShaderKeyword:
        Shader::DisableKeyword(c.text);
        // The minus marks a disabled keyword: Describe prints it as "#-NAME", against "#NAME" for
        // an enabled one.
        if (Logged()) e.keywords.push_back("-" + c.text.str());
        return;
    case CommandOp::SetViewProjectionMatrices:
        view_ = c.matrix;
        projection_ = Detail(c).projection;
        // Identity matrices are also the state after Reset, so this flag is what shows that a
        // buffer has set them.
        matricesSet_ = true;
        return;
    case CommandOp::SetViewport:
        viewport_ = c.rect;
        e.width = int(c.rect.width), e.height = int(c.rect.height);
        return;
    case CommandOp::EnableScissorRect:
        scissorEnabled_ = true;
        scissor_ = c.rect;
        e.width = int(c.rect.width), e.height = int(c.rect.height);
        return;
    // Only the switch changes; the last rectangle stays in scissor_.
    case CommandOp::DisableScissorRect: scissorEnabled_ = false; return;
    case CommandOp::SetInvertCulling:
        invertCulling_ = c.flag;
        if (Logged()) e.values.push_back(std::string("invert=") + (c.flag ? "true" : "false"));
        return;
    case CommandOp::BeginSample:
        samples_.push_back(c.text);
        if (Logged()) e.values.push_back(c.text.str());
        return;
    case CommandOp::EndSample:
        // Noted before the check, so the entry of a failed EndSample still names the sample.
        if (Logged()) e.values.push_back(c.text.str());
        // Samples close in the reverse order of opening. After BeginSample A and BeginSample B, an
        // EndSample A throws and leaves both open; B has to end first.
        if (samples_.empty() || samples_.back().view() != c.text.view())
            throw InvalidOperationException("EndSample \"" + c.text.str() + "\" does not match an open sample");
        samples_.pop_back();
        return;
    case CommandOp::SetBufferData:
    case CommandOp::SetBufferCounterValue:
    case CommandOp::CopyCounterValue: return RunBuffer(c, e);
    case CommandOp::SetComputeParam: return RunComputeParam(c, e);
    case CommandOp::DispatchCompute: return RunDispatch(c, e);
    case CommandOp::RequestAsyncReadback: return RunReadback(c, e);
    // Nothing is executed for these. FrameLog::RecordError uses ReleaseTemporary as the label of
    // its error entries.
    case CommandOp::ReleaseTemporary:
    case CommandOp::Submit: return;
    }
}

// Resolves and checks all new attachments before the old binding is touched. When one of them
// throws, colors_, depth_ and the viewport stay as they were, and later draws go to the targets
// bound before.
void GraphicsDevice::RunSetRenderTarget(const RenderCommand& c, FrameLogEntry& e) {
    // Filled in the storage of the binding replaced before, so binding allocates nothing.
    thread_local std::vector<Attachment>* spare = new std::vector<Attachment>();
    // Two vectors trade places: the new list is built in the spare storage, and the storage of the
    // list it replaces becomes the next spare. The spare belongs to the thread, so threads do not
    // share it. A throw on the way just loses the storage, and the next binding allocates again.
    std::vector<Attachment> colors = std::move(*spare);
    colors.clear();
    // Makes a bound attachment of a recorded one. The screen and None resolve to a null texture
    // and skip the checks; a render texture is created if needed and must have the mip, face and
    // slice asked for; any other texture is refused.
    auto attach = [&](const RenderTargetAttachment& a, bool depth) {
        Attachment out{a.target, nullptr, a.load, a.store, false};
        bool screen = false;
        out.texture = Ref<Texture>(Resolve(a.target, &screen));
        if (auto* rt = dynamic_cast<RenderTexture*>(out.texture.get())) {
            if (!rt->IsCreated()) rt->Create();
            if (a.target.mipLevel >= rt->levelCount())
                throw ArgumentException("mip " + std::to_string(a.target.mipLevel) + " of " + rt->name() + " does not exist");
            // The limit is asked for the chosen mip, as the slices of a volume texture shrink with
            // its levels: 8 at mip 0 leave 4 at mip 1.
            int slices = rt->MipSlices(a.target.mipLevel);
            // A negative face means that none was asked for, which every kind of texture accepts.
            int face = int(a.target.cubeFace);
            if (face >= 0 && rt->dimension() != TextureDimension::Cube) throw ArgumentException(rt->name() + " is not a cube");
            if (a.target.depthSlice >= slices) throw ArgumentException("slice " + std::to_string(a.target.depthSlice) + " of " + rt->name() + " does not exist");
            // One sample is kept; resolves are copies.
            if (rt->antiAliasing() > 1 && Logged()) e.values.push_back(rt->name() + " msaa=" + std::to_string(rt->antiAliasing()));
        } else if (out.texture) {
            throw ArgumentException(out.texture->name() + " is not a render texture");
        }
        if (Logged()) {
            FrameLogEntry::Target t;
            t.name = out.texture ? out.texture->name() : a.target.IsNone() ? "None" : "CameraTarget";
            // A target given by name is logged under its property id, not under the instance id of
            // the texture behind it, so a temporary can be recognised whichever pooled texture it
            // received. The camera target without a texture gets 0.
            t.id = a.target.type == BuiltinRenderTextureType::PropertyName ? a.target.nameId : out.texture ? out.texture->GetInstanceID() : 0;
            t.mip = a.target.mipLevel, t.face = int(a.target.cubeFace), t.slice = a.target.depthSlice;
            t.load = a.load, t.store = a.store, t.depth = depth;
            e.targets.push_back(std::move(t));
        }
        if (auto* rt = dynamic_cast<RenderTexture*>(out.texture.get()); rt && a.load == RenderBufferLoadAction::Clear) {
            out.written = true;
            rt->SetContentDefined(true);
        }
        return out;
    };
    static const RenderTargetBinding none{};
    const RenderTargetBinding& binding = running_ ? running_->binding(c) : none;
    for (const auto& a : binding.colors) colors.push_back(attach(a, false));
    Attachment depth;
    // An identifier of None leaves the attachment empty, so a binding may have colours and no
    // depth.
    if (!binding.depth.target.IsNone()) depth = attach(binding.depth, true);
    // Must run while colors_ and depth_ still hold the old attachments, because it reads their
    // load and store actions and whether they were written.
    EndBinding();
    *spare = std::move(colors_);
    spare->clear();
    colors_ = std::move(colors);
    depth_ = depth;
    // A new target is drawn whole until a viewport is set for it.
    viewport_ = Rect();
    if (!colors_.empty() && colors_[0].texture) e.width = colors_[0].texture->width(), e.height = colors_[0].texture->height();
    // Tested by identifier, not by texture: the screen's depth has no texture here and still
    // counts as bound. The hook gets null only when no depth was asked for.
    OnSetRenderTarget(colors_, depth_.id.IsNone() ? nullptr : &depth_);
}

void GraphicsDevice::RunClear(const RenderCommand& c, FrameLogEntry& e) {
    if (colors_.empty() && !depth_.texture) {
        // The screen (or nothing yet bound): logged only.
        if (Logged()) e.values.push_back("screen");
    }
    // Only the parts asked for are written down; clearing just the depth to 1 leaves "depth=1".
    if (c.clearColor && Logged()) e.values.push_back("color=(" + Number(c.clearColorValue.r) + "," + Number(c.clearColorValue.g) + "," +
                                         Number(c.clearColorValue.b) + "," + Number(c.clearColorValue.a) + ")");
    if (c.clearDepth && Logged()) e.values.push_back("depth=" + Number(c.clearDepthValue));
    for (auto& a : colors_) {
        NoteWrite(e, "target", a.texture.get(), a.texture ? a.texture->GetInstanceID() : 0);
        a.written = true;
        if (auto* rt = dynamic_cast<RenderTexture*>(a.texture.get())) rt->SetContentDefined(true);
    }
    // The hook runs for the screen too. The colour list may then be empty or hold null textures,
    // and depth is null unless it has a texture, so a device must handle those cases.
    OnClear(colors_, depth_.texture ? &depth_ : nullptr, c);
}

// Takes a texture from the pool and holds it under the command's id until it is released, asked
// for again, or dropped by Reset. It is not tied to the buffer, so a later buffer can still use
// the name.
void GraphicsDevice::RunGetTemporary(const RenderCommand& c, FrameLogEntry& e) {
    if (auto held = FindHeld(c.nameId); held != temporaries_.end()) {
        // Asking again under the same id gives a fresh texture; the old one goes back.
        if (held->texture) RenderTexture::ReleaseTemporary(held->texture.get());
        temporaries_.erase(held);
    }
    RenderTexture* texture = RenderTexture::GetTemporary(c.descriptor);
    // Set at every request, because a pooled texture may still carry the filter of its last user.
    texture->SetFilterMode(c.filter);
    // Inserting at the lower bound keeps the list sorted, which the binary search in FindHeld
    // relies on: 5 goes before 7 in 3, 7, 9. The search is made anew because the erase above may
    // have moved the entries, and that erase also keeps ids unique.
    auto at = std::lower_bound(temporaries_.begin(), temporaries_.end(), c.nameId, HeldBefore);
    temporaries_.insert(at, HeldTemporary{c.nameId, Ref<RenderTexture>(texture)});
    if (Logged()) e.resources.push_back({PropertyId::NameOf(c.nameId), texture->name(), c.nameId, true, ResourceState::Live});
    e.width = c.descriptor.width, e.height = c.descriptor.height;
}

void GraphicsDevice::RunReleaseTemporary(const RenderCommand& c, FrameLogEntry& e) {
    // Noted before the lookup, so the entry of a failed release still names the temporary.
    if (Logged()) e.resources.push_back({PropertyId::NameOf(c.nameId), PropertyId::NameOf(c.nameId), c.nameId, false, ResourceState::Live});
    auto held = FindHeld(c.nameId);
    if (held == temporaries_.end()) throw InvalidOperationException("temporary " + PropertyId::NameOf(c.nameId) + " is not held (released twice?)");
    RenderTexture* texture = held->texture.get();
    // The entry goes first, so the id no longer resolves once the pool has its texture back. If
    // the texture was destroyed meanwhile, removing the entry is all that is left to do.
    temporaries_.erase(held);
    if (texture) RenderTexture::ReleaseTemporary(texture);
}

void GraphicsDevice::MaterialReads(FrameLogEntry& e, const Material& material, const MaterialPropertyBlock* block) {
    // What the draw reads is only written down for the frame log; the textures it reads are
    // made either way.
    const bool logged = FrameLog::instance().enabled();
    if (logged) {
        e.material = material.name();
        if (Shader* s = material.shader()) e.shader = s->name();
    }
    // Distinguishes three cases. A live texture is noted and created if it never was; a reference
    // with an id but no object belongs to a destroyed texture and is logged as released; a
    // reference with id 0 was never assigned and is passed over.
    auto read = [&e, logged](int id, const Ref<Texture>& texture) {
        if (texture) {
            if (logged) NoteRead(e, PropertyId::NameOf(id), texture.get(), texture.instanceId());
            else if (auto* rt = dynamic_cast<RenderTexture*>(texture.get()); rt && !rt->IsCreated() && !rt->wasReleased()) rt->Create();
        } else if (texture.instanceId() && logged) {
            e.resources.push_back({PropertyId::NameOf(id), "destroyed", texture.instanceId(), false, ResourceState::Released});
        }
    };
    // The block's textures take the place of the material's, so a material texture hidden by the
    // block is neither logged nor created.
    for (const auto& [id, texture] : material.properties().textures())
        if (!block || !block->properties().HasTexture(id)) read(id, texture);
    if (block) {
        for (const auto& [id, texture] : block->properties().textures()) read(id, texture);
        if (logged) {
            auto values = block->properties().Describe();
            e.values.insert(e.values.end(), values.begin(), values.end());
        }
    }
    if (logged) e.keywords = material.shaderKeywords();
}

// Checks and notes source, destination and material in turn, and lets the device draw only when
// all are usable.
void GraphicsDevice::RunBlit(const RenderCommand& c, FrameLogEntry& e) {
    bool screen = false;
    Texture* source = Resolve(c.source, &screen);
    NoteRead(e, "source", source, c.source.type == BuiltinRenderTextureType::PropertyName ? c.source.nameId : source ? source->GetInstanceID() : 0);
    // The current target is the bound colour attachment, at its mip level and slice.
    const bool current = c.destination.type == BuiltinRenderTextureType::CurrentActive && !colors_.empty();
    // A separate attachment is built for the blit and colors_ is left alone, so draws after it
    // still go to the targets bound before. Copying the identifier of the bound attachment keeps
    // its mip and slice. The don't-care load fits a blit that overwrites its whole target.
    Attachment destination{current ? colors_[0].id : c.destination, current ? colors_[0].texture : Ref<Texture>(Resolve(c.destination)),
                           RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store, true};
    auto* rt = dynamic_cast<RenderTexture*>(destination.texture.get());
    if (destination.texture && !rt) throw ArgumentException(destination.texture->name() + " is not a render texture");
    if (rt && !rt->IsCreated()) rt->Create();
    NoteWrite(e, "destination", destination.texture.get(),
              destination.id.type == BuiltinRenderTextureType::PropertyName ? destination.id.nameId : destination.texture ? destination.texture->GetInstanceID() : 0);
    e.pass = c.pass;
    // An instance id without an object means the material was destroyed, which throws instead of
    // blitting without its effect. With id 0 no material was given, and the blit goes on without
    // one.
    if (Material* m = c.material.get()) {
        MaterialReads(e, *m, nullptr);
        if (const ShaderPass* p = m->shader() ? m->shader()->GetPass(c.pass) : nullptr; p && Logged()) e.passName = p->name;
    } else if (c.material.instanceId()) {
        throw ArgumentException("the blit material has been destroyed");
    }
    if (destination.texture) e.width = destination.texture->width(), e.height = destination.texture->height();
    OnBlit(source, destination, c);
    // Follows the hook, so a blit that throws in the device does not mark the destination as
    // defined.
    if (rt) rt->SetContentDefined(true);
}

// Collects all regions first and copies afterwards, so a bad mip, element or rectangle throws
// before a single texel has moved. A negative srcElement stands for whole textures, and a negative
// srcMip for every mip the two share.
void GraphicsDevice::RunCopy(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    Texture* src = Resolve(c.source);
    Texture* dst = Resolve(c.destination);
    if (!src || !dst) throw ArgumentException("CopyTexture can not copy to or from the screen");
    NoteRead(e, "source", src, src->GetInstanceID());
    NoteWrite(e, "destination", dst, dst->GetInstanceID());
    if (auto* rt = dynamic_cast<RenderTexture*>(dst); rt && !rt->IsCreated()) rt->Create();
    // NoteRead has already created a render texture that was never used, so what fails here is a
    // released one or another texture without memory.
    if (!src->hasTexels()) throw ArgumentException(src->name() + " has no memory (released or never created)");
    std::vector<CopyRegion> regions;
    auto slices = [](const Texture* t, int mip) { return t->MipSlices(mip); };
    if (d.srcElement < 0) {
        // Whole textures: equal sizes, every common mip and slice.
        if (src->width() != dst->width() || src->height() != dst->height() || src->MipSlices(0) != dst->MipSlices(0))
            throw ArgumentException("CopyTexture of whole textures needs equal sizes (" + std::to_string(src->width()) + "x" +
                                    std::to_string(src->height()) + " to " + std::to_string(dst->width()) + "x" + std::to_string(dst->height()) + ")");
        // The shorter chain decides: 9 levels copied to a texture with 1 level move mip 0 alone.
        int mips = std::min(src->levelCount(), dst->levelCount());
        for (int m = 0; m < mips; ++m)
            for (int s = 0; s < slices(src, m); ++s) regions.push_back({s, m, s, m, 0, 0, src->MipWidth(m), src->MipHeight(m), 0, 0});
    } else {
        std::vector<int> mips;
        if (d.srcMip < 0) {
            for (int m = 0; m < std::min(src->levelCount(), dst->levelCount()); ++m) mips.push_back(m);
        } else {
            mips.push_back(d.srcMip);
        }
        for (int m : mips) {
            // When all mips are copied, each goes to the same level of the destination; dstMip
            // counts only beside an explicit srcMip.
            int dm = d.srcMip < 0 ? m : d.dstMip;
            if (m >= src->levelCount() || dm >= dst->levelCount()) throw ArgumentException("CopyTexture mip is out of range");
            if (d.srcElement >= slices(src, m) || d.dstElement >= slices(dst, dm)) throw ArgumentException("CopyTexture element is out of range");
            // Without a given rectangle, the whole source mip goes to the destination's corner. A
            // source mip larger than the destination's then fails the bounds check below; it is
            // not scaled or cut.
            CopyRegion r{d.srcElement, m, d.dstElement, dm, 0, 0, src->MipWidth(m), src->MipHeight(m), 0, 0};
            if (d.region) r.srcX = d.srcX, r.srcY = d.srcY, r.width = d.width, r.height = d.height, r.dstX = d.dstX, r.dstY = d.dstY;
            // Added in 64 bits, so a start near the top of the int range cannot wrap to a small
            // sum and pass.
            if (int64_t(r.srcX) + r.width > src->MipWidth(m) || int64_t(r.srcY) + r.height > src->MipHeight(m))
                throw ArgumentException("CopyTexture source region is outside " + src->name());
            if (int64_t(r.dstX) + r.width > dst->MipWidth(dm) || int64_t(r.dstY) + r.height > dst->MipHeight(dm))
                throw ArgumentException("CopyTexture destination region is outside " + dst->name());
            regions.push_back(r);
        }
    }
    for (const auto& r : regions) {
        OnCopyTexture(*src, *dst, r);
        // Counts texels over all regions, while the bytes use the destination's texel size: two
        // regions of 4x4 at 4 bytes a texel give a count of 32 and 128 bytes.
        e.count += r.width * r.height;
        e.bytes += size_t(r.width) * size_t(r.height) * TexelFormat::BytesPerTexel(dst->texelLayout());
    }
    if (!regions.empty()) e.width = regions[0].width, e.height = regions[0].height;
    if (auto* rt = dynamic_cast<RenderTexture*>(dst)) rt->SetContentDefined(true);
}

// Gathers passes, index range and instance count into a DrawInfo, from the mesh, the command or an
// arguments buffer, and hands it to the device once every check has passed.
void GraphicsDevice::RunDraw(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    Material* material = c.material.get();
    if (!material) throw ArgumentException("the material has been destroyed");
    Mesh* mesh = c.mesh.get();
    bool needsMesh = c.op == CommandOp::DrawMesh || c.op == CommandOp::DrawMeshInstanced || c.op == CommandOp::DrawMeshInstancedIndirect;
    if (needsMesh && !mesh) throw ArgumentException("the mesh has been destroyed");
    // The pass list's storage is kept from draw to draw.
    thread_local std::vector<int>* passes = new std::vector<int>();
    DrawInfo info;
    info.passes = std::move(*passes);
    info.passes.clear();
    // Returns the list's storage on every way out, throws included. It is declared after info and
    // so destroyed before it, while the list it moves from still exists.
    struct GiveBack {
        DrawInfo& info;
        ~GiveBack() { *passes = std::move(info.passes); }
    } giveBack{info};
    // A negative pass draws them all in order, so a material with three passes gives 0, 1, 2. A
    // pass from 0 up draws that one alone.
    if (c.pass >= 0) {
        if (c.pass >= material->passCount()) throw ArgumentException("pass " + std::to_string(c.pass) + " is not a pass of " + material->name());
        info.passes.push_back(c.pass);
    } else {
        for (int p = 0; p < material->passCount(); ++p) info.passes.push_back(p);
    }
    MaterialReads(e, *material, c.properties.get());
    e.pass = c.pass;
    const bool logged = Logged();
    if (c.pass >= 0 && material->shader() && logged) e.passName = material->shader()->passes()[size_t(c.pass)].name;
    if (mesh) {
        if (logged) e.resources.push_back({"mesh", mesh->name(), mesh->GetInstanceID(), false, ResourceState::Live});
        // The lower limit of 1 lets submesh 0 through on a mesh that reports no submeshes.
        if (c.submesh >= std::max(1, mesh->subMeshCount())) throw ArgumentException("submesh " + std::to_string(c.submesh) + " is out of range");
        SubMeshDescriptor sub = mesh->GetSubMesh(c.submesh);
        // These are the numbers for direct draws; an indirect draw replaces them below with those
        // in its arguments buffer.
        info.vertexOrIndexCount = sub.indexCount;
        info.firstVertexOrIndex = sub.indexStart;
        info.baseVertex = sub.baseVertex;
    }
    switch (c.op) {
    case CommandOp::DrawMesh: info.instanceCount = 1; break;
    case CommandOp::DrawMeshInstanced: info.instanceCount = d.instanceCount; break;
    case CommandOp::DrawProcedural:
        info.vertexOrIndexCount = d.vertexCount;
        info.instanceCount = d.instanceCount;
        break;
    case CommandOp::DrawMeshInstancedIndirect:
    case CommandOp::DrawProceduralIndirect: {
        ComputeBuffer* args = d.buffer.get();
        if (!args || !args->IsValid()) throw ArgumentException("the arguments buffer has been released");
        e.resources.push_back({"arguments", args->name(), args->GetInstanceID(), false, ResourceState::Live});
        // Mesh arguments have a base vertex in word 3 and the first instance in word 4; procedural
        // ones have no base vertex, so their word 3 is the first instance. At offset 20, a mesh
        // draw therefore needs a buffer of at least 40 bytes and a procedural one 36.
        int words = c.op == CommandOp::DrawMeshInstancedIndirect ? 5 : 4;
        if (size_t(d.offset) + size_t(words) * 4 > args->bytes().size()) throw ArgumentException("the arguments do not fit the buffer");
        info.vertexOrIndexCount = int(ReadArg(*args, d.offset, 0));
        info.instanceCount = int(ReadArg(*args, d.offset, 1));
        info.firstVertexOrIndex = int(ReadArg(*args, d.offset, 2));
        if (words == 5) {
            info.baseVertex = int(ReadArg(*args, d.offset, 3));
            info.firstInstance = int(ReadArg(*args, d.offset, 4));
        } else {
            info.firstInstance = int(ReadArg(*args, d.offset, 3));
        }
        e.values.push_back("args@" + std::to_string(d.offset) + "=(" + std::to_string(info.vertexOrIndexCount) + "," +
                           std::to_string(info.instanceCount) + ")");
        break;
    }
    default: break;
    }
    // The range of this draw comes from a buffer and not from the mesh's own submesh table, so it
    // is compared with the index count: first index 30 and count 12 need at least 42 indices. A
    // first index of 2^31 or more turns negative in the int conversion and is refused as well.
    if (mesh && c.op == CommandOp::DrawMeshInstancedIndirect) {
        int64_t end = int64_t(info.firstVertexOrIndex) + int64_t(info.vertexOrIndexCount);
        if (info.firstVertexOrIndex < 0 || end > int64_t(mesh->indexCount())) throw ArgumentException("the indirect index range is outside the mesh");
    }
    info.topology = d.topology;
    info.matrices = d.matrices;
    e.count = info.instanceCount;
    for (auto& a : colors_) {
        a.written = true;
        if (auto* rt = dynamic_cast<RenderTexture*>(a.texture.get())) rt->SetContentDefined(true);
    }
    // A count of zero is a normal result in an arguments buffer. Such a draw is logged, but the
    // device is not called.
    if (info.instanceCount > 0 && info.vertexOrIndexCount > 0) OnDraw(c, info);
}

// The first switch changes the shared shader values and runs every time; the second only turns the
// value into text. A new kind needs a case in both.
void GraphicsDevice::RunSetGlobal(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    PropertySheet& g = Shader::globals();
    switch (c.globalKind) {
    case GlobalKind::Float: g.SetFloat(c.nameId, c.floatValue); break;
    case GlobalKind::Int: g.SetInt(c.nameId, c.intValue); break;
    case GlobalKind::Vector: g.SetVector(c.nameId, c.vectorValue); break;
    case GlobalKind::Matrix: g.SetMatrix(c.nameId, c.matrix); break;
    // The identifier is resolved now, so the sheet gets the texture that a temporary's name stands
    // for at this point in the buffer, not the name.
    case GlobalKind::Texture: g.SetTexture(c.nameId, Resolve(c.source)); break;
    case GlobalKind::FloatArray: g.SetFloatArray(c.nameId, d.floatArray); break;
    case GlobalKind::VectorArray: g.SetVectorArray(c.nameId, d.vectorArray); break;
    case GlobalKind::MatrixArray: g.SetMatrixArray(c.nameId, d.matrixArray); break;
    case GlobalKind::Buffer: g.SetBuffer(c.nameId, d.buffer.get()); break;
    case GlobalKind::ConstantBuffer: g.SetConstantBuffer(c.nameId, d.buffer.get(), d.offset, d.size); break;
    }
    // The value as text, only for the frame log.
    if (!Logged()) return;
    std::string name = PropertyId::NameOf(c.nameId);
    switch (c.globalKind) {
    case GlobalKind::Float: e.values.push_back(name + "=" + Number(c.floatValue)); break;
    case GlobalKind::Int: e.values.push_back(name + "=" + std::to_string(c.intValue)); break;
    case GlobalKind::Vector:
        e.values.push_back(name + "=(" + Number(c.vectorValue.x) + "," + Number(c.vectorValue.y) + "," + Number(c.vectorValue.z) + "," +
                           Number(c.vectorValue.w) + ")");
        break;
    case GlobalKind::Matrix: e.values.push_back(name + "=matrix"); break;
    case GlobalKind::Texture: {
        // Read back from the sheet instead of resolving again; null is what the screen was stored
        // as.
        Texture* t = g.GetTexture(c.nameId);
        e.values.push_back(name + "=" + (t ? t->name() : std::string("CameraTarget")));
        break;
    }
    case GlobalKind::FloatArray: e.values.push_back(name + "=float[" + std::to_string(d.floatArray.size()) + "]"); break;
    case GlobalKind::VectorArray: e.values.push_back(name + "=vector[" + std::to_string(d.vectorArray.size()) + "]"); break;
    case GlobalKind::MatrixArray: e.values.push_back(name + "=matrix[" + std::to_string(d.matrixArray.size()) + "]"); break;
    case GlobalKind::Buffer: e.values.push_back(name + "=buffer " + (d.buffer ? d.buffer->name() : std::string("null"))); break;
    case GlobalKind::ConstantBuffer: e.values.push_back(name + "=cbuffer " + std::to_string(d.offset) + "+" + std::to_string(d.size)); break;
    }
}

// The detail's buffer is the destination for data and counter values but the source when a counter
// is copied, which is why the write flag below depends on the operation.
void GraphicsDevice::RunBuffer(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    ComputeBuffer* buffer = d.buffer.get();
    if (!buffer || !buffer->IsValid()) throw ArgumentException("the buffer has been released");
    e.resources.push_back({"buffer", buffer->name(), buffer->GetInstanceID(), c.op != CommandOp::CopyCounterValue, ResourceState::Live});
    switch (c.op) {
    case CommandOp::SetBufferData:
        // Data that ends exactly at the buffer's end is accepted: 8 bytes at offset 12 need a
        // buffer of 20.
        if (size_t(d.offset) + d.data.size() > buffer->bytes().size()) throw ArgumentException("the data does not fit the buffer");
        OnWriteBuffer(*buffer, size_t(d.offset), d.data);
        e.bytes = d.data.size();
        break;
    case CommandOp::SetBufferCounterValue:
        OnSetCounter(*buffer, d.counter);
        e.values.push_back("counter=" + std::to_string(d.counter));
        break;
    case CommandOp::CopyCounterValue: {
        ComputeBuffer* dst = d.otherBuffer.get();
        if (!dst || !dst->IsValid()) throw ArgumentException("the destination buffer has been released");
        // A counter takes 4 bytes, so offset 12 needs at least 16 in the destination.
        if (size_t(d.offset) + 4 > dst->bytes().size()) throw ArgumentException("the counter does not fit the destination");
        e.resources.push_back({"destination", dst->name(), dst->GetInstanceID(), true, ResourceState::Live});
        OnCopyCounter(*buffer, *dst, d.offset);
        e.bytes = 4;
        break;
    }
    default: break;
    }
}

// Stores the value on the shader object, where a later RunDispatch finds it. Bindings are not
// removed after a dispatch, so a buffer released afterwards makes the next dispatch of that kernel
// fail until it is bound again.
void GraphicsDevice::RunComputeParam(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    ComputeShader* shader = d.computeShader.get();
    if (!shader) throw ArgumentException("the compute shader has been destroyed");
    e.shader = shader->name();
    std::string name = PropertyId::NameOf(c.nameId);
    switch (c.globalKind) {
    case GlobalKind::Buffer: {
        ComputeBuffer* buffer = d.buffer.get();
        if (!buffer || !buffer->IsValid()) throw ArgumentException("buffer " + name + " has been released");
        shader->SetBuffer(d.kernel, c.nameId, buffer);
        e.resources.push_back({name, buffer->name(), buffer->GetInstanceID(), false, ResourceState::Live});
        return;
    }
    case GlobalKind::Texture: {
        Texture* texture = Resolve(c.source);
        if (!texture) throw ArgumentException("texture " + name + " cannot be the screen");
        // Unlike NoteRead, this also creates a texture again after a release, since the dispatch
        // insists on texels.
        if (auto* rt = dynamic_cast<RenderTexture*>(texture); rt && !rt->IsCreated()) rt->Create();
        // The mip to bind travels in the detail's dstMip, whether the kernel reads or writes the
        // texture.
        shader->SetTexture(d.kernel, c.nameId, texture, d.dstMip);
        e.resources.push_back({name, texture->name(), texture->GetInstanceID(), false, StateOf(texture)});
        e.values.push_back(name + " mip=" + std::to_string(d.dstMip));
        return;
    }
    case GlobalKind::Float: shader->SetFloat(c.nameId, c.floatValue); e.values.push_back(name + "=" + std::to_string(c.floatValue)); return;
    case GlobalKind::Int: shader->SetInt(c.nameId, c.intValue); e.values.push_back(name + "=" + std::to_string(c.intValue)); return;
    case GlobalKind::Vector: shader->SetVector(c.nameId, c.vectorValue); e.values.push_back(name); return;
    case GlobalKind::Matrix: shader->SetMatrix(c.nameId, c.matrix); e.values.push_back(name + "=matrix"); return;
    case GlobalKind::VectorArray:
        shader->SetVectorArray(c.nameId, d.vectorArray);
        e.values.push_back(name + "=vector[" + std::to_string(d.vectorArray.size()) + "]");
        return;
    default: throw ArgumentException("unsupported compute parameter kind");
    }
}

// Runs a registered C++ function once for each thread group. The group counts, the total and every
// bound resource are checked first, so a dispatch with a bad binding throws before any group has
// written something.
void GraphicsDevice::RunDispatch(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    ComputeShader* shader = d.computeShader.get();
    if (!shader) throw ArgumentException("the compute shader has been destroyed");
    e.shader = shader->name();
    const std::string& kernelName = shader->KernelName(d.kernel);
    e.passName = kernelName;
    // A device set up without compute refuses dispatches, as a real one would fail them.
    if (!SystemInfo::supportsComputeShaders()) throw InvalidOperationException("the device does not support compute shaders");
    const ComputeKernel* registered = ComputeKernels::Find(shader->name(), kernelName);
    if (!registered) throw ArgumentException("kernel '" + kernelName + "' of compute shader '" + shader->name() + "' is not registered");
    // A copy, so that a kernel that re-registers itself does not pull the function away.
    ComputeKernel kernel = *registered;

    // The counts recorded with the command, replaced below when they come from a buffer.
    UInt3 groups{uint32_t(d.groupsX), uint32_t(d.groupsY), uint32_t(d.groupsZ)};
    if (d.indirect) {
        ComputeBuffer* args = d.buffer.get();
        if (!args || !args->IsValid()) throw ArgumentException("the arguments buffer has been released");
        e.resources.push_back({"arguments", args->name(), args->GetInstanceID(), false, ResourceState::Live});
        // Three counts of 4 bytes each take 12, so offset 8 needs a buffer of at least 20 bytes.
        if (size_t(d.offset) + 12 > args->bytes().size())
            throw ArgumentException("three group counts at offset " + std::to_string(d.offset) + " run past the arguments buffer's end");
        uint32_t words[3];
        args->ReadBytes(size_t(d.offset), reinterpret_cast<uint8_t*>(words), sizeof words);
        groups = {words[0], words[1], words[2]};
    }
    // The product is formed in 64 bits and must fit an int, because the log count, the loop bounds
    // and ParallelFor all take ints.
    uint64_t total = uint64_t(groups.x) * groups.y * groups.z;
    if (total > uint64_t(INT32_MAX)) throw ArgumentException("too many thread groups");
    e.values.push_back("groups=" + std::to_string(groups.x) + "x" + std::to_string(groups.y) + "x" + std::to_string(groups.z));
    e.count = int(total);

    // Every bound resource must be usable before a group runs.
    const ComputeShader::KernelBindings& bindings = shader->bindings(d.kernel);
    for (const auto& [id, buffer] : bindings.buffers) {
        if (!buffer || !buffer->IsValid()) throw ArgumentException("buffer " + PropertyId::NameOf(id) + " has been released");
        // Bindings are logged as writes, as nothing here tells whether the kernel reads or writes
        // them.
        e.resources.push_back({PropertyId::NameOf(id), buffer->name(), buffer->GetInstanceID(), true, ResourceState::Live});
    }
    for (const auto& [id, binding] : bindings.textures) {
        Texture* texture = binding.texture.get();
        if (!texture) throw ArgumentException("texture " + PropertyId::NameOf(id) + " has been destroyed");
        if (!texture->hasTexels() || binding.mip >= texture->levelCount())
            throw ArgumentException("texture " + PropertyId::NameOf(id) + " has no mip " + std::to_string(binding.mip));
        e.resources.push_back({PropertyId::NameOf(id), texture->name(), texture->GetInstanceID(), true, StateOf(texture)});
    }
    // Placed after the checks, so an empty dispatch still reports a released buffer or a missing
    // mip.
    if (total == 0) return;

    ComputeKernelContext base(*shader, d.kernel, groups, kernel.threadGroupSize);
    auto runGroups = [&](int begin, int end) {
        // Each batch works on its own copy, because groupId changes from group to group and
        // batches may run at the same time.
        ComputeKernelContext context = base;
        for (int g = begin; g < end; ++g) {
            uint32_t index = uint32_t(g);
            // Unrolls the flat number with x running fastest. For 4x3x2 groups, number 17 gives x
            // = 17 % 4 = 1, y = (17 / 4) % 3 = 1 and z = 17 / 12 = 1.
            context.groupId = {index % groups.x, (index / groups.x) % groups.y, index / (groups.x * groups.y)};
            kernel.function(context);
        }
    };
    // Only a kernel registered as groupIndependent is spread over threads; the others run in
    // ascending order on the calling thread, so one group can build on the results of those before
    // it.
    if (kernel.groupIndependent && total > 1) {
        // Aims at about four batches for each thread, the caller included, which evens out groups
        // of unequal cost. With 7 workers, 1000 groups give 1000 / 32 = 31 a batch; small totals
        // are raised to 1, as a batch cannot be empty.
        int batch = std::max(1, int(total / uint64_t(4 * (Jobs::WorkerCount() + 1))));
        Jobs::ParallelFor(int(total), batch, runGroups);
    } else {
        runGroups(0, int(total));
    }
}

// The command's flag chooses between a buffer and a texture as the source. The work is left to
// AsyncReadback, which also receives the callback.
void GraphicsDevice::RunReadback(const RenderCommand& c, FrameLogEntry& e) {
    const RenderCommandDetail& d = Detail(c);
    AsyncReadbackRequest request;
    if (c.flag) {
        ComputeBuffer* buffer = d.buffer.get();
        // Only a destroyed buffer throws. A released one is noted as released and still passed on,
        // so its outcome is up to the request.
        if (!buffer) throw ArgumentException("the buffer has been destroyed");
        e.resources.push_back({"source", buffer->name(), buffer->GetInstanceID(), false,
                               buffer->IsValid() ? ResourceState::Live : ResourceState::Released});
        // A negative size asks for the whole buffer, and the offset is then not used.
        request = d.size < 0 ? AsyncReadback::Request(buffer, d.readbackCallback)
                             : AsyncReadback::Request(buffer, d.size, d.offset, d.readbackCallback);
    } else {
        Texture* texture = Resolve(c.source);
        if (!texture) throw ArgumentException("the screen cannot be read back");
        NoteRead(e, "source", texture, texture->GetInstanceID());
        request = AsyncReadback::Request(texture, d.srcMip, d.readbackCallback);
    }
    e.bytes = request.byteCount();
    // A request that has already failed is noted as a value and not thrown, so the entry is not
    // marked as skipped. A failure that comes up later does not appear here.
    if (request.hasError()) e.values.push_back("failed: " + request.error());
}

} // namespace Zemble
