#pragma once
// A camera, a render context and a pipeline context for running one feature by hand, with the
// frame log on; boxes come from the pipeline's scene fixture.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "tests/render/pipeline/SceneFixture.h"

namespace featurerun {

class FeatureTest : public ::testing::Test {
protected:
    FeatureTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        Vesk::Rendering::SRP::PipelineReset::All();
        auto* go = Zemble::GameObject::Create("main");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        camera->farClipPlane = 200.0f;
        context.camera = camera;
        context.isMainCamera = true;
        context.renderContext = &renderContext;
    }
    ~FeatureTest() override {
        Vesk::Rendering::SRP::PipelineReset::All();
        Zemble::GraphicsDevice::current().Reset();
        Zemble::FrameLog::instance().Clear();
    }
    // Runs what was queued and counts the log entries of one buffer and operation.
    int Submitted(const std::string& buffer, Zemble::CommandOp op) {
        renderContext.Submit();
        return int(Zemble::FrameLog::instance().Filter(buffer, op).size());
    }

    Zemble::FrameStepper frames;
    Zemble::Camera* camera = nullptr;
    Zemble::RenderContext renderContext;
    Vesk::Rendering::SRP::PipelineContext context{nullptr};
};

} // namespace featurerun
