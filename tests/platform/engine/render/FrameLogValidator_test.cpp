/*
 * Executes small command buffers and checks which problems FrameLogValidator finds in the frame
 * log they leave behind. Each problem is reduced to its kind for comparison, while the described
 * text is searched for the names of the resources involved. The log is a shared instance that
 * gathers entries as buffers execute, so a test that validates a second buffer clears it first.
 * The last test steps whole frames instead, because pool growth only shows across several of them.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Material.h"
#include "platform/engine/render/CommandBuffer.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/Graphics.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {
using Kind = FrameLogValidator::Kind;

// Keeps the validator's order, so comparing with a list checks the sequence and also rules out
// extra problems.
std::vector<Kind> Kinds(const std::vector<FrameLogValidator::Problem>& problems) {
    std::vector<Kind> kinds;
    for (const auto& p : problems) kinds.push_back(p.kind);
    return kinds;
}
} // namespace

using Validator = RenderTest;

TEST_F(Validator, ACleanFrameHasNoProblems) {
    auto* a = Object::Create<RenderTexture>(32, 32, 0);
    auto* b = Object::Create<RenderTexture>(32, 32, 0);
    CommandBuffer cb("Clean");
    cb.GetTemporaryRT("_Tmp", 32, 32);
    // Not loading the old content is fine here because the clear follows at once, and storing the
    // result makes the later blit from this texture valid.
    cb.SetRenderTarget(a, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cb.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cb.Blit(a, "_Tmp");
    cb.Blit("_Tmp", b);
    cb.ReleaseTemporaryRT("_Tmp");
    Graphics::ExecuteCommandBuffer(cb);
    auto problems = FrameLogValidator::Validate(FrameLog::instance().current());
    EXPECT_TRUE(problems.empty()) << FrameLogValidator::Describe(problems) << Dump();
}

TEST_F(Validator, FlagsEachSeededFault) {
    Material* material = Material::Create(Shader::Create("Sampler"));
    auto* released = Object::Create<RenderTexture>(16, 16, 0);
    released->SetName("Gone");
    released->Create();
    material->SetTexture("_MainTex", released);
    auto* scratch = Object::Create<RenderTexture>(16, 16, 0);
    scratch->SetName("Scratch");
    auto* out = Object::Create<RenderTexture>(16, 16, 0);
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});

    CommandBuffer cb("Faulty");
    cb.GetTemporaryRT("_Leaked", 16, 16);              // never released
    cb.Blit(out, out);                                 // onto its own source
    // With a don't-care store, the content is undefined once the next SetRenderTarget ends the use
    // of this target.
    cb.SetRenderTarget(scratch, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cb.SetRenderTarget(out);
    cb.Blit(scratch, out);                             // content was don't-care
    cb.DrawMesh(mesh, Matrix4x4::identity, material);  // samples the released texture
    // Released after recording but before execution, so the draw is recorded with a live texture
    // and runs with a released one.
    released->Release();
    Graphics::ExecuteCommandBuffer(cb);

    auto problems = FrameLogValidator::Validate(FrameLog::instance().current());
    // The leak is listed last although its temporary was requested first.
    EXPECT_EQ(Kinds(problems), (std::vector<Kind>{Kind::BlitReadsDestination, Kind::SampledUndefined, Kind::SampledReleased, Kind::LeakedTemporary}))
        << FrameLogValidator::Describe(problems) << Dump();
    std::string text = FrameLogValidator::Describe(problems);
    EXPECT_NE(text.find("_Leaked"), std::string::npos);
    EXPECT_NE(text.find("Scratch"), std::string::npos);
    // The description names both the texture and the property it was bound to.
    EXPECT_NE(text.find("Gone as _MainTex"), std::string::npos);

    // A command-buffer double release.
    FrameLog::instance().Clear();
    CommandBuffer twice("Twice");
    twice.GetTemporaryRT("_Once", 8, 8);
    twice.ReleaseTemporaryRT("_Once");
    twice.ReleaseTemporaryRT("_Once");
    Graphics::ExecuteCommandBuffer(twice);
    EXPECT_EQ(Kinds(FrameLogValidator::Validate(FrameLog::instance().current())), std::vector<Kind>{Kind::DoubleRelease});
    EXPECT_TRUE(log.Contains(LogType::Error, "released twice"));
}

TEST_F(Validator, APoolThatGrowsEveryFrameIsReported) {
    CommandBuffer cb("Frame");
    cb.BeginSample("Frame");
    cb.EndSample("Frame");
    for (int frame = 0; frame < 4; ++frame) {
        Graphics::ExecuteCommandBuffer(cb);
        // A new size every frame: what goes back to the pool is never taken again.
        RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8 + frame, 8));
        // Ends the frame; the pooled count is recorded once per frame, giving the four history
        // values checked below.
        frames.Step();
    }
    auto problems = FrameLogValidator::ValidateLastFrame(FrameLog::instance());
    EXPECT_EQ(Kinds(problems), std::vector<Kind>{Kind::GrowingPool}) << FrameLogValidator::Describe(problems);
    // Widths 8, 9, 10 and 11 never match a pooled texture, so each frame adds one.
    EXPECT_EQ(FrameLog::instance().pooledTemporaryHistory(), (std::deque<int>{1, 2, 3, 4}));
    // Steady or falling counts are fine; two frames say nothing yet.
    EXPECT_TRUE(FrameLogValidator::ValidatePool({1, 2}).empty());
    // The repeated 3 breaks the run of growth, even though the last count is higher than the
    // first.
    EXPECT_TRUE(FrameLogValidator::ValidatePool({2, 3, 3, 4}).empty());
}
