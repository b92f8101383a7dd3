// One full frame of the pipeline with rasterisation off (a main camera with four shadow
// cascades, the depth map and 200 lit boxes, plus a UI camera) against replaying the same
// frame's logged operations through fresh command buffers, timed in the same run. Aim: within
// 3x ("ratio"). The same frame at 320 x 180 with rasterisation on is reported for trend
// ("painted_ns").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "Median.h"

namespace {

using namespace Vesk::Rendering::SRP;

// Shared by TimeFrames and TimeReplay, so both divide by the same count and the ratio compares
// nanoseconds per frame.
constexpr int kFrames = 40;

// Asks every camera for the depth map.
class DepthMapFeature : public IFeature {
public:
    // Both Execute overloads stay empty, because this feature takes part only through the flag
    // below.
    void Execute(ProcessStep, PipelineContext&) override {}
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }
};

// Builds a cube of 24 vertices and 12 triangles, centred on the origin. Corners are not shared
// between faces, since each face needs its own flat normal on its four vertices.
Zemble::Mesh* Box() {
    using Zemble::Vector3;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    std::vector<Vector3> vertices, n;
    std::vector<int> triangles;
    for (const Vector3& normal : normals) {
        // Picks an axis that is not parallel to the normal, as a parallel one would make the cross
        // product zero and flatten the face. The two y faces take x, the others take y.
        Vector3 u = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = Vector3::Cross(normal, u);
        const int base = int(vertices.size());
        for (const auto& [a, b] : std::array<std::pair<float, float>, 4>{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}) {
            // Each component of the sum is 1 or -1, so the corners lie at 0.4 from the centre on
            // every axis and the side is 0.8. For normal (1, 0, 0) with a = b = -1, u is y and v
            // is z, giving (0.4, -0.4, -0.4).
            vertices.push_back((normal + u * a + v * b) * 0.4f);
            n.push_back(normal);
        }
        // Two triangles share the diagonal from corner 0 to corner 2, both wound so that the cross
        // product of their edges points along the normal. The second face has base 4 and gets 4,
        // 6, 5, 4, 7, 6.
        for (int i : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + i);
    }
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(n);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

// One logged operation to replay: what it was and the size it worked on.
struct Op {
    Zemble::CommandOp op;
    // True when the log entry's buffer name differs from the one before it. TimeReplay ends its
    // current command buffer there, so neighbouring entries with the same name replay in one
    // buffer.
    bool bufferStart;
    // Raised to at least 1 at capture, so that an entry logged without a size still gives a valid
    // texture size.
    int width, height;
    // Which parts a clear touches, read from the entry's logged values.
    bool clearColor = false, clearDepth = false;
};

// Holds the scene, the pipeline and the captured operations that all three timing functions share.
// Those functions change global engine settings around it, so each must leave them as it found
// them.
struct Fixture {
    Zemble::FrameStepper frames;
    std::unique_ptr<VeskRenderPipeline> pipeline;
    Zemble::RenderContext context;
    std::vector<Zemble::Camera*> cameras;
    // The feature registry is handed this member's address, so the fixture has to outlive every
    // frame that is rendered.
    DepthMapFeature depthMap;
    Zemble::Mesh* mesh = nullptr;
    Zemble::Material* material = nullptr;
    std::vector<Op> ops;

    // The order matters: the reset comes before the feature is registered, and the scene is
    // complete before the logged frame, so the captured operations include the shadows, the depth
    // map and all the boxes.
    Fixture() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::Screen::SetResolution(1280, 720);
        PipelineReset::All();
        QualitySettingOverride::SetOverrideSupportShadow(1);
        auto* asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->shadow.shadowCascades = ShadowCascadesOption::FourCascades;
        SRPEngine::StartUpEngine();
        // Ownership moves from the returned base pointer to the derived one. The cast is unchecked
        // and relies on this asset type creating a VeskRenderPipeline.
        pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
        // Registered for the main camera's tag only, so the UI camera does not ask for a depth map
        // through this feature.
        Features::Instance().AddFeature(&depthMap, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass);

        auto* main = Zemble::GameObject::Create("Main");
        main->SetTag("MainCamera");
        main->transform()->SetPosition(Zemble::Vector3(0, 12, -20));
        main->transform()->LookAt(Zemble::Vector3(0, 0, 0));
        cameras.push_back(main->AddComponent<Zemble::Camera>());
        auto* ui = Zemble::GameObject::Create("UI");
        ui->SetTag("UICamera");
        auto* uiCamera = ui->AddComponent<Zemble::Camera>();
        uiCamera->depth = 1;
        // Clearing depth alone keeps the colour the main camera has already drawn beneath the UI.
        uiCamera->clearFlags = Zemble::CameraClearFlags::Depth;
        cameras.push_back(uiCamera);
        auto* sun = Zemble::GameObject::Create("Sun");
        auto* light = sun->AddComponent<Zemble::Light>();
        light->type = Zemble::LightType::Directional;
        light->shadows = Zemble::LightShadows::Hard;
        sun->transform()->SetRotation(Zemble::Quaternion::Euler(50, -30, 0));

        Zemble::Shader* lit = Zemble::Shader::Find("Zemble/Lit");
        material = Zemble::Material::Create(lit);
        mesh = Box();
        for (int i = 0; i < 200; ++i) {
            auto* go = Zemble::GameObject::Create("Box");
            // Lays out 20 columns by 10 rows, with x from -10 to 9 and z from -7 to 6.5. Box 45 is
            // column 5 of row 2, so it sits at x = -5, z = -4. A height of 0.4 is half the side,
            // which puts the underside at y = 0.
            go->transform()->SetPosition(Zemble::Vector3(float(i % 20) - 10.0f, 0.4f, float(i / 20) * 1.5f - 7.0f));
            // All 200 boxes share one mesh and one material, the same pair TimeReplay draws with.
            go->AddComponent<Zemble::MeshFilter>()->sharedMesh = Zemble::Ref<Zemble::Mesh>(mesh);
            auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
            renderer->SetSharedMaterials({Zemble::Ref<Zemble::Material>(material)});
            renderer->renderingLayerMask = 1 | 4;
        }

        // The frame's own operations, once, with the log on.
        Zemble::FrameLog::instance().SetEnabled(true);
        // Drops whatever was logged earlier, so that ops describes exactly one frame.
        Zemble::FrameLog::instance().Clear();
        Frame();
        std::string buffer;
        for (const Zemble::FrameLogEntry& e : Zemble::FrameLog::instance().current()) {
            Op op{e.op, e.buffer != buffer, std::max(1, e.width), std::max(1, e.height)};
            for (const std::string& v : e.values) {
                // rfind with position 0 is a prefix test. The results are ORed over the entry's
                // values, so one clear can set both flags.
                op.clearColor = op.clearColor || v.rfind("color=", 0) == 0;
                op.clearDepth = op.clearDepth || v.rfind("depth=", 0) == 0;
            }
            ops.push_back(op);
            buffer = e.buffer;
        }
        // Logging stops before any timing, otherwise the measured frames would also pay for
        // recording their entries.
        Zemble::FrameLog::instance().SetEnabled(false);
        for (int i = 0; i < 3; ++i) Frame();
    }
    void Frame() { pipeline->Render(context, cameras); }
};

// Built on the first call and never destroyed, so no engine object is torn down during static
// destruction. The timing functions fetch it before they start the clock, which keeps the set-up
// out of the results.
Fixture& TheFixture() {
    static Fixture* f = new Fixture();
    return *f;
}

double TimeFrames() {
    Fixture& f = TheFixture();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f.Frame();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

// Each logged operation again, in a fresh command buffer per logged buffer: targets of the
// logged sizes, clears,
// temporaries and blits at the logged size, the draws with the boxes' mesh and material, the
// globals and keywords; a submit where the frame submitted.
double TimeReplay() {
    Fixture& f = TheFixture();
    Zemble::RenderTexture* target = Zemble::RenderTexture::GetTemporary(1280, 720, 24);
    Zemble::RenderTexture* other = Zemble::RenderTexture::GetTemporary(1280, 720);
    const Zemble::RenderTargetIdentifier a(target), b(other);
    // Created once outside the timed loop, so that turning the names into ids is not counted.
    const Zemble::PropertyId temp("_ReplayTemp"), value("_ReplayValue");
    // A target of each logged size, so the clears fill as much as the frame's.
    std::map<std::pair<int, int>, Zemble::RenderTexture*> targets;
    for (const Op& op : f.ops) {
        if (op.op != Zemble::CommandOp::SetRenderTarget) continue;
        // Indexing inserts a null pointer for a size not seen yet, and the next line fills it.
        // Repeated sizes share one texture, and all of this allocation happens before the clock
        // starts.
        auto& t = targets[{op.width, op.height}];
        if (!t) t = Zemble::RenderTexture::GetTemporary(op.width, op.height, 24);
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Zemble::CommandBuffer* cmd = nullptr;
        // Whether the replay's temporary is currently taken. It starts false for each replayed
        // frame.
        bool held = false;
        // Executes the open command buffer, returns it to the pool and clears the pointer, so the
        // next operation fetches a new one. With no buffer open it does nothing, which lets
        // callers flush without checking.
        auto flush = [&] {
            if (!cmd) return;
            f.context.ExecuteCommandBuffer(*cmd);
            Zemble::CommandBufferPool::Release(cmd);
            cmd = nullptr;
        };
        for (const Op& op : f.ops) {
            if (op.bufferStart) flush();
            if (op.op == Zemble::CommandOp::Submit) {
                // What was recorded so far must reach the context before the submit, or it would
                // slip into the next one.
                flush();
                f.context.Submit();
                held = false;
                continue;
            }
            // Fetched only when there is something to record, so a submit does not take a buffer
            // of its own.
            if (!cmd) cmd = Zemble::CommandBufferPool::Get("Replay");
            switch (op.op) {
                case Zemble::CommandOp::SetRenderTarget:
                    // The loop before the clock made an entry for each size that occurs here, so
                    // this lookup never inserts a null target.
                    cmd->SetRenderTarget(Zemble::RenderTargetIdentifier(targets[{op.width, op.height}]));
                    break;
                case Zemble::CommandOp::ClearRenderTarget: cmd->ClearRenderTarget(op.clearDepth, op.clearColor, Zemble::Color(0, 0, 0, 0)); break;
                case Zemble::CommandOp::GetTemporaryRT:
                    // The replay uses a single id for all temporaries, so the previous one is
                    // released before the id is taken again.
                    if (held) cmd->ReleaseTemporaryRT(temp);
                    cmd->GetTemporaryRT(temp, op.width, op.height);
                    held = true;
                    break;
                case Zemble::CommandOp::Blit:
                // Both kinds are replayed as a blit between the two fixed 1280 x 720 textures.
                case Zemble::CommandOp::CopyTexture: cmd->Blit(a, b); break;
                case Zemble::CommandOp::DrawMesh: cmd->DrawMesh(f.mesh, Zemble::Matrix4x4::identity, f.material); break;
                case Zemble::CommandOp::SetGlobal: cmd->SetGlobalVector(value, Zemble::Vector4(1, 2, 3, 4)); break;
                case Zemble::CommandOp::EnableShaderKeyword: cmd->EnableShaderKeyword("_REPLAY"); break;
                case Zemble::CommandOp::DisableShaderKeyword: cmd->DisableShaderKeyword("_REPLAY"); break;
                case Zemble::CommandOp::SetViewProjectionMatrices:
                    cmd->SetViewProjectionMatrices(Zemble::Matrix4x4::identity, Zemble::Matrix4x4::identity);
                    break;
                case Zemble::CommandOp::SetViewport: cmd->SetViewport(Zemble::Rect(0, 0, float(op.width), float(op.height))); break;
                // Other operations record nothing, though a buffer has been fetched for them by
                // this point.
                default: break;
            }
        }
        // Sends out operations logged after the last submit, so that no open buffer is carried
        // into the next replayed frame.
        flush();
        f.context.Submit();
    }
    // Read before the textures are released, so the clean-up is not timed.
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    Zemble::RenderTexture::ReleaseTemporary(target);
    Zemble::RenderTexture::ReleaseTemporary(other);
    for (auto& [size, t] : targets) Zemble::RenderTexture::ReleaseTemporary(t);
    return ns;
}

// Switches the global resolution and rasterisation for its own frames and restores both before it
// returns, since the next round's TimeFrames expects 1280 x 720 with rasterisation off.
double TimePainted() {
    Fixture& f = TheFixture();
    Zemble::Screen::SetResolution(320, 180);
    Zemble::GraphicsDevice::current().SetRasterization(true);
    // An untimed frame takes up any work caused by the change of size.
    f.Frame();
    auto start = std::chrono::steady_clock::now();
    constexpr int kPainted = 5;
    for (int i = 0; i < kPainted; ++i) f.Frame();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kPainted;
    Zemble::GraphicsDevice::current().SetRasterization(false);
    Zemble::Screen::SetResolution(1280, 720);
    // Likewise one frame at the restored size, so that the next timed round does not pay for the
    // switch back.
    f.Frame();
    return ns;
}

void BM_FullFrameAgainstItsReplay_Ratio(benchmark::State& state) {
    std::vector<double> frameRounds, replayRounds, paintedRounds;
    // Each iteration is one round of all three measurements, so slow drift of the machine affects
    // them alike. The results are in the counters, as the benchmark's own time covers the whole
    // round.
    for (auto _ : state) {
        frameRounds.push_back(TimeFrames());
        replayRounds.push_back(TimeReplay());
        paintedRounds.push_back(TimePainted());
    }
    const double medianFrame = Median(frameRounds);
    const double medianReplay = Median(replayRounds);
    const double medianPainted = Median(paintedRounds);
    state.counters["frame_ns"] = medianFrame;
    state.counters["replay_ns"] = medianReplay;
    state.counters["operations"] = double(TheFixture().ops.size());
    state.counters["ratio"] = medianReplay > 0 ? medianFrame / medianReplay : 0;
    state.counters["painted_ns"] = medianPainted;
}

} // namespace

// The count is fixed because a round already averages many frames. Five rounds time 200 pipeline
// frames, 200 replays and 25 painted frames, and each median is taken over five values.
BENCHMARK(BM_FullFrameAgainstItsReplay_Ratio)->Iterations(5);
