#pragma once
// A pipeline with default resources, a main camera and helpers that read the frame log, for
// the pass-event features.
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/render/FrameLog.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

namespace featuretest {

using namespace Vesk::Rendering::SRP;
using pipelinetest::LitMaterial;
using pipelinetest::MakeBox;
using pipelinetest::MakeRenderer;

// A shader whose passes carry the given light-mode tags (and names).
inline Zemble::Shader* TaggedShader(const std::string& name, const std::vector<std::string>& tags) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    std::vector<Zemble::ShaderPass> passes;
    const Zemble::ShaderTagId lightMode("LightMode");
    for (const std::string& tag : tags) passes.push_back(Zemble::ShaderPass{tag, {{lightMode, Zemble::ShaderTagId(tag)}}, 0, {}});
    shader->SetPasses(passes);
    return shader;
}

class FeatureTest : public pipelinetest::PipelineTest {
protected:
    FeatureTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->builtinResources->featureMaterials.ssao = Zemble::Material::Create(TaggedShader("Test/SSAO", {"P0", "P1", "P2", "P3"}));
        asset->builtinResources->featureMaterials.blur = Zemble::Material::Create(TaggedShader("Test/Blur", {"H", "V"}));
        main = MakeCamera("Main", "MainCamera");
        // A first frame makes the pipeline's context and targets.
        Frame({main});
    }
    ~FeatureTest() override {
        for (IFeature* f : added_) Features::Instance().RemoveFeature(f);
    }
    void Add(IFeature* feature, PassEvent passEvent, CameraTagFlag tags = CameraTagFlag::MainCamera) {
        Features::Instance().AddFeature(feature, tags, passEvent);
        added_.push_back(feature);
    }
    // One frame of the main camera, with the log holding only that frame.
    void Render() {
        Zemble::FrameLog::instance().Clear();
        Frame({main});
    }
    static std::vector<const Zemble::FrameLogEntry*> Log(const std::string& buffer, std::optional<Zemble::CommandOp> op = std::nullopt) {
        return Zemble::FrameLog::instance().Filter(buffer, op);
    }
    static std::string Dump() { return Zemble::FrameLog::instance().Dump(); }
    // The entries whose values hold `text`.
    static bool HasValue(const Zemble::FrameLogEntry& e, const std::string& text) {
        for (const std::string& v : e.values)
            if (v.find(text) != std::string::npos) return true;
        return false;
    }
    static const Zemble::FrameLogEntry::Target* ColorTarget(const Zemble::FrameLogEntry& e) {
        for (const auto& t : e.targets)
            if (!t.depth) return &t;
        return nullptr;
    }
    static const Zemble::FrameLogEntry::Target* DepthTarget(const Zemble::FrameLogEntry& e) {
        for (const auto& t : e.targets)
            if (t.depth) return &t;
        return nullptr;
    }
    // The texture a buffer's temporary of that property name got (last one of the frame).
    static std::string TemporaryName(const std::string& buffer, const std::string& property) {
        std::string name;
        for (const Zemble::FrameLogEntry* e : Log(buffer, Zemble::CommandOp::GetTemporaryRT))
            if (const auto* r = e->FindResource(property)) name = r->name;
        return name;
    }
    // Each draw of the frame with the binding it drew into (the last SetRenderTarget before it).
    struct BoundDraw {
        const Zemble::FrameLogEntry* draw;
        const Zemble::FrameLogEntry* binding;
    };
    static std::vector<BoundDraw> Draws() {
        std::vector<BoundDraw> draws;
        const Zemble::FrameLogEntry* binding = nullptr;
        for (const Zemble::FrameLogEntry& e : Zemble::FrameLog::instance().current()) {
            if (e.op == Zemble::CommandOp::SetRenderTarget) binding = &e;
            else if (e.op == Zemble::CommandOp::DrawMesh) draws.push_back({&e, binding});
        }
        return draws;
    }
    // Draws of a pass name anywhere in the frame.
    static int DrawsOfPass(const std::string& passName) {
        int n = 0;
        for (const Zemble::FrameLogEntry& e : Zemble::FrameLog::instance().current())
            if (e.op == Zemble::CommandOp::DrawMesh && e.passName == passName) ++n;
        return n;
    }

    Zemble::Camera* main = nullptr;

private:
    std::vector<IFeature*> added_;
};

} // namespace featuretest
