/*
 * Prepares and tears down the global state the atlas tests run on, and lets a test drive the atlas
 * by hand. The constructor resets the engine's globals before it installs a new asset; Start then
 * fills in the atlas list and initialises the manager, so it has to come before requests and
 * frames. Frame runs one manager step with a context of its own, and RunIdle repeats it until no
 * atlas is in work. The manager is a singleton that outlives a test, so the destructor disposes
 * it.
 */
#pragma once
// A pipeline asset with dynamic atlas settings installed, the manager initialised from them,
// receivers that record what they are told and frames that step the manager as the pipeline
// does before the cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"
#include "ui/atlas/DynamicAtlasManager.h"

namespace atlastest {

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::DynamicAtlas;

struct Told {
    Zemble::Texture2D* texture;
    Zemble::Rect rect;
};

class Receiver : public ISpritePackCallbackReceiver {
public:
    void OnSpritePackStateChanged(Zemble::Texture2D* texture, const Zemble::Rect& rect) override { told.push_back({texture, rect}); }
    std::vector<Told> told;
};

// The atlas is square and its padding keeps the default; a test that needs another shape or
// padding overwrites the fields afterwards.
inline DynamicAtlasSetting Setting(std::string name, ESpritePackerStrategyType type, int size = 128, bool incremental = false) {
    DynamicAtlasSetting s;
    s.name = std::move(name);
    s.width = s.height = size;
    s.spritePackerType = type;
    s.isIncrementPackMode = incremental;
    return s;
}

class AtlasTest : public ::testing::Test {
protected:
    AtlasTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::GraphicsSettings::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        PipelineReset::All();
        // Jobs run when scheduled: the frame a cycle's placing is seen is fixed.
        Zemble::Jobs::SetInlineMode(true);
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        settings = Zemble::Object::Create<DynamicAtlasSettings>();
        material = Zemble::Material::Create(Zemble::Shader::Create("Zemble/Unlit"));
        // Draw atlases need this material; the test of its absence sets it back to null before
        // Start.
        settings->copyTextureMaterial = material;
        asset->dynamicAtlasSetting = settings;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
    }
    ~AtlasTest() override {
        // Disposed while the asset and its settings are still installed, ahead of the resets
        // below.
        DynamicAtlasManager::Instance().Dispose();
        Zemble::Jobs::SetInlineMode(false);
        Zemble::GraphicsSettings::Reset();
        PipelineReset::All();
        Zemble::FrameLog::instance().Clear();
    }

    DynamicAtlasManager& Start(std::vector<DynamicAtlasSetting> atlases) {
        settings->atlasSettings = std::move(atlases);
        // Comes after the list is in place, since the manager makes its atlases from it.
        DynamicAtlasManager::Instance().Initialize();
        return DynamicAtlasManager::Instance();
    }
    // One frame's manager step, with its own render context submitted at the end.
    void Frame() {
        Zemble::RenderContext renderContext;
        PipelineContext context(asset);
        context.renderContext = &renderContext;
        DynamicAtlasManager::Instance().Execute(ProcessStep::MonitorRenderBegin, context);
        // What the manager recorded has to be submitted while this frame's context is still alive.
        renderContext.Submit();
        frames.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static Zemble::Texture2D* Source(int w = 64, int h = 64) { return Zemble::Object::Create<Zemble::Texture2D>(w, h); }
    // Frames until the manager has nothing in work (bounded).
    void RunIdle(int bound = 20) {
        // The check follows the frame, so at least one step runs even if no atlas is in work yet.
        // Reaching the bound returns silently; a caller that needs the atlas at rest checks
        // workingAtlas itself.
        for (int i = 0; i < bound; ++i) {
            Frame();
            if (!DynamicAtlasManager::Instance().workingAtlas()) return;
        }
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    VeskRenderPipelineAsset* asset = nullptr;
    DynamicAtlasSettings* settings = nullptr;
    Zemble::Material* material = nullptr;
};

} // namespace atlastest
