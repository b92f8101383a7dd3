/*
 * Records rendering work as a list of commands, without carrying any of it out here. Add appends a
 * RenderCommand; bulkier data goes to one of two side tables, bindings_ for render targets and
 * details_ for the rest, and the command keeps its index in detail. Arguments are checked before
 * anything is added, so a rejected call leaves the lists as they were. After AddDetailed,
 * commands_.back() and details_.back() belong to the same command, and many methods fill both.
 * Property blocks, matrix arrays and byte data are taken at recording time.
 */
#include "platform/engine/render/CommandBuffer.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/PropertyBlockSnapshots.h"

namespace Zemble {

namespace {

// The throws out of line: the checks run for every draw recorded.
[[noreturn, gnu::noinline, gnu::cold]] void NullMaterial(const char* what) {
    throw ArgumentNullException(std::string(what) + ": material is null");
}

// Called once a check has failed, so a mesh that is not null must have a bad submesh index.
// Calling it for a valid mesh would still throw.
[[noreturn, gnu::noinline, gnu::cold]] void BadMesh(const Mesh* mesh, int submesh, const char* what) {
    if (!mesh) throw ArgumentNullException(std::string(what) + ": mesh is null");
    throw ArgumentException(std::string(what) + ": submesh index " + std::to_string(submesh) + " is out of range");
}

inline void RequireMaterial(const Material* material, const char* what) {
    if (!material) [[unlikely]] NullMaterial(what);
}

inline void RequireMesh(const Mesh* mesh, int submesh, const char* what) {
    // max(1, ...) lets index 0 through for a mesh that reports no submeshes: with a count of 0,
    // index 0 passes and 1 throws. The null test must come first, as the count is read through the
    // pointer.
    if (!mesh || submesh < 0 || submesh >= std::max(1, mesh->subMeshCount())) [[unlikely]] BadMesh(mesh, submesh, what);
}

// Shared by the indirect draws and the indirect dispatch; words is the number of 4-byte arguments
// the command needs from offset on. The null test comes before the type and size are read.
void RequireArgs(const ComputeBuffer* args, int offset, int words, const char* what) {
    if (!args) throw ArgumentNullException(std::string(what) + ": arguments buffer is null");
    if (!(args->type() & ComputeBufferType::IndirectArguments))
        throw ArgumentException(std::string(what) + ": the buffer was not made for indirect arguments");
    if (offset < 0 || offset % 4 != 0) throw ArgumentException(std::string(what) + ": argument offset must be a non-negative multiple of 4");
    size_t bytes = size_t(args->count()) * size_t(args->stride());
    // The end may equal the size: 5 words at offset 0 need 20 bytes and fit a 20-byte buffer, but
    // at offset 4 they end at 24 and throw. The sum is in size_t, after offset is known not to be
    // negative.
    if (size_t(offset) + size_t(words) * 4 > bytes)
        throw ArgumentException(std::string(what) + ": " + std::to_string(words) + " arguments at offset " + std::to_string(offset) +
                                " do not fit the " + std::to_string(bytes) + "-byte buffer");
}

[[noreturn, gnu::noinline, gnu::cold]] void BadPass(int shaderPass) {
    throw ArgumentException("DrawMesh: shader pass " + std::to_string(shaderPass) + " is out of range");
}

// A null or empty block gives a null pointer, so a draw without values of its own takes no
// snapshot.
std::shared_ptr<const MaterialPropertyBlock> Snapshot(const MaterialPropertyBlock* properties) {
    // Values are taken when recorded, as later changes to the block must not reach this draw.
    return properties && !properties->isEmpty() ? PropertyBlockSnapshots::Take(*properties) : nullptr;
}

// Checks the slice as well as the mip level, both for their lower bound: slice -1 passes, -2
// throws.
void RequireMip(const RenderTargetIdentifier& target) {
    if (target.mipLevel < 0) throw ArgumentException("Render target mip level must not be negative");
    if (target.depthSlice < -1) throw ArgumentException("Render target slice must be -1 (all) or more");
}

} // namespace

// The reference holds until the next command is added, which may move the list; fill the command
// first.
RenderCommand& CommandBuffer::Add(CommandOp op) {
    RenderCommand& c = commands_.emplace_back();
    c.op = op;
    return c;
}

// Pushes the detail first, then the command that points at it: with two details present, the new
// one gets index 2. Add does not touch details_, so the returned reference is still good, and
// commands_.back() is the matching command. A further AddDetailed may move the table and end the
// reference.
RenderCommandDetail& CommandBuffer::AddDetailed(CommandOp op) {
    RenderCommandDetail& d = details_.emplace_back();
    Add(op).detail = uint32_t(details_.size() - 1);
    return d;
}

// Works like AddDetailed for the other table. The command's detail field then counts into
// bindings_, not details_, so op decides which table the index belongs to.
RenderTargetBinding& CommandBuffer::AddBinding() {
    RenderTargetBinding& b = bindings_.emplace_back();
    Add(CommandOp::SetRenderTarget).detail = uint32_t(bindings_.size() - 1);
    return b;
}

// The op test keeps an index into details_ from being read as one into bindings_. A command of
// another kind, or an index past the end, gets a shared empty binding, so the caller needs no null
// check.
const RenderTargetBinding& CommandBuffer::binding(const RenderCommand& command) const {
    static const RenderTargetBinding none{};
    return command.op == CommandOp::SetRenderTarget && command.detail < bindings_.size() ? bindings_[command.detail] : none;
}

// The reverse of binding(): refuses SetRenderTarget commands, whose index counts into bindings_,
// and returns a shared empty detail for them.
const RenderCommandDetail& CommandBuffer::detail(const RenderCommand& command) const {
    static const RenderCommandDetail none{};
    return command.op != CommandOp::SetRenderTarget && command.detail < details_.size() ? details_[command.detail] : none;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, RenderBufferLoadAction load, RenderBufferStoreAction store) {
    // The binding goes to the buffer's side table; the command keeps only its index.
    RequireMip(target);
    RenderTargetBinding& b = AddBinding();
    b.colors.emplace_back(target, load, store);
    b.depth.load = load;  // its target stays None
    b.depth.store = store;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, int mipLevel, CubemapFace face, int depthSlice) {
    // Works on a copy, as the caller's identifier is const; the mip, face and slice given here
    // replace the ones it carried, and the overload called next checks mip and slice.
    RenderTargetIdentifier t = target;
    t.mipLevel = mipLevel;
    t.cubeFace = face;
    t.depthSlice = depthSlice;
    SetRenderTarget(t);
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, RenderBufferLoadAction colorLoad, RenderBufferStoreAction colorStore,
                                    const RenderTargetIdentifier& depth, RenderBufferLoadAction depthLoad, RenderBufferStoreAction depthStore) {
    // Both targets are checked before AddBinding, so a bad depth target does not leave a binding
    // with the colour alone.
    RequireMip(color);
    RequireMip(depth);
    RenderTargetBinding& b = AddBinding();
    b.colors.emplace_back(color, colorLoad, colorStore);
    b.depth.Set(depth, depthLoad, depthStore);
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    SetRenderTarget(color, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store, depth, RenderBufferLoadAction::Load,
                    RenderBufferStoreAction::Store);
}

void CommandBuffer::SetRenderTarget(std::span<const RenderTargetIdentifier> colors, const RenderTargetIdentifier& depth) {
    // Tested before the local binding is filled; the remaining checks, such as having a target at
    // all, are made by the overload that takes a whole binding.
    if (colors.size() > size_t(RenderTargetBinding::kMaxColorTargets))
        throw ArgumentException("SetRenderTarget takes at most 8 colour targets");
    RenderTargetBinding b;
    for (const auto& c : colors) b.colors.push_back({c, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store});
    b.depth = {depth, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store};
    SetRenderTarget(b);
}

void CommandBuffer::SetRenderTarget(const RenderTargetBinding& binding) {
    if (binding.colors.empty() && binding.depth.target.IsNone()) throw ArgumentException("SetRenderTarget needs a colour or a depth target");
    if (binding.colors.size() > size_t(RenderTargetBinding::kMaxColorTargets))
        throw ArgumentException("SetRenderTarget takes at most 8 colour targets");
    for (const auto& c : binding.colors) RequireMip(c.target);
    RequireMip(binding.depth.target);
    AddBinding() = binding;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth) {
    RenderCommand& c = Add(CommandOp::ClearRenderTarget);
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.clearColorValue = backgroundColor;
    c.clearDepthValue = depth;
}

void CommandBuffer::GetTemporaryRT(PropertyId nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    // Zero is refused as well as negative sizes, before anything is recorded. The overload with
    // separate width and height ends up here too.
    if (descriptor.width <= 0 || descriptor.height <= 0) throw ArgumentException("GetTemporaryRT size must be positive");
    RenderCommand& c = Add(CommandOp::GetTemporaryRT);
    c.nameId = nameId;
    c.descriptor = descriptor;
    c.filter = filter;
}

void CommandBuffer::GetTemporaryRT(PropertyId nameId, int width, int height, int depthBuffer, FilterMode filter, RenderTextureFormat format) {
    GetTemporaryRT(nameId, RenderTextureDescriptor(width, height, format, depthBuffer), filter);
}

void CommandBuffer::ReleaseTemporaryRT(PropertyId nameId) { Add(CommandOp::ReleaseTemporaryRT).nameId = nameId; }

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, Material* material, int pass) {
    // -1 is let through along with real pass indices. A null material is allowed, unlike in the
    // draws, and then the pass has no upper limit: with a two-pass material 1 is accepted and 2
    // throws, with no material both are recorded.
    if (pass < -1) throw ArgumentException("Blit pass must be -1 or a pass index");
    if (material && pass >= material->passCount()) throw ArgumentException("Blit pass " + std::to_string(pass) + " is not a pass of the material");
    RenderCommand& c = Add(CommandOp::Blit);
    c.source = source;
    c.destination = destination;
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::AddCopy(const RenderTargetIdentifier& src, int srcElement, int srcMip, const RenderTargetIdentifier& dst, int dstElement, int dstMip) {
    // Here -1 means that the element or mip was not given. The overloads that take explicit
    // indices refuse -1 themselves before calling, so it arrives from the shorter ones.
    if (src.IsNone() || dst.IsNone()) throw ArgumentException("CopyTexture needs a source and a destination");
    if (srcElement < -1 || dstElement < -1 || srcMip < -1 || dstMip < -1) throw ArgumentException("CopyTexture element and mip must not be negative");
    RenderCommandDetail& d = AddDetailed(CommandOp::CopyTexture);
    RenderCommand& c = commands_.back();
    c.source = src;
    c.destination = dst;
    d.srcElement = srcElement, d.srcMip = srcMip, d.dstElement = dstElement, d.dstMip = dstMip;
}

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& src, const RenderTargetIdentifier& dst) { AddCopy(src, -1, -1, dst, -1, -1); }

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& src, int srcElement, const RenderTargetIdentifier& dst, int dstElement) {
    // AddCopy would take -1 as not given, so an explicit negative element has to be stopped here.
    if (srcElement < 0 || dstElement < 0) throw ArgumentException("CopyTexture element must not be negative");
    AddCopy(src, srcElement, -1, dst, dstElement, -1);
}

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& src, int srcElement, int srcMip, const RenderTargetIdentifier& dst, int dstElement, int dstMip) {
    if (srcElement < 0 || dstElement < 0 || srcMip < 0 || dstMip < 0) throw ArgumentException("CopyTexture element and mip must not be negative");
    AddCopy(src, srcElement, srcMip, dst, dstElement, dstMip);
}

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& src, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight,
                                const RenderTargetIdentifier& dst, int dstElement, int dstMip, int dstX, int dstY) {
    if (srcElement < 0 || dstElement < 0 || srcMip < 0 || dstMip < 0) throw ArgumentException("CopyTexture element and mip must not be negative");
    if (srcX < 0 || srcY < 0 || srcWidth < 0 || srcHeight < 0 || dstX < 0 || dstY < 0)
        throw ArgumentException("CopyTexture region must not be negative");
    AddCopy(src, srcElement, srcMip, dst, dstElement, dstMip);
    // The entry AddCopy has just pushed; nothing may be recorded between the two lines, or the
    // region would land on another command. The region flag tells this copy from those made
    // without a rectangle.
    RenderCommandDetail& d = details_.back();
    d.region = true;
    d.srcX = srcX, d.srcY = srcY, d.width = srcWidth, d.height = srcHeight, d.dstX = dstX, d.dstY = dstY;
}

// Checks nothing, so callers validate mesh, material and pass first. properties is left for the
// caller, who either takes a snapshot or shares one already held.
[[gnu::always_inline]] inline RenderCommand& CommandBuffer::AddDraw(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass) {
    RenderCommand& c = Add(CommandOp::DrawMesh);
    c.mesh = mesh;
    c.matrix = matrix;
    c.material = material;
    c.submesh = submeshIndex;
    c.pass = shaderPass;
    return c;
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass,
                             const MaterialPropertyBlock* properties) {
    // The material check must precede the pass check, which reads passCount through the pointer.
    // Pass -1 is accepted, and with 2 passes 0 and 1 are too.
    RequireMesh(mesh, submeshIndex, "DrawMesh");
    RequireMaterial(material, "DrawMesh");
    if (shaderPass < -1 || shaderPass >= material->passCount()) [[unlikely]] BadPass(shaderPass);
    AddDraw(mesh, matrix, material, submeshIndex, shaderPass).properties = Snapshot(properties);
}

// Shares the property values of a command recorded earlier in this buffer, so a run of draws with
// equal values can use one snapshot. command is an index into the recorded commands; with 4
// recorded, 0 to 3 are accepted. If that command has no values, the new draw has none either.
void CommandBuffer::DrawMeshWithValuesOf(size_t command, Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex,
                                         int shaderPass) {
    RequireMesh(mesh, submeshIndex, "DrawMesh");
    RequireMaterial(material, "DrawMesh");
    if (shaderPass < -1 || shaderPass >= material->passCount()) [[unlikely]] BadPass(shaderPass);
    if (command >= commands_.size()) throw ArgumentException("DrawMesh: no recorded command " + std::to_string(command) + " to take values of");
    // Held before adding: adding may move the commands.
    std::shared_ptr<const MaterialPropertyBlock> values = commands_[command].properties;
    AddDraw(mesh, matrix, material, submeshIndex, shaderPass).properties = std::move(values);
}

void CommandBuffer::DrawMeshInstanced(Mesh* mesh, int submeshIndex, Material* material, int shaderPass, std::span<const Matrix4x4> matrices,
                                      int count, const MaterialPropertyBlock* properties) {
    RequireMesh(mesh, submeshIndex, "DrawMeshInstanced");
    RequireMaterial(material, "DrawMeshInstanced");
    if (shaderPass < -1 || shaderPass >= material->passCount()) throw ArgumentException("DrawMeshInstanced: shader pass is out of range");
    // A negative count means all matrices given. With 3 matrices, -1 records 3, 2 records the
    // first two and 4 throws; 0 is recorded as a draw of no instances.
    if (count < 0) count = int(matrices.size());
    if (size_t(count) > matrices.size()) throw ArgumentException("DrawMeshInstanced: count is larger than the matrices given");
    // The limit applies to the resolved count, so a span of 1024 matrices with count -1 throws as
    // well.
    if (count > 1023) throw ArgumentException("DrawMeshInstanced: at most 1023 instances");
    RenderCommandDetail& d = AddDetailed(CommandOp::DrawMeshInstanced);
    RenderCommand& c = commands_.back();
    c.mesh = mesh;
    c.material = material;
    c.submesh = submeshIndex;
    c.pass = shaderPass;
    // Copied, so the caller's array may change or go away once the call returns.
    d.matrices.assign(matrices.begin(), matrices.begin() + count);
    d.instanceCount = count;
    c.properties = Snapshot(properties);
}

void CommandBuffer::DrawMeshInstancedIndirect(Mesh* mesh, int submeshIndex, Material* material, int shaderPass, ComputeBuffer* args,
                                              int argsOffset, const MaterialPropertyBlock* properties) {
    RequireMesh(mesh, submeshIndex, "DrawMeshInstancedIndirect");
    RequireMaterial(material, "DrawMeshInstancedIndirect");
    if (shaderPass < -1 || shaderPass >= material->passCount()) throw ArgumentException("DrawMeshInstancedIndirect: shader pass is out of range");
    // Five arguments, 20 bytes, as an indexed draw takes; the procedural form needs four. Range
    // and flag are checked now, but the argument values are not read here.
    RequireArgs(args, argsOffset, 5, "DrawMeshInstancedIndirect");
    RenderCommandDetail& d = AddDetailed(CommandOp::DrawMeshInstancedIndirect);
    RenderCommand& c = commands_.back();
    c.mesh = mesh;
    c.material = material;
    c.submesh = submeshIndex;
    c.pass = shaderPass;
    d.buffer = args;
    d.offset = argsOffset;
    c.properties = Snapshot(properties);
}

void CommandBuffer::DrawProcedural(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology, int vertexCount,
                                   int instanceCount, const MaterialPropertyBlock* properties) {
    RequireMaterial(material, "DrawProcedural");
    if (shaderPass < -1 || shaderPass >= material->passCount()) throw ArgumentException("DrawProcedural: shader pass is out of range");
    if (vertexCount < 0 || instanceCount < 0) throw ArgumentException("DrawProcedural: counts must not be negative");
    RenderCommandDetail& d = AddDetailed(CommandOp::DrawProcedural);
    RenderCommand& c = commands_.back();
    c.matrix = matrix;
    c.material = material;
    c.pass = shaderPass;
    d.topology = topology;
    d.vertexCount = vertexCount;
    d.instanceCount = instanceCount;
    c.properties = Snapshot(properties);
}

void CommandBuffer::DrawProceduralIndirect(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology,
                                           ComputeBuffer* args, int argsOffset, const MaterialPropertyBlock* properties) {
    RequireMaterial(material, "DrawProceduralIndirect");
    if (shaderPass < -1 || shaderPass >= material->passCount()) throw ArgumentException("DrawProceduralIndirect: shader pass is out of range");
    // Four words are 16 bytes: in a 32-byte buffer offset 16 ends at 32 and fits, 20 ends at 36
    // and throws.
    RequireArgs(args, argsOffset, 4, "DrawProceduralIndirect");
    RenderCommandDetail& d = AddDetailed(CommandOp::DrawProceduralIndirect);
    RenderCommand& c = commands_.back();
    c.matrix = matrix;
    c.material = material;
    c.pass = shaderPass;
    d.topology = topology;
    d.buffer = args;
    d.offset = argsOffset;
    c.properties = Snapshot(properties);
}

// For values that fit in the command itself. globalKind tells which value field was filled, so it
// must match the field the caller sets next.
RenderCommand& CommandBuffer::AddGlobal(PropertyId p, GlobalKind kind) {
    RenderCommand& c = Add(CommandOp::SetGlobal);
    c.nameId = p;
    c.globalKind = kind;
    return c;
}

// For arrays and buffers, whose value sits in the detail while the name and kind stay on the
// command.
RenderCommandDetail& CommandBuffer::AddDetailedGlobal(PropertyId p, GlobalKind kind) {
    RenderCommandDetail& d = AddDetailed(CommandOp::SetGlobal);
    RenderCommand& c = commands_.back();
    c.nameId = p;
    c.globalKind = kind;
    return d;
}

void CommandBuffer::SetGlobalFloat(PropertyId p, float value) { AddGlobal(p, GlobalKind::Float).floatValue = value; }
void CommandBuffer::SetGlobalInt(PropertyId p, int value) { AddGlobal(p, GlobalKind::Int).intValue = value; }
void CommandBuffer::SetGlobalVector(PropertyId p, const Vector4& value) { AddGlobal(p, GlobalKind::Vector).vectorValue = value; }
void CommandBuffer::SetGlobalMatrix(PropertyId p, const Matrix4x4& value) { AddGlobal(p, GlobalKind::Matrix).matrix = value; }
void CommandBuffer::SetGlobalTexture(PropertyId p, const RenderTargetIdentifier& texture) { AddGlobal(p, GlobalKind::Texture).source = texture; }
// Arrays are taken by value and moved in: a caller that passes a temporary or moves its vector
// avoids a copy, and one that passes its own vector can change it afterwards.
void CommandBuffer::SetGlobalFloatArray(PropertyId p, std::vector<float> values) { AddDetailedGlobal(p, GlobalKind::FloatArray).floatArray = std::move(values); }
void CommandBuffer::SetGlobalVectorArray(PropertyId p, std::vector<Vector4> values) { AddDetailedGlobal(p, GlobalKind::VectorArray).vectorArray = std::move(values); }
void CommandBuffer::SetGlobalMatrixArray(PropertyId p, std::vector<Matrix4x4> values) { AddDetailedGlobal(p, GlobalKind::MatrixArray).matrixArray = std::move(values); }
void CommandBuffer::SetGlobalBuffer(PropertyId p, ComputeBuffer* buffer) { AddDetailedGlobal(p, GlobalKind::Buffer).buffer = buffer; }

void CommandBuffer::SetGlobalConstantBuffer(ComputeBuffer* buffer, PropertyId p, int offset, int size) {
    if (offset < 0 || size < 0) throw ArgumentException("SetGlobalConstantBuffer: offset and size must not be negative");
    RenderCommandDetail& d = AddDetailedGlobal(p, GlobalKind::ConstantBuffer);
    d.buffer = buffer;
    d.offset = offset;
    d.size = size;
}

void CommandBuffer::EnableShaderKeyword(std::string_view keyword) { Add(CommandOp::EnableShaderKeyword).text = keyword; }
void CommandBuffer::DisableShaderKeyword(std::string_view keyword) { Add(CommandOp::DisableShaderKeyword).text = keyword; }

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    // Two matrices are needed: the view uses the command's own matrix field and the projection
    // goes to the detail.
    RenderCommandDetail& d = AddDetailed(CommandOp::SetViewProjectionMatrices);
    commands_.back().matrix = view;
    d.projection = projection;
}

void CommandBuffer::SetViewport(const Rect& pixelRect) {
    if (pixelRect.width < 0 || pixelRect.height < 0) throw ArgumentException("SetViewport: size must not be negative");
    Add(CommandOp::SetViewport).rect = pixelRect;
}

void CommandBuffer::EnableScissorRect(const Rect& scissor) {
    if (scissor.width < 0 || scissor.height < 0) throw ArgumentException("EnableScissorRect: size must not be negative");
    Add(CommandOp::EnableScissorRect).rect = scissor;
}

void CommandBuffer::DisableScissorRect() { Add(CommandOp::DisableScissorRect); }
void CommandBuffer::SetInvertCulling(bool invert) { Add(CommandOp::SetInvertCulling).flag = invert; }
void CommandBuffer::BeginSample(std::string_view name) { Add(CommandOp::BeginSample).text = name; }
void CommandBuffer::EndSample(std::string_view name) { Add(CommandOp::EndSample).text = name; }

// size and offset are in bytes and give the range that is checked; start is tested for its sign
// and plays no part in that range.
void CommandBuffer::AddBufferData(ComputeBuffer* buffer, const uint8_t* bytes, size_t size, size_t offset, int start) {
    if (!buffer) throw ArgumentNullException("SetBufferData: buffer is null");
    if (start < 0) throw ArgumentException("SetBufferData: buffer start must not be negative");
    size_t capacity = size_t(buffer->count()) * size_t(buffer->stride());
    // Written as a subtraction so offset + size cannot wrap. With 64 bytes, offset 48 leaves 16,
    // so size 16 fits and 17 throws; an offset over 64 is caught first, before capacity - offset
    // could wrap.
    if (offset > capacity || size > capacity - offset) throw ArgumentException("SetBufferData range is outside the buffer");
    RenderCommandDetail& d = AddDetailed(CommandOp::SetBufferData);
    d.buffer = buffer;
    d.offset = int(offset);
    // The bytes are copied now, so the caller may reuse its memory straight after recording.
    d.data.assign(bytes, bytes + size);
}

void CommandBuffer::SetBufferCounterValue(ComputeBuffer* buffer, uint32_t counterValue) {
    if (!buffer) throw ArgumentNullException("SetBufferCounterValue: buffer is null");
    RenderCommandDetail& d = AddDetailed(CommandOp::SetBufferCounterValue);
    d.buffer = buffer;
    d.counter = counterValue;
}

void CommandBuffer::CopyCounterValue(ComputeBuffer* src, ComputeBuffer* dst, int dstOffsetBytes) {
    if (!src || !dst) throw ArgumentNullException("CopyCounterValue: buffer is null");
    if (dstOffsetBytes < 0 || dstOffsetBytes % 4 != 0) throw ArgumentException("CopyCounterValue: offset must be a non-negative multiple of 4");
    // The counter takes 4 bytes, so in a 16-byte buffer offset 12 is the last that fits; 16 would
    // end at 20.
    if (size_t(dstOffsetBytes) + 4 > size_t(dst->count()) * size_t(dst->stride())) throw ArgumentException("CopyCounterValue: offset is outside the buffer");
    RenderCommandDetail& d = AddDetailed(CommandOp::CopyCounterValue);
    d.buffer = src;
    d.otherBuffer = dst;
    d.offset = dstOffsetBytes;
}

// Common start of the compute commands: checks shader and kernel, then records a SetComputeParam,
// which the dispatches turn into their own op. Kernel -1 stands for a value not tied to one
// kernel, as the float, int, vector and matrix setters use it. With 3 kernels, -1 to 2 pass; -2
// and 3 throw.
RenderCommandDetail& CommandBuffer::AddCompute(ComputeShader* shader, int kernelIndex, const char* what) {
    if (!shader) throw ArgumentNullException(std::string(what) + ": compute shader is null");
    if (kernelIndex != -1 && (kernelIndex < 0 || kernelIndex >= shader->kernelCount()))
        throw IndexOutOfRangeException(std::string(what) + ": kernel index " + std::to_string(kernelIndex) + " is out of range");
    RenderCommandDetail& d = AddDetailed(CommandOp::SetComputeParam);
    d.computeShader = shader;
    d.kernel = kernelIndex;
    return d;
}

void CommandBuffer::SetComputeBufferParam(ComputeShader* shader, int kernelIndex, PropertyId nameId, ComputeBuffer* buffer) {
    // Tested before AddCompute, which already records the command; a throw after it would leave
    // one without a buffer.
    if (!buffer) throw ArgumentNullException("SetComputeBufferParam: buffer is null");
    RenderCommandDetail& d = AddCompute(shader, kernelIndex, "SetComputeBufferParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Buffer;
    c.nameId = nameId;
    d.buffer = buffer;
}

void CommandBuffer::SetComputeTextureParam(ComputeShader* shader, int kernelIndex, PropertyId nameId, const RenderTargetIdentifier& texture,
                                           int mipLevel) {
    if (mipLevel < 0) throw ArgumentException("SetComputeTextureParam: mip level must not be negative");
    RenderCommandDetail& d = AddCompute(shader, kernelIndex, "SetComputeTextureParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Texture;
    c.nameId = nameId;
    c.source = texture;
    d.dstMip = mipLevel;
}

void CommandBuffer::SetComputeFloatParam(ComputeShader* shader, PropertyId nameId, float value) {
    AddCompute(shader, -1, "SetComputeFloatParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Float, c.nameId = nameId, c.floatValue = value;
}

void CommandBuffer::SetComputeIntParam(ComputeShader* shader, PropertyId nameId, int value) {
    AddCompute(shader, -1, "SetComputeIntParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Int, c.nameId = nameId, c.intValue = value;
}

void CommandBuffer::SetComputeVectorParam(ComputeShader* shader, PropertyId nameId, const Vector4& value) {
    AddCompute(shader, -1, "SetComputeVectorParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Vector, c.nameId = nameId, c.vectorValue = value;
}

void CommandBuffer::SetComputeMatrixParam(ComputeShader* shader, PropertyId nameId, const Matrix4x4& value) {
    AddCompute(shader, -1, "SetComputeMatrixParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::Matrix, c.nameId = nameId, c.matrix = value;
}

void CommandBuffer::SetComputeVectorArrayParam(ComputeShader* shader, PropertyId nameId, std::vector<Vector4> values) {
    RenderCommandDetail& d = AddCompute(shader, -1, "SetComputeVectorArrayParam");
    RenderCommand& c = commands_.back();
    c.globalKind = GlobalKind::VectorArray, c.nameId = nameId;
    d.vectorArray = std::move(values);
}

void CommandBuffer::DispatchCompute(ComputeShader* shader, int kernelIndex, int threadGroupsX, int threadGroupsY, int threadGroupsZ) {
    if (threadGroupsX < 0 || threadGroupsY < 0 || threadGroupsZ < 0) throw ArgumentException("DispatchCompute: group counts must not be negative");
    // AddCompute accepts -1, which names no kernel to run, so a dispatch has to refuse it first.
    if (kernelIndex < 0) throw IndexOutOfRangeException("DispatchCompute: kernel index " + std::to_string(kernelIndex) + " is out of range");
    RenderCommandDetail& d = AddCompute(shader, kernelIndex, "DispatchCompute");
    // AddCompute recorded a SetComputeParam. Changing the op keeps the detail index right, as both
    // kinds use details_.
    commands_.back().op = CommandOp::DispatchCompute;
    d.groupsX = threadGroupsX, d.groupsY = threadGroupsY, d.groupsZ = threadGroupsZ;
}

void CommandBuffer::DispatchCompute(ComputeShader* shader, int kernelIndex, ComputeBuffer* indirectBuffer, uint32_t argsOffset) {
    if (kernelIndex < 0) throw IndexOutOfRangeException("DispatchCompute: kernel index " + std::to_string(kernelIndex) + " is out of range");
    // The offset is passed on as an int, so a value above INT32_MAX must be refused before the
    // casts below could turn it negative.
    if (argsOffset > uint32_t(INT32_MAX)) throw ArgumentException("DispatchCompute: argument offset is too large");
    // Three words, the group counts in x, y and z, take 12 bytes. Checked before AddCompute so
    // that a bad buffer records nothing.
    RequireArgs(indirectBuffer, int(argsOffset), 3, "DispatchCompute");
    RenderCommandDetail& d = AddCompute(shader, kernelIndex, "DispatchCompute");
    commands_.back().op = CommandOp::DispatchCompute;
    d.indirect = true;
    d.buffer = indirectBuffer;
    d.offset = int(argsOffset);
}

void CommandBuffer::RequestAsyncReadback(ComputeBuffer* buffer, std::function<void(AsyncReadbackRequest)> callback) {
    if (!buffer) throw ArgumentNullException("RequestAsyncReadback: buffer is null");
    RenderCommandDetail& d = AddDetailed(CommandOp::RequestAsyncReadback);
    // Marks the source as a buffer; the texture overload leaves flag alone.
    commands_.back().flag = true;
    d.buffer = buffer;
    // -1 stands for the whole buffer, a size the overload with a range refuses, so the two cannot
    // be confused.
    d.size = -1;
    d.readbackCallback = std::move(callback);
}

void CommandBuffer::RequestAsyncReadback(ComputeBuffer* buffer, int size, int offset, std::function<void(AsyncReadbackRequest)> callback) {
    if (!buffer) throw ArgumentNullException("RequestAsyncReadback: buffer is null");
    // Negative values are tested first, then the sum in size_t. With 64 bytes, size 32 at offset
    // 32 fits and offset 33 throws; size 0 is accepted.
    if (size < 0 || offset < 0 || size_t(size) + size_t(offset) > size_t(buffer->count()) * size_t(buffer->stride()))
        throw ArgumentException("RequestAsyncReadback: the range is outside the buffer");
    RenderCommandDetail& d = AddDetailed(CommandOp::RequestAsyncReadback);
    commands_.back().flag = true;
    d.buffer = buffer;
    d.size = size;
    d.offset = offset;
    d.readbackCallback = std::move(callback);
}

void CommandBuffer::RequestAsyncReadback(const RenderTargetIdentifier& texture, int mipIndex, std::function<void(AsyncReadbackRequest)> callback) {
    if (mipIndex < 0) throw ArgumentException("RequestAsyncReadback: mip level must not be negative");
    RenderCommandDetail& d = AddDetailed(CommandOp::RequestAsyncReadback);
    commands_.back().source = texture;
    d.srcMip = mipIndex;
    d.readbackCallback = std::move(callback);
}

// There is no default label, so compilers that check enum switches can report a new op without a
// name. The final return covers a value outside the listed ones and keeps the result non-null.
// ReleaseTemporary and ReleaseTemporaryRT are separate ops, so keep their names apart.
const char* CommandOpName(CommandOp op) {
    switch (op) {
    case CommandOp::SetRenderTarget: return "SetRenderTarget";
    case CommandOp::ClearRenderTarget: return "ClearRenderTarget";
    case CommandOp::GetTemporaryRT: return "GetTemporaryRT";
    case CommandOp::ReleaseTemporaryRT: return "ReleaseTemporaryRT";
    case CommandOp::Blit: return "Blit";
    case CommandOp::CopyTexture: return "CopyTexture";
    case CommandOp::DrawMesh: return "DrawMesh";
    case CommandOp::DrawMeshInstanced: return "DrawMeshInstanced";
    case CommandOp::DrawMeshInstancedIndirect: return "DrawMeshInstancedIndirect";
    case CommandOp::DrawProcedural: return "DrawProcedural";
    case CommandOp::DrawProceduralIndirect: return "DrawProceduralIndirect";
    case CommandOp::SetGlobal: return "SetGlobal";
    case CommandOp::EnableShaderKeyword: return "EnableShaderKeyword";
    case CommandOp::DisableShaderKeyword: return "DisableShaderKeyword";
    case CommandOp::SetViewProjectionMatrices: return "SetViewProjectionMatrices";
    case CommandOp::SetViewport: return "SetViewport";
    case CommandOp::EnableScissorRect: return "EnableScissorRect";
    case CommandOp::DisableScissorRect: return "DisableScissorRect";
    case CommandOp::SetInvertCulling: return "SetInvertCulling";
    case CommandOp::BeginSample: return "BeginSample";
    case CommandOp::EndSample: return "EndSample";
    case CommandOp::SetBufferData: return "SetBufferData";
    case CommandOp::SetBufferCounterValue: return "SetBufferCounterValue";
    case CommandOp::CopyCounterValue: return "CopyCounterValue";
    case CommandOp::SetComputeParam: return "SetComputeParam";
    case CommandOp::DispatchCompute: return "DispatchCompute";
    case CommandOp::RequestAsyncReadback: return "RequestAsyncReadback";
    case CommandOp::ReleaseTemporary: return "ReleaseTemporary";
    case CommandOp::Submit: return "Submit";
    }
    return "?";
}

} // namespace Zemble
