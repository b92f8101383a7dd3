/*
 * Keeps one record per renderer in a GPU buffer, lets a compute shader choose the levels and
 * applies them bit by bit on the main thread. Cull drives a small state machine: it applies the
 * last answer, rebuilds the records if dirty, dispatches, and does not dispatch again until that
 * answer is in. While playing, the answer comes through OnReadback; otherwise a later Cull fetches
 * it directly. Entries of renderers, objectData and visibleData match by position. A failed build
 * or Dispose stops the culling for good.
 */
#include "render/modules/lod/SceneLODCullingGPU.h"

#include <algorithm>
#include <cfloat>
#include <span>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/GPUCullingUtility.h"
#include "render/modules/lod/LODCullingShaderID.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::LOD {

namespace {
const GpuCullingSetting& GpuSetting(const PipelineContext& context) {
    static const GpuCullingSetting fallback;
    return context.lodSetting ? context.lodSetting->gpuCullingSetting : fallback;
}

// A local static is built on first use, so the default can be set or asked for at any point during
// start-up.
Zemble::Ref<Zemble::ComputeShader>& DefaultShader() {
    static Zemble::Ref<Zemble::ComputeShader> shader;
    return shader;
}
} // namespace

void SceneLODCullingGPU::SetDefaultCullingShader(Zemble::ComputeShader* shader) { DefaultShader() = Zemble::Ref<Zemble::ComputeShader>(shader); }

Zemble::ComputeShader* SceneLODCullingGPU::defaultCullingShader() { return DefaultShader().get(); }

// Nothing is built here: isDirty makes the first eligible Cull call Prepare, which needs the
// context's settings and render size.
SceneLODCullingGPU::SceneLODCullingGPU(Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* meshPool)
    : SceneLodCulling(root, data, meshPool), alive_(std::make_shared<SceneLODCullingGPU*>(this)) {
    useEvaluate = true;
    isDirty = true;
}

SceneLODCullingGPU::~SceneLODCullingGPU() {
    *alive_ = nullptr;
    ReleaseBuffers();
}

void SceneLODCullingGPU::ReleaseBuffers() {
    if (objectBuffer) objectBuffer->Release();
    if (visibleBuffer) visibleBuffer->Release();
    objectBuffer = nullptr;
    visibleBuffer = nullptr;
}

// While playing, a scene camera's dispatch is described by the main camera, as long as there is
// one.
bool SceneLODCullingGPU::DescribesMain(const PipelineContext& context) {
    return context.isSceneCamera && Zemble::Application::isPlaying() && Cameras::GetMainCamera();
}

int32_t SceneLODCullingGPU::RenderSizeFor(const PipelineContext& context) {
    if (DescribesMain(context)) return std::max(Cameras::mainCameraWidth, Cameras::mainCameraHeight);
    return std::max(Cameras::renderWidth, Cameras::renderHeight);
}

void SceneLODCullingGPU::Cull(PipelineContext& context) {
    if (state == CullingState::StopCulling) return;
    // Runs before a possible rebuild, while the last answer still matches the renderers it was
    // made for.
    ApplyResults(context);
    // Outside play mode Dispatch requests no async read-back, so the answer is fetched here;
    // otherwise the state would stay waiting.
    if (!Zemble::Application::isPlaying() && state == CullingState::InCullingAndWaitReadback && visibleBuffer) {
        const size_t n = size_t(visibleBuffer->count());
        if (readbackArray.size() < n) readbackArray.resize(n);
        visibleBuffer->GetData(std::span<VisibleObjectDataCS>(readbackArray), 0, 0, int(n));
        visibleData.assign(readbackArray.begin(), readbackArray.begin() + std::ptrdiff_t(n));
        state = CullingState::WaitCulling;
    }
    const bool analyzeOff = context.lodSetting && context.lodSetting->analyze.off;
    if (!(context.isMainCamera || context.isSceneCamera) || analyzeOff || state != CullingState::WaitCulling) return;
    // Reached only with no answer outstanding, so a rebuild cannot receive levels meant for the
    // old records. If Prepare fails, the object has disposed itself and must not dispatch.
    if (isDirty && !Prepare(context)) return;
    Dispatch(context);
    isDirty = false;
}

// Threshold k comes from lods[k + 1], cut to whole pixels of the larger render side. With a factor
// of 1, a side of 1920 and screen sizes of 0.25 and 0.1 for levels 1 and 2, the thresholds are 480
// and 192, so a box 300 pixels large gets level 1. A record holds three thresholds; those not
// filled stay 0.
void SceneLODCullingGPU::BuildThresholds(int32_t renderSize, float screenSizeMulFactor) {
    thresholdRenderSize = renderSize;
    for (CullingObjectDataCS& record : objectData) {
        record.lodThresholds = Zemble::Vector3();
        // The lookup takes two steps: record.index is a position in renderers, and that renderer's
        // own index leads to its mesh info.
        const SceneMeshInfo* info = data && size_t(record.index) < renderers.size()
                                        ? data->GetMeshInfo(renderers[size_t(record.index)].index)
                                        : nullptr;
        if (!info) continue;
        float* t[3] = {&record.lodThresholds.x, &record.lodThresholds.y, &record.lodThresholds.z};
        for (int32_t k = 0; k < info->lodCount && k < 3; ++k) {
            const size_t next = size_t(k) + 1;
            // A threshold the data lacks is never reached, as on the CPU path.
            *t[k] = next < info->lods.size() ? float(int64_t(info->lods[next].screenSize * screenSizeMulFactor * float(renderSize)))
                                             : FLT_MAX;
        }
    }
}

bool SceneLODCullingGPU::Prepare(PipelineContext& context) {
    // Has to precede the clearing below: afterwards the old renderers could no longer be shown or
    // given back their original meshes.
    ShowAll(renderers);
    RestoreOriginalMeshes(renderers);
    ReleaseBuffers();
    renderers.clear();
    boundsList.clear();
    objectData.clear();
    visibleData.clear();
    applyCursor = 0;
    const bool built = BuildRenderers(renderers, boundsList);
    const GpuCullingSetting& s = GpuSetting(context);
    for (size_t i = 0; i < boundsList.size() && i < renderers.size(); ++i) {
        CullingObjectDataCS record;
        record.index = int32_t(i);
        const SceneMeshInfo* info = data ? data->GetMeshInfo(renderers[i].index) : nullptr;
        // Not turned into pixels, unlike the thresholds: 0.02 with a factor of 1.5 gives 0.03.
        // Without mesh info it is 0, and no size lies below that.
        record.cullSize = info ? info->cullScreenSize * s.cullMulFactor : 0.0f;
        record.center = boundsList[i].center;
        record.extents = boundsList[i].extents;
        objectData.push_back(record);
    }
    BuildThresholds(RenderSizeFor(context), s.screenSizeMulFactor);
    if (!built) {
        Dispose();
        return false;
    }
    // The engine has no empty buffers: with nothing recorded there is nothing to dispatch.
    if (!objectData.empty()) {
        objectBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(int(objectData.size()), int(sizeof(CullingObjectDataCS)));
        objectBuffer->SetData(objectData);
        visibleBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(int(objectData.size()), int(sizeof(VisibleObjectDataCS)));
        // One entry per record; ApplyResults does nothing unless this count equals that of the
        // renderers.
        visibleData.assign(objectData.size(), VisibleObjectDataCS{});
    }
    return true;
}

void SceneLODCullingGPU::Dispatch(PipelineContext& context) {
    const GpuCullingSetting& s = GpuSetting(context);
    Zemble::ComputeShader* shader = s.cullingShader ? s.cullingShader.get() : DefaultShader().get();
    if (!shader && !warnedNoShader_) {
        warnedNoShader_ = true;
        Zemble::Debug::LogWarning("[SceneLODCullingGPU] no culling shader: the LOD settings name none and none is built in; "
                                  "the scene keeps its full-detail meshes");
    }
    if (!shader || !objectBuffer || !visibleBuffer || objectData.empty()) return;
    const bool main = DescribesMain(context);
    // Thresholds are in pixels of the camera this dispatch describes.
    const int32_t renderSize = RenderSizeFor(context);
    // When the side goes from 1920 to 1280, a threshold of 480 pixels becomes 320, so the records
    // are uploaded again before the dispatch.
    if (renderSize != thresholdRenderSize) {
        BuildThresholds(renderSize, s.screenSizeMulFactor);
        objectBuffer->SetData(objectData);
    }
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("LodCulling(GPUDriven)");
    const int32_t n = int32_t(objectData.size());
    cmd->SetComputeIntParam(shader, LODCullingShaderID::CullingObjectDataArraySize, n);
    cmd->SetComputeBufferParam(shader, kernelIndex, LODCullingShaderID::CullingObjectDataArray, objectBuffer.get());
    cmd->SetComputeBufferParam(shader, kernelIndex, LODCullingShaderID::VisibleObjectDataList, visibleBuffer.get());
    Culling::GPUCullingUtility::SetFrustumCullingParams(context, *cmd, shader, main);
    Culling::GPUCullingUtility::SetHizCullingParams(context, *cmd, shader, kernelIndex, main);
    if (!Culling::GPUCullingUtility::SetSizeCullingParams(context, *cmd, shader, main, -1.0f, 0.0f))
        Culling::GPUCullingUtility::SetCameraParams(context, *cmd, shader, main);
    // Has to follow the shared calls above, since the dispatch uses the value set last.
    if (!context.isMainCamera && !main) {
        // The shared camera uniforms are set for the main camera only; levels need this one's.
        cmd->SetComputeMatrixParam(shader, Culling::CullingShaderID::CameraVPMatrix, Cameras::GetViewProjectionMatrix(context));
        cmd->SetComputeVectorParam(shader, Culling::CullingShaderID::CameraParams,
                                   Zemble::Vector4(float(Cameras::renderWidth), float(Cameras::renderHeight), 0, 0));
    }
    // Rounded up to groups of 64, the value of LodCullingKernels::kRecordsPerGroup: 64 records
    // take 1 group, 65 take 2 and 130 take 3.
    cmd->DispatchCompute(shader, kernelIndex, (n + 63) / 64, 1, 1);
    // Read after the dispatch, so the answer is this dispatch's.
    if (Zemble::Application::isPlaying()) {
        std::weak_ptr<SceneLODCullingGPU*> token = alive_;
        cmd->RequestAsyncReadback(visibleBuffer.get(), [token](Zemble::AsyncReadbackRequest request) {
            if (auto self = token.lock(); self && *self) (*self)->OnReadback(request);
        });
    }
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
    // Holds back further dispatches until OnReadback or the fetch in Cull delivers the answer. The
    // early return above leaves the state alone, so a later Cull tries again.
    state = CullingState::InCullingAndWaitReadback;
}

void SceneLODCullingGPU::OnReadback(const Zemble::AsyncReadbackRequest& request) {
    // After Dispose the state is StopCulling, and a late answer is dropped here.
    if (state != CullingState::InCullingAndWaitReadback) return;
    // Set before the error test, so a failed read-back leads to a new dispatch instead of a
    // standstill; visibleData then keeps the previous levels.
    state = CullingState::WaitCulling;
    if (!request.done() || request.hasError()) {
        Zemble::Debug::LogError("[SceneLODCullingGPU] CullingRequestAsyncReadback Error");
        return;
    }
    std::span<const VisibleObjectDataCS> levels = request.GetData<VisibleObjectDataCS>();
    const size_t n = std::min(levels.size(), visibleData.size());
    std::copy_n(levels.begin(), n, visibleData.begin());
}

void SceneLODCullingGPU::ApplyResults(PipelineContext& context) {
    const int32_t n = int32_t(renderers.size());
    if (n == 0 || int32_t(visibleData.size()) != n) return;
    const GpuCullingSetting& s = GpuSetting(context);
    // The larger budget decides: 10 and 20 end the pass at the 21st visibility change. Mesh level
    // changes are not counted.
    const int32_t visibility = s.updateObjVisibilityPerFrame, meshes = s.updateObjMeshLodPerFrame;
    if (applyCursor < 0 || applyCursor >= n) applyCursor = 0;
    int32_t count = 0;
    // One call goes no further than the end of the list; the modulo below turns a cursor of n into
    // 0 for the next call.
    while (applyCursor < n) {
        LODRenderer& r = renderers[size_t(applyCursor)];
        const int32_t level = visibleData[size_t(applyCursor)].level;
        ++applyCursor;
        // Renderers whose objects are gone are passed over.
        if (!r.IsInvalid()) {
            if (TrySetVisible(&r, level >= 0)) ++count;
            ApplyLevel(&r, level);
        }
        // Both budgets count visibility changes; one of 0 or less never stops the pass.
        if (visibility > 0 && meshes > 0 && count > visibility && count > meshes) break;
    }
    applyCursor %= n;
}

void SceneLODCullingGPU::Restore() {
    ShowAll(renderers);
    RestoreOriginalMeshes(renderers);
}

void SceneLODCullingGPU::Dispose() {
    ReleaseBuffers();
    // No other state can follow this one, so Cull returns at once from here on.
    state = CullingState::StopCulling;
    ShowAll(renderers);
    RestoreOriginalMeshes(renderers);
    renderers.clear();
    boundsList.clear();
}

} // namespace Vesk::Rendering::SRP::LOD
