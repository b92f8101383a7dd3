#include "platform/engine/render/RenderContext.h"

#include "platform/engine/render/Skybox.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Culling.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/FrameTimings.h"
#include "platform/engine/render/PropertyBlockSnapshots.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RendererDrawing.h"

namespace Zemble {
namespace {
// The box the sky is drawn on, made once (again after an engine reset took it).
Mesh* SkyMesh() {
    static Ref<Mesh> mesh;
    if (!mesh) {
        Mesh* m = Object::Create<Mesh>();
        m->SetName("Skybox");
        m->SetHideFlags(HideFlags::HideAndDontSave);
        m->SetVertices({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
        // Faces wound inwards: the sky is seen from inside.
        m->SetTriangles({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
        m->RecalculateBounds();
        mesh = m;
    }
    return mesh.get();
}

// The context's own buffers, filled and queued (copied) at once: their command storage is kept
// from one use to the next. Not re-entrant, and nothing they call records into them.
CommandBuffer& Scratch(std::string_view name) {
    thread_local CommandBuffer* buffer = new CommandBuffer();
    buffer->Clear();
    buffer->SetName(name);
    return *buffer;
}

bool SphereTouches(const Vector4& sphere, const Bounds& box) {
    if (sphere.w <= 0.0f) return true;  // no split: every caster
    return box.SqrDistance(Vector3(sphere.x, sphere.y, sphere.z)) <= sphere.w * sphere.w;
}
} // namespace

RenderContext::RenderContext() { GraphicsDevice::current().HeldTemporaryIds(heldBefore_); }

namespace {
// Enough for the busiest frame; more are freed as usual.
constexpr size_t kSpareEntries = 512;
constexpr size_t kSpareQueues = 8;
} // namespace

RenderContext::Spares& RenderContext::ThreadSpares() {
    // Contexts are made and submitted on the thread that renders; never destroyed, so a
    // context submitting late at exit still finds them.
    thread_local Spares* spares = new Spares();
    return *spares;
}

RenderContext::~RenderContext() {
    Spares& spares = ThreadSpares();
    if (spares.queues.size() >= kSpareQueues || queued_.capacity() == 0) return;
    queued_.clear();
    spares.queues.push_back(std::move(queued_));
}

RenderContext::Queued& RenderContext::NewEntry() {
    Spares& spares = ThreadSpares();
    if (queued_.capacity() == 0 && !spares.queues.empty()) {
        queued_ = std::move(spares.queues.back());
        spares.queues.pop_back();
    }
    if (spares.entries.empty()) return *queued_.emplace_back(std::make_unique<Queued>());
    queued_.push_back(std::move(spares.entries.back()));
    spares.entries.pop_back();
    return *queued_.back();
}

void RenderContext::Queue(const CommandBuffer& buffer, bool async) {
    Queued& q = NewEntry();
    q.buffer = buffer;  // into the entry's own storage
    q.async = async;
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    if (buffer.size() == 0) {
        ++emptyQueued_;
        return;
    }
    Queue(buffer, false);
}

void RenderContext::ExecuteCommandBufferAndClear(CommandBuffer& buffer) {
    if (buffer.size() == 0) {
        ++emptyQueued_;
        return;
    }
    Queued& q = NewEntry();
    // Storage is exchanged only for storage as large, so that the buffer keeps enough for what it
    // records again next time; else the entry's own storage grows once, by a copy. A new entry
    // is always empty (spares are cleared at Submit), so the buffer is left empty by the swap.
    if (q.buffer.HasRoomFor(buffer)) {
        q.buffer.SetName(buffer.name());
        q.buffer.SwapCommands(buffer);
    } else {
        q.buffer = buffer;
        buffer.Clear();
    }
    q.async = false;
}

void RenderContext::ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType) {
    if (!GraphicsDevice::IsComputeOnly(buffer.commands()))
        throw ArgumentException("ExecuteCommandBufferAsync: command buffer '" + buffer.name() + "' holds commands the compute queue cannot run");
    Queue(buffer, true);
}

void RenderContext::Submit() {
    // Taken out first: what runs may queue more (a nested render), for a later Submit.
    std::vector<Entry> queued;
    queued.swap(queued_);
    const size_t empties = std::exchange(emptyQueued_, 0);
    GraphicsDevice& device = GraphicsDevice::current();
    auto start = std::chrono::steady_clock::now();
    for (const Entry& q : queued) {
        if (q->async) device.ExecuteAsync(q->buffer);
        else device.Execute(q->buffer);
    }
    // The end of the camera: what its buffers got and did not give back goes back now.
    if (device.heldTemporaryCount() > 0) {
        CommandBuffer& release = Scratch("Submit");
        thread_local std::vector<int>* held = new std::vector<int>();
        device.HeldTemporaryIds(*held);
        for (int id : *held)
            if (std::find(heldBefore_.begin(), heldBefore_.end(), id) == heldBefore_.end()) release.ReleaseTemporaryRT(PropertyId(id));
        if (release.size() > 0) device.Execute(release);
        release.Clear();
    }
    FrameTimings::AddGpuTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    if (FrameLog::instance().enabled()) {
        FrameLogEntry mark;
        mark.queue = "Graphics";
        mark.buffer = "Submit";
        mark.op = CommandOp::Submit;
        mark.count = static_cast<int>(queued.size() + empties);
        if (Camera* camera = Camera::current()) mark.values.push_back("camera=" + camera->name());
        FrameLog::instance().Record(std::move(mark));
    }

    // The entries' storage goes to the next buffers queued; the queue itself back to this
    // context unless something queued during the run.
    Spares& spares = ThreadSpares();
    for (Entry& q : queued) {
        if (spares.entries.size() >= kSpareEntries) break;
        q->buffer.Clear();  // lets go of the materials' property blocks now
        spares.entries.push_back(std::move(q));
    }
    queued.clear();
    if (queued_.empty()) queued_.swap(queued);
    // What this camera's draws kept of their property blocks is free again.
    PropertyBlockSnapshots::Rewind();
}

void RenderContext::DrawSkybox(Camera* camera) {
    Material* sky = RenderSettings::skybox.get();
    // The camera's own sky comes first (asked by registered type: no cast per component).
    if (camera && camera->gameObject())
        if (auto* own = static_cast<Skybox*>(camera->gameObject()->GetComponent(Skybox::StaticType()));
            own && own->isActiveAndEnabled() && own->material)
            sky = own->material.get();
    if (!camera || !sky || !sky->shader()) return;
    // Centred on the camera and inside its far plane, so it is never clipped or reached.
    float extent = camera->farClipPlane * 0.5f;
    Matrix4x4 matrix = Matrix4x4::TRS(camera->transform()->position(), Quaternion::identity, Vector3(extent, extent, extent));
    CommandBuffer& draw = Scratch("DrawSkybox");
    draw.DrawMesh(SkyMesh(), matrix, sky, 0, 0);
    ExecuteCommandBufferAndClear(draw);
}

void RenderContext::DrawShadows(const ShadowDrawingSettings& settings) {
    const CullingResults* results = settings.cullingResults;
    if (!results || settings.lightIndex < 0 || static_cast<size_t>(settings.lightIndex) >= results->visibleLights.size()) return;
    const Light* light = results->visibleLights[static_cast<size_t>(settings.lightIndex)].light;
    if (!light) return;
    static const ShaderTagId shadowCaster("ShadowCaster");
    CommandBuffer& draws = Scratch("DrawShadows");
    for (Renderer* r : results->shadowCasters) {
        if (!r->IsAlive() || !r->gameObject()) continue;
        int layer = r->gameObject()->layer();
        if (layer < 0 || layer >= 32 || !(light->cullingMask & (1 << layer))) continue;
        if (settings.useRenderingLayerMaskTest && !(light->renderingLayerMask & r->renderingLayerMask)) continue;
        Mesh* mesh = r->drawnMesh();
        if (!mesh || !SphereTouches(settings.splitData.cullingSphere, r->bounds())) continue;
        const auto& materials = r->sharedMaterials();
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            Material* m = materials[slot].get();
            if (!m || !m->shader()) continue;
            const std::vector<ShaderTagId>& modes = m->shader()->passLightModes();
            for (size_t p = 0; p < modes.size(); ++p) {
                if (modes[p] != shadowCaster) continue;
                int submesh = std::min(static_cast<int>(slot), std::max(0, mesh->subMeshCount() - 1));
                draws.DrawMesh(mesh, r->localToWorldMatrix(), m, submesh, static_cast<int>(p), r->propertyBlock());
            }
        }
    }
    ExecuteCommandBufferAndClear(draws);
}

void RenderContext::SetupCameraProperties(Camera* camera) {
    if (!camera) return;
    CommandBuffer& setup = Scratch("SetupCameraProperties");
    RenderTexture* target = camera->targetTexture.get();
    if (target) setup.SetRenderTarget(RenderTargetIdentifier(target));
    else setup.SetRenderTarget(RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    setup.SetViewProjectionMatrices(camera->worldToCameraMatrix(),
                                    Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), target != nullptr));
    ExecuteCommandBufferAndClear(setup);
}

CullingResults RenderContext::Cull(const CullingParameters& parameters) { return Culling::Cull(parameters); }

void RenderContext::DrawRenderers(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering) {
    thread_local std::vector<RendererDraw>* selected = new std::vector<RendererDraw>();
    RendererDrawing::Select(results, drawing, filtering, *selected);
    if (selected->empty()) {
        ++emptyQueued_;  // as an empty buffer queued
        return;
    }
    CommandBuffer& draws = Scratch("DrawRenderers");
    RendererDrawing::Emit(*selected, drawing, draws);
    ExecuteCommandBufferAndClear(draws);
}

} // namespace Zemble
