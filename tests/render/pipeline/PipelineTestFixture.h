/*
 * Global engine state is reset on both sides of a test, and the pipeline is built from the asset
 * at the first Pipeline() or Frame() call, so settings changed before that call take part in its
 * creation. The fakes write what they see into one shared journal, which Rows() reads back as
 * short strings. Derived fixtures add their scene in their own constructors, after the reset done
 * here.
 */
#pragma once
// A fresh engine and pipeline state for each test, a pipeline asset and its pipeline, cameras
// with tags, and recording fakes for executers and features.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

namespace pipelinetest {

using namespace Vesk::Rendering::SRP;

// A call a fake saw: who, at which step or pass event, for which camera index, and the
// profiling samples open at that moment.
struct Call {
    std::string who;
    std::string what;
    int cameraIndex = -1;
    // A copy of the names open at the time of the call, so samples that close later do not change
    // it.
    std::vector<std::string> samples;
};

// A static inside an inline function is one object for the whole program, so fakes and tests in
// different sources share it. It outlives a test, which is why the fixture clears it.
inline std::vector<Call>& Journal() {
    static std::vector<Call> journal;
    return journal;
}

// The camera index is copied at once, because the context moves on to other cameras after the
// call.
inline void Note(const std::string& who, const std::string& what, const PipelineContext& context) {
    Journal().push_back(Call{who, what, context.cameraIndex, Profilings::ActiveNames()});
}

// Notes the step before it runs the hook, so the row shows the context as the pipeline passed it,
// even if the hook changes it or throws.
class RecordingExecuter : public IExecute {
public:
    explicit RecordingExecuter(std::string label = "E") : label_(std::move(label)) {}
    void Execute(ProcessStep step, PipelineContext& context) override {
        Note(label_, ProcessStepName(step), context);
        if (onStep) onStep(step, context);
    }
    std::function<void(ProcessStep, PipelineContext&)> onStep;

private:
    std::string label_;
};

// Sees both steps and pass events, but the hook runs for pass events alone. Pass events are
// written by number, so an event of value 7 is noted as "pass7". The flags are fixed at
// construction and do not depend on the context.
class RecordingFeature : public IFeature {
public:
    explicit RecordingFeature(std::string label = "F", AttributeFlag flags = AttributeFlag::None)
        : label_(std::move(label)), flags_(flags) {}
    void Execute(ProcessStep step, PipelineContext& context) override { Note(label_, ProcessStepName(step), context); }
    void Execute(PassEvent passEvent, PipelineContext& context) override {
        Note(label_, "pass" + std::to_string(int(passEvent)), context);
        if (onPass) onPass(passEvent, context);
    }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return flags_; }
    std::function<void(PassEvent, PipelineContext&)> onPass;

private:
    std::string label_;
    AttributeFlag flags_;
};

// A second feature type, for the one-per-type rule.
class OtherFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
};

// Tests reach the members directly. The reset calls touch process-wide state, so two of these
// fixtures cannot be alive at once without disturbing each other.
class PipelineTest : public ::testing::Test {
protected:
    // The asset is created last, after the resets, so that it starts out from default settings.
    PipelineTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::GraphicsSettings::Reset();
        Zemble::QualitySettings::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        Zemble::Screen::SetResolution(1280, 720);
        PipelineReset::All();
        Journal().clear();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
    }
    // The pipeline goes first, while the graphics state it was using is still there; the resets
    // after it leave nothing behind for the next test.
    ~PipelineTest() override {
        pipeline.reset();
        PipelineReset::All();
        Zemble::GraphicsSettings::Reset();
        Zemble::QualitySettings::Reset();
        Zemble::GraphicsDevice::current().Reset();
        Zemble::FrameLog::instance().Clear();
        Journal().clear();
    }

    // The tag matters beyond lookup: the shadow tests show main and UI cameras being treated
    // differently by it. The camera belongs to its game object, so callers must not delete the
    // pointer.
    Zemble::Camera* MakeCamera(const std::string& name, const std::string& tag, float depth = 0.0f) {
        auto* go = Zemble::GameObject::Create(name);
        go->SetTag(tag);
        auto* camera = go->AddComponent<Zemble::Camera>();
        camera->depth = depth;
        return camera;
    }

    // The engine running and a pipeline made from the asset.
    VeskRenderPipeline& Pipeline() {
        SRPEngine::StartUpEngine();
        // Built once and then reused until a test resets the pointer. The cast depends on the
        // asset creating a VeskRenderPipeline; release() hands the ownership over to the fixture's
        // pointer.
        if (!pipeline) pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
        return *pipeline;
    }
    // Uses a new render context per frame and passes the cameras on in the order given, which the
    // pipeline's camera index then follows.
    void Frame(const std::vector<Zemble::Camera*>& cameras) {
        Zemble::RenderContext context;
        Pipeline().Render(context, cameras);
    }
    // Journal rows of one fake as "what@camera".
    static std::vector<std::string> Rows(const std::string& who) {
        // Keeps journal order. An event of value 7 on the second camera reads "pass7@1" when
        // indexes start at 0.
        std::vector<std::string> rows;
        for (const Call& c : Journal()) {
            if (c.who == who) rows.push_back(c.what + "@" + std::to_string(c.cameraIndex));
        }
        return rows;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    // Set in the constructor body, so it is valid in derived constructors and in tests.
    VeskRenderPipelineAsset* asset = nullptr;
    std::unique_ptr<VeskRenderPipeline> pipeline;
};

} // namespace pipelinetest
