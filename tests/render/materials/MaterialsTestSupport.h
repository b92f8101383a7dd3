/*
 * Runs real culling for each camera in a small render pipeline and lets tests look at the result.
 * RenderedWorld installs an asset in the graphics settings, the engine asks that asset for a
 * ProbePipeline, and each rendered frame fills its table of visible renderers. Tests place cameras
 * and renderers, step the frames, then read the table through pipeline().
 */
#pragma once
// A pipeline in miniature for the material tests: per camera, begin, cull, note what it saw
// (and run an optional probe while the camera is inside its rendering), end.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderLoop.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/RenderSettings.h"

namespace MaterialsTests {

class ProbePipeline : public Zemble::RenderPipeline {
public:
    void Render(Zemble::RenderContext& context, const std::vector<Zemble::Camera*>& cameras) override {
        for (Zemble::Camera* camera : cameras) {
            Zemble::RenderLoop::BeginCameraRendering(context, camera);
            Zemble::CullingParameters parameters;
            // When a camera gives no culling parameters, its entry in seen is left as it was, so
            // it can still hold an earlier frame's list.
            if (camera->TryGetCullingParameters(parameters)) {
                Zemble::CullingResults results = context.Cull(parameters);
                seen[camera] = results.visibleRenderers;
            }
            // Runs after the cull and before the end call, so the probe sees the state set up for
            // this camera.
            if (probe) probe(camera);
            Zemble::RenderLoop::EndCameraRendering(context, camera);
        }
    }
    std::map<Zemble::Camera*, std::vector<Zemble::Renderer*>> seen;
    std::function<void(Zemble::Camera*)> probe;
};

class ProbePipelineAsset : public Zemble::RenderPipelineAsset {
public:
    std::unique_ptr<Zemble::RenderPipeline> CreatePipeline() override {
        auto pipeline = std::make_unique<ProbePipeline>();
        // Forwards to the asset's own probe at call time, so a test can set or change that probe
        // after the pipeline exists. The lambda holds this, so the asset must outlive the
        // pipeline.
        pipeline->probe = [this](Zemble::Camera* c) {
            if (probe) probe(c);
        };
        // A borrowed pointer to the newest pipeline; the returned unique_ptr owns it.
        last = pipeline.get();
        return pipeline;
    }
    ProbePipeline* last = nullptr;
    std::function<void(Zemble::Camera*)> probe;
};

// A fresh engine with the probe pipeline installed; the settings are reset around each test.
class RenderedWorld {
public:
    RenderedWorld() {
        // Settings are global and may hold values from an earlier test, so they are reset before
        // the asset is installed; resetting afterwards would remove it again.
        Zemble::RenderLoop::Reset();
        Zemble::GraphicsSettings::Reset();
        Zemble::QualitySettings::Reset();
        Zemble::RenderSettings::Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::GraphicsSettings::SetRenderPipelineAsset(&asset);
        mesh = Zemble::Object::Create<Zemble::Mesh>();
        // One triangle is enough, because its corners span -0.5 to 0.5 on every axis. The bounds
        // are a unit cube around the object's position.
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateBounds();
    }
    ~RenderedWorld() {
        // The settings hold a pointer to the asset member. This body runs before members are
        // destroyed, so the pointer is dropped while the asset still exists.
        Zemble::GraphicsSettings::Reset();
        Zemble::QualitySettings::Reset();
        Zemble::RenderLoop::Reset();
    }
    // At the origin looking down +z, 90 degrees, 100 far.
    Zemble::Camera* MakeCamera(const char* name) {
        auto* camera = Zemble::GameObject::Create(name)->AddComponent<Zemble::Camera>();
        camera->aspect = 1.0f;
        // With aspect 1 and 90 degrees the view is as wide to each side as it is deep: at z = 10
        // it covers x and y from -10 to 10.
        camera->fieldOfView = 90.0f;
        camera->farClipPlane = 100.0f;
        return camera;
    }
    Zemble::MeshRenderer* MakeRenderer(const char* name, const Zemble::Vector3& position) {
        auto* go = Zemble::GameObject::Create(name);
        go->transform()->SetPosition(position);
        // All renderers share one mesh, so only their positions decide what is culled.
        go->AddComponent<Zemble::MeshFilter>()->sharedMesh = mesh;
        return go->AddComponent<Zemble::MeshRenderer>();
    }
    // Null until the asset has been asked for a pipeline.
    ProbePipeline* pipeline() const { return asset.last; }

    Zemble::FrameStepper frames;
    ProbePipelineAsset asset;
    Zemble::Mesh* mesh = nullptr;
};

} // namespace MaterialsTests
