/*
 * Carries out graphics commands on the CPU: clears, blits and draws become calls to the Rasterizer
 * over the texel and depth memory of textures, while copies and buffer writes go straight to
 * memory. The bound attachments are turned into a Rasterizer::Target, the viewport, scissor and
 * culling settings into a Rasterizer::State, and shader programs looked up by material and pass do
 * the shading. With rasterization() off, blits and draws paint nothing, but clears still fill
 * whole slices and copies still run.
 */
#include "platform/engine/render/CpuGraphicsDevice.h"

#include "platform/engine/render/GL.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/base/Debug.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ShaderPrograms.h"

namespace Zemble {

namespace {

// The slices an attachment covers: its face or slice, or all with slice -1.
template <class F>
void ForSlices(const RenderTexture& rt, const RenderTargetIdentifier& id, F&& f) {
    int slices = rt.MipSlices(id.mipLevel);
    // A cube face takes precedence over depthSlice, so a face is visited alone even when
    // depthSlice is -1.
    if (id.cubeFace != CubemapFace::Unknown) return f(int(id.cubeFace));
    if (id.depthSlice < 0) {
        for (int s = 0; s < slices; ++s) f(s);
        return;
    }
    f(id.depthSlice);
}

// For painting, which goes to a single slice: unlike in ForSlices, a depthSlice of -1 means slice
// 0 here, not all of them.
int SliceOf(const RenderTargetIdentifier& id) {
    if (id.cubeFace != CubemapFace::Unknown) return int(id.cubeFace);
    return std::max(0, id.depthSlice);
}

// A target over one slice of a texture: colour, or depth for a depth format.
Rasterizer::Target SliceTarget(Texture* texture, int mip, int slice, bool withDepth) {
    Rasterizer::Target t;
    // A missing texture, one without texels or a mip past the last level gives a default target
    // with no colour, which the callers test for.
    if (!texture || !texture->hasTexels() || mip >= texture->levelCount()) return t;
    auto* rt = dynamic_cast<RenderTexture*>(texture);
    t.width = texture->MipWidth(mip), t.height = texture->MipHeight(mip);
    // A depth format fills only the depth part and leaves `color` null; OnBlit relies on that to
    // recognise such a destination. Depth memory is attached at mip 0 only.
    if (rt && RenderTexture::IsDepthFormat(rt->format())) {
        if (mip == 0) t.depth = rt->DepthStencilBytes(slice);
        return t;
    }
    t.color = texture, t.mip = mip, t.slice = slice;
    if (withDepth && rt && mip == 0) t.depth = rt->DepthStencilBytes(slice);
    return t;
}

float FarDepth() { return SystemInfo::usesReversedZBuffer() ? 0.0f : 1.0f; }

const RenderState& BlitState() {
    static const RenderState s = [] {
        RenderState r;
        r.cull = CullMode::Off;
        r.zTest = CompareFunction::Always;
        r.zWrite = false;
        return r;
    }();
    return s;
}

} // namespace

void CpuGraphicsDevice::LogOnce(const std::string& key, const std::string& message) {
    // The insert succeeds only the first time a key is seen, so a draw repeated every frame warns
    // once. The key, not the message, decides what counts as a repeat.
    if (logged_.insert(key).second) Debug::LogWarning(message);
}

// The texture an attachment really paints into: its own if it has one, else the back buffer when
// it names the camera target and no cameraTarget() is set. Null means there is nothing to paint,
// and callers skip it.
Texture* CpuGraphicsDevice::PaintedTexture(const Attachment& a) {
    if (a.texture) return a.texture.get();
    if (a.id.IsCameraTarget() && !cameraTarget()) return backBuffer();
    return nullptr;
}

// The part of the state that clears, blits and draws have in common; draws and blits still have to
// fill in `render` for each pass.
Rasterizer::State CpuGraphicsDevice::BaseState(bool intoTexture) const {
    Rasterizer::State s;
    s.viewport = viewport();
    s.scissorEnabled = scissorEnabled();
    s.scissor = scissorRect();
    // The process-wide switch flips what the command buffers set.
    s.invertCulling = invertCulling() != GL::invertCulling();
    s.reversedZ = SystemInfo::usesReversedZBuffer();
    // That device's projection into textures is flipped (its textures start at the top);
    // ours start at the bottom, so it is flipped back.
    s.flipY = s.reversedZ && intoTexture;
    return s;
}

Rasterizer::Target CpuGraphicsDevice::BoundTarget() {
    Rasterizer::Target t;
    const auto& colors = boundColors();
    const Attachment& depth = boundDepth();
    // Only the first colour attachment is painted. It brings its texture's own depth along, which
    // a separately bound depth may replace below.
    if (!colors.empty()) {
        const Attachment& a = colors[0];
        t = SliceTarget(PaintedTexture(a), a.id.mipLevel, SliceOf(a.id), true);
    }
    if (depth.texture) {
        auto* rt = dynamic_cast<RenderTexture*>(depth.texture.get());
        if (rt && rt->IsCreated()) {
            auto bytes = rt->DepthStencilBytes(SliceOf(depth.id));
            // With no colour target the depth texture gives the size, so a depth-only pass can
            // still draw.
            if (t.width == 0 && t.height == 0) t.width = rt->width(), t.height = rt->height();
            // Depth must match the colour level in size, since both are addressed by the same
            // pixel. Colour at mip 1 of a 256 texture is 128 wide: a 128 depth texture is
            // attached, a 256 one is not.
            if (rt->width() == t.width && rt->height() == t.height) t.depth = bytes;
        }
    } else if (!depth.id.IsNone() && depth.id.IsCameraTarget() && !cameraTarget()) {
        if (RenderTexture* screen = backBuffer()) {
            if (t.width == 0 && t.height == 0) t.width = screen->width(), t.height = screen->height();
            if (screen->width() == t.width && screen->height() == t.height) t.depth = screen->DepthStencilBytes(0);
        }
    }
    return t;
}

void CpuGraphicsDevice::OnSetRenderTarget(const std::vector<Attachment>& colors, const Attachment* depth) {
    if (!rasterization()) return;
    auto mark = [&](const Attachment& a, bool depthOnly) {
        // Only DontCare contents are overwritten, here with a fixed colour and far depth, so a
        // pass cannot depend on what was there before. Other load actions keep the contents.
        if (a.load != RenderBufferLoadAction::DontCare) return;
        auto* rt = dynamic_cast<RenderTexture*>(PaintedTexture(a));
        if (!rt || !rt->IsCreated()) return;
        ForSlices(*rt, a.id, [&](int slice) {
            // For a depth attachment the colour of its texture is kept and only depth and stencil
            // are refilled.
            if (!depthOnly && !RenderTexture::IsDepthFormat(rt->format())) rt->FillSlice(kDontCareColor, slice, a.id.mipLevel);
            if (auto bytes = rt->DepthStencilBytes(slice); !bytes.empty() && a.id.mipLevel == 0) rt->FillDepthStencil(FarDepth(), 0, slice);
        });
    };
    for (const Attachment& a : colors) mark(a, false);
    if (depth) mark(*depth, true);
}

void CpuGraphicsDevice::OnClear(const std::vector<Attachment>& colors, const Attachment* depth, const RenderCommand& c) {
    if (rasterization()) {
        // Only the viewport and the scissor rectangle are cleared, as on a GPU; a reversed
        // depth buffer takes the depth turned around (1, far, clears to 0).
        Rasterizer::State state = BaseState(false);
        const float clearDepth = state.reversedZ ? 1.0f - c.clearDepthValue : c.clearDepthValue;
        for (const Attachment& a : colors) {
            auto* rt = dynamic_cast<RenderTexture*>(PaintedTexture(a));
            if (!rt || !rt->IsCreated()) continue;
            ForSlices(*rt, a.id, [&](int slice) {
                // Takes the texture's own depth along at mip 0, so one call clears both colour and
                // depth as the command asks.
                Rasterizer::Target t = SliceTarget(rt, a.id.mipLevel, slice, true);
                Rasterizer::Clear(t, state, c.clearColor, c.clearColorValue, c.clearDepth, clearDepth);
            });
        }
        RenderTexture* rt = nullptr;
        if (depth) rt = dynamic_cast<RenderTexture*>(depth->texture ? depth->texture.get() : PaintedTexture(*depth));
        if (rt && rt->IsCreated() && c.clearDepth) {
            // A separately bound depth is cleared on its own, with the colour flag off so that no
            // colour is written.
            ForSlices(*rt, depth->id, [&](int slice) {
                Rasterizer::Target t;
                t.width = rt->width(), t.height = rt->height();
                t.depth = rt->DepthStencilBytes(slice);
                Rasterizer::Clear(t, state, false, Color(), true, clearDepth);
            });
        }
        return;
    }
    // Without rasterization whole slices are filled, whatever the viewport and scissor. Only
    // attachments with a texture of their own take part; the back buffer is not looked up.
    for (const Attachment& a : colors) {
        auto* rt = dynamic_cast<RenderTexture*>(a.texture.get());
        if (!rt || !rt->IsCreated()) continue;
        ForSlices(*rt, a.id, [&](int slice) {
            // A depth format bound as colour answers to the depth flag and ignores the clear
            // colour.
            if (RenderTexture::IsDepthFormat(rt->format())) {
                if (c.clearDepth) rt->FillDepthStencil(c.clearDepthValue, 0, slice);
                return;
            }
            if (c.clearColor) rt->FillSlice(c.clearColorValue, slice, a.id.mipLevel);
            if (c.clearDepth && rt->hasDepth() && a.id.mipLevel == 0) rt->FillDepthStencil(c.clearDepthValue, 0, slice);
        });
    }
    if (depth && c.clearDepth) {
        auto* rt = dynamic_cast<RenderTexture*>(depth->texture.get());
        if (!rt || !rt->IsCreated() || !(rt->hasDepth() || RenderTexture::IsDepthFormat(rt->format()))) return;
        ForSlices(*rt, depth->id, [&](int slice) { rt->FillDepthStencil(c.clearDepthValue, 0, slice); });
    }
}

void CpuGraphicsDevice::OnBlit(Texture* source, const Attachment& destination, const RenderCommand& c) {
    if (!rasterization()) return;
    // A camera-target source without a texture reads from the back buffer, by the same rule as
    // PaintedTexture.
    if (!source && c.source.IsCameraTarget() && !cameraTarget()) source = backBuffer();
    Texture* into = PaintedTexture(destination);
    if (!into) return;
    Rasterizer::Target target = SliceTarget(into, destination.id.mipLevel, SliceOf(destination.id), false);
    // No colour means either a depth format or a destination that cannot be painted; the level
    // check below tells them apart. Depth is emptied so the memory being written is not also bound
    // as the depth buffer.
    if (!target.color) {
        // A depth format written by a blit (copy depth) takes the program's colour as depth.
        if (into->hasTexels() && destination.id.mipLevel < into->levelCount()) {
            target.color = into, target.mip = destination.id.mipLevel, target.slice = SliceOf(destination.id);
            target.depth = {};
        } else {
            return;
        }
    }
    Material* material = c.material.get();
    std::vector<int> passes;
    // A negative pass runs every pass of the material in order: -1 with three passes gives 0, 1,
    // 2. Without a material it becomes pass 0. Each pass reads the same source and writes the same
    // target.
    if (material && c.pass < 0) for (int p = 0; p < material->passCount(); ++p) passes.push_back(p);
    else passes.push_back(std::max(c.pass, 0));
    for (int pass : passes) {
        const ShaderProgram& program = ShaderPrograms::ForBlit(material, pass);
        Rasterizer::State state = BaseState(false);
        // The viewport and scissor set for draws are not applied to a blit.
        state.viewport = Rect();
        state.scissorEnabled = false;
        const ShaderPass* p = material && material->shader() ? material->shader()->GetPass(pass) : nullptr;
        // The order matters: the pass state or the blit default comes first, then culling is
        // turned off, and a program with its own render state replaces all of it, culling
        // included.
        state.render = p ? p->state : BlitState();
        state.render.cull = CullMode::Off;
        if (program.renderState) state.render = *program.renderState;
        ShaderContext context(material, nullptr);
        context.reversedZ = state.reversedZ;
        Rasterizer::Blit(target, state, program, context, source);
    }
}

void CpuGraphicsDevice::OnCopyTexture(const Texture& src, Texture& dst, const CopyRegion& r) {
    // Texel by texel through four floats, so any two formats copy into each other.
    if (src.texelLayout() == dst.texelLayout()) {
        // With equal layouts the rows are copied as raw bytes, with no trip through floats. The
        // region must lie inside both levels.
        size_t texel = TexelFormat::BytesPerTexel(src.texelLayout());
        auto from = src.LevelBytes(r.srcMip);
        auto to = dst.MutableLevelBytes(r.dstMip);
        int sw = src.MipWidth(r.srcMip), sh = src.MipHeight(r.srcMip);
        int dw = dst.MipWidth(r.dstMip), dh = dst.MipHeight(r.dstMip);
        for (int y = 0; y < r.height; ++y) {
            // Texels are stored slice by slice, then row by row. In a 4x4 level with 4-byte
            // texels, slice 1, row 2, x 1 starts at ((1 * 4 + 2) * 4 + 1) * 4 = byte 100.
            size_t s = ((size_t(r.srcSlice) * size_t(sh) + size_t(r.srcY + y)) * size_t(sw) + size_t(r.srcX)) * texel;
            size_t d = ((size_t(r.dstSlice) * size_t(dh) + size_t(r.dstY + y)) * size_t(dw) + size_t(r.dstX)) * texel;
            std::memcpy(to.data() + d, from.data() + s, size_t(r.width) * texel);
        }
        return;
    }
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            dst.StoreTexel(r.dstX + x, r.dstY + y, src.LoadTexel(r.srcX + x, r.srcY + y, r.srcSlice, r.srcMip), r.dstSlice, r.dstMip);
}

// Builds one index list for the command, then for each pass and instance shades the vertices and
// hands them to the Rasterizer with that list. Indices refer to positions in `shaded`, so both
// must use the same vertex numbering.
void CpuGraphicsDevice::OnDraw(const RenderCommand& c, const DrawInfo& info) {
    if (!rasterization()) return;
    Material* material = c.material.get();
    if (!material) return;
    Rasterizer::Target target = BoundTarget();
    if (target.width <= 0 || target.height <= 0) return;
    // False only when the first colour attachment is the camera target without a texture. A
    // depth-only pass counts as drawing into a texture, which decides the vertical flip in
    // BaseState.
    const bool intoTexture = boundColors().empty() || boundColors()[0].texture || !boundColors()[0].id.IsCameraTarget();

    // The buffer's matrices, else the camera's.
    Matrix4x4 view = viewMatrix(), projection = projectionMatrix();
    // Matrices set through the command buffer win. Without them the current camera's are used, and
    // with no camera either the buffer's values stay as they are.
    if (!matricesSet()) {
        if (Camera* camera = Camera::current()) {
            view = camera->worldToCameraMatrix();
            projection = Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), camera->targetTexture.get() != nullptr);
        }
    }

    const Mesh* mesh = c.mesh.get();
    MeshTopology topology = info.topology;
    std::vector<uint32_t> indices;
    int vertexCount = 0;
    if (mesh) {
        // An out-of-range submesh is moved to the nearest one: 5 of 2 becomes 1. Only the topology
        // is taken from it; the index range comes from `info`.
        topology = mesh->GetSubMesh(std::max(0, std::min(c.submesh, mesh->subMeshCount() - 1))).topology;
        const auto& all = mesh->triangles();
        int64_t first = info.firstVertexOrIndex, count = info.vertexOrIndexCount;
        // Cuts the range to the indices the mesh has: with 36 indices, first 30 and count 12 leave
        // 6. In 64 bits the sums cannot overflow.
        first = std::clamp<int64_t>(first, 0, int64_t(all.size()));
        count = std::clamp<int64_t>(count, 0, int64_t(all.size()) - first);
        indices.reserve(size_t(count));
        for (int64_t i = first; i < first + count; ++i) {
            // The base vertex may be negative, hence the signed sum. A bad index is replaced
            // rather than left out, so the indices after it still group into the same primitives.
            int64_t v = int64_t(all[size_t(i)]) + info.baseVertex;
            // Out-of-range vertices drop their primitive in the rasteriser.
            indices.push_back(v < 0 || v >= int64_t(mesh->vertices().size()) ? UINT32_MAX : uint32_t(v));
        }
        vertexCount = int(mesh->vertices().size());
    } else {
        // Without a mesh the indices simply count up from 0; the first vertex is added later, to
        // vertexId only.
        vertexCount = info.vertexOrIndexCount;
        for (int i = 0; i < vertexCount; ++i) indices.push_back(uint32_t(i));
    }
    // Counts read from GPU buffers may be anything: past this much work a draw is not painted.
    constexpr int64_t kMaxWork = int64_t(1) << 26;
    // The cost is counted in shaded vertices, and for a mesh that is all its vertices per
    // instance, however few indices are drawn. The limit is 67,108,864: 1,000,000 vertices paint
    // with 50 instances but not with 100.
    if (int64_t(vertexCount) * int64_t(info.instanceCount) > kMaxWork) {
        LogOnce("too-large:" + material->name(), "Draw of " + material->name() + " is too large to paint (" + std::to_string(vertexCount) +
                                                     " vertices x " + std::to_string(info.instanceCount) + " instances): not painted");
        return;
    }

    for (int pass : info.passes) {
        const ShaderProgram& program = ShaderPrograms::ForDraw(*material, pass);
        const ShaderPass* p = material->shader() ? material->shader()->GetPass(pass) : nullptr;
        // With no mesh there are no positions for the default transform to work on, so only this
        // pass is skipped and the others still run.
        if (!mesh && !program.vertex) {
            LogOnce("procedural:" + (material->shader() ? material->shader()->name() : std::string()) + ":" + (p ? p->name : std::string()),
                    "Procedural draw of " + material->name() + " has no vertex part: not painted");
            continue;
        }
        Rasterizer::State state = BaseState(intoTexture);
        state.render = p ? p->state : RenderState();
        // A program's own render state replaces the pass's state as a whole; the two are not
        // merged.
        if (program.renderState) state.render = *program.renderState;

        ShaderContext context(material, c.properties.get());
        context.view = view;
        context.projection = projection;
        context.viewProjection = projection * view;
        context.cameraPosition = view.inverse().GetPosition();
        context.reversedZ = state.reversedZ;
        // Runs once per pass, after the matrices are in place and before the first vertex, so it
        // can use them to prepare the context.
        if (program.begin) program.begin(context);

        // Reused by every instance, which works because each one is drawn before the next
        // overwrites it.
        std::vector<ShaderVaryings> shaded(static_cast<size_t>(vertexCount));
        for (int instance = 0; instance < info.instanceCount; ++instance) {
            Matrix4x4 objectToWorld = c.matrix;
            // Only an instanced mesh draw takes a matrix per instance; other draws, and instances
            // past the end of the list, use the command's matrix.
            if (c.op == CommandOp::DrawMeshInstanced && size_t(instance) < info.matrices.size()) objectToWorld = info.matrices[size_t(instance)];
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a scale of (2, 1, 1) scales normals by (0.5, 1, 1).
            Matrix4x4 normalMatrix = objectToWorld.inverse().transpose();
            ShaderVertex in;
            in.mesh = mesh;
            in.instanceId = info.firstInstance + instance;
            in.objectToWorld = &objectToWorld;
            in.normalMatrix = &normalMatrix;
            for (int v = 0; v < vertexCount; ++v) {
                if (mesh) {
                    size_t i = size_t(v);
                    in.vertexIndex = v;
                    in.vertexId = v;
                    in.position = mesh->vertices()[i];
                    // Attributes the mesh lacks, or has too few of, fall back to defaults: zero,
                    // and white for colour so that multiplying by it changes nothing.
                    in.normal = i < mesh->normals().size() ? mesh->normals()[i] : Vector3();
                    in.tangent = i < mesh->tangents().size() ? mesh->tangents()[i] : Vector4();
                    in.color = i < mesh->colors().size() ? mesh->colors()[i] : Color(1, 1, 1, 1);
                    in.uv0 = i < mesh->uv(0).size() ? mesh->uv(0)[i] : Vector2();
                    in.uv1 = i < mesh->uv(1).size() ? mesh->uv(1)[i] : Vector2();
                } else {
                    in.vertexIndex = -1;
                    // Here the first vertex comes in: with a start of 6, the vertex in slot 0 of
                    // `shaded` sees vertexId 6.
                    in.vertexId = info.firstVertexOrIndex + v;
                }
                ShaderVaryings& out = shaded[size_t(v)];
                // Clears what the previous instance left, so outputs a program does not write
                // start from their defaults.
                out = ShaderVaryings();
                if (program.vertex) program.vertex(in, context, out);
                else ShaderPrograms::TransformVertex(in, context, out);
            }
            // Instances are painted one after another in rising order, so later ones blend or
            // depth-test against earlier ones.
            Rasterizer::Draw(target, state, topology, shaded, indices, program, context, in.instanceId);
        }
    }
}

// Buffer contents and counters are changed whether or not rasterization is on.
void CpuGraphicsDevice::OnWriteBuffer(ComputeBuffer& buffer, size_t offset, std::span<const uint8_t> bytes) {
    buffer.WriteBytes(offset, bytes.data(), bytes.size());
}

void CpuGraphicsDevice::OnSetCounter(ComputeBuffer& buffer, uint32_t value) { buffer.SetCounterValue(value); }

void CpuGraphicsDevice::OnCopyCounter(const ComputeBuffer& source, ComputeBuffer& destination, int offset) {
    ComputeBuffer::CopyCount(source, destination, offset);
}

} // namespace Zemble
