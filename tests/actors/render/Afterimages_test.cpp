/*
 * Drives two afterimage effects through a stepped clock and checks what they leave in the scene.
 * The first takes snapshots of an actor's skinned renderers and draws them in a render pass; its
 * fixture therefore steps time, runs the registered drawer by hand and submits, in that order. The
 * second shows pooled ghost objects in timed series, so its fixture needs nothing but frame steps
 * and a count of active objects. Frame lengths are chosen against the snapshot intervals, so
 * changing either one shifts the expected counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActorRenderWorld.h"
#include "actors/render/ActorRenderGhostShadowEffect.h"
#include "actors/render/CharacterGhost.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"

using namespace ActorRenderTests;
namespace SRP = Vesk::Rendering::SRP;

namespace {

class AfterimagesTest : public ::testing::Test, public ActorRenderWorld {
protected:
    AfterimagesTest() : context(nullptr) {
        // The feature list is a singleton that outlives a test. It is reset here and again in the
        // destructor, because the tests expect exactly one registered item.
        SRP::Features::ResetInstance();
        ghostShader = Zemble::Shader::Create(ActorRenderGhostShadowEffect::kShaderName);
        // The alpha test reads this property back from a ghost's material, so the stand-alone
        // shader has to declare it.
        ghostShader->DeclareProperty(Id("_MainColor"), "Color");
        context.renderContext = &renderContext;
    }
    ~AfterimagesTest() override {
        SRP::Features::ResetInstance();
    }
    // Creates the effect when the actor has none, so a test may call it before any play or stop.
    ActorRenderGhostShadowEffect* Effect() {
        return static_cast<ActorRenderGhostShadowEffect*>(actor->GetOrCreateEffect(ActoRenderEffectType::GhostShadowEffect));
    }
    // One frame, then the drawer runs as the pipeline would after the opaque objects.
    void Frame(double dt) {
        // Time moves first, so ages and snapshots are up to date when the drawer runs. A missing
        // drawer is skipped, which lets this be called when nothing plays.
        frames.Step(1, dt);
        if (auto* drawer = Effect()->Drawer()) drawer->Execute(SRP::PassEvent::AfterRenderingOpaques, context);
        renderContext.Submit();
    }

    Zemble::Shader* ghostShader = nullptr;
    Zemble::RenderContext renderContext;
    SRP::PipelineContext context;
};

TEST_F(AfterimagesTest, PathModeWithAMaximumOfThreeTakesThreeSnapshotsAndDrawsThem) {
    actor->PlayGhostShadowEffectColor(1, 3, Zemble::Color(1, 0, 0, 1), Zemble::Color(0, 1, 1, 1), Zemble::Color(1, 0, 1, 1), 10.0f, 0.2f);
    ASSERT_NE(Effect()->Drawer(), nullptr);
    const auto& items = SRP::Features::Instance().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].cameraTags, SRP::CameraTagFlag::MainCamera);
    EXPECT_EQ(items[0].passEvent, SRP::PassEvent::AfterRenderingOpaques);

    std::vector<int> counts;
    for (int i = 0; i < 12; ++i) {
        Frame(0.1);
        counts.push_back(Effect()->SnapshotCount());
    }
    // The interval is 0.2 s and a frame 0.1 s, so snapshots come on frames 2, 4 and 6; from then
    // on the maximum of three holds the count.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(Effect()->Ghosts().size(), 9u) << "three skinned renderers per snapshot";
    // Three snapshots of three renderers make nine draws, one for each ghost. A total over the
    // twelve frames would be far higher, so this is the work of one frame.
    const auto draws = Zemble::FrameLog::instance().Filter(ActorRenderGhostShadowEffect::kCommandBufferName, Zemble::CommandOp::DrawMesh);
    EXPECT_EQ(draws.size(), 9u) << Zemble::FrameLog::instance().Dump();

    actor->StopGhostShadowEffect();
    EXPECT_TRUE(Effect()->Ghosts().empty());
    EXPECT_TRUE(SRP::Features::Instance().items().empty());
    actor->PlayGhostShadowEffectColor(1, 3, Zemble::Color(1, 0, 0, 1), Zemble::Color(0, 1, 1, 1), Zemble::Color(1, 0, 1, 1), 10.0f, 0.2f);
    // One frame is enough here: about 0.7 s have passed since the third snapshot on frame 6, well
    // over the 0.2 s interval.
    Frame(0.1);
    EXPECT_EQ(Effect()->SnapshotCount(), 1) << "a new play counts again (the snapshot clock kept running)";
}

TEST_F(AfterimagesTest, AlphaIsTheProductOfOneMinusAgeAndExpiredGhostsGo) {
    actor->GetRenderList().resize(1);  // one skinned renderer
    actor->PlayGhostShadowEffectColor(0, 1, Zemble::Color(1, 1, 1, 1), Zemble::Color(0, 1, 1, 1), Zemble::Color(1, 0, 1, 1), 1.0f, 0.2f);
    Frame(0.25);  // snapshot, drawn at age 0
    ASSERT_EQ(Effect()->Ghosts().size(), 1u);
    const float birth = Effect()->Ghosts()[0].birthTime;
    float expected = 1.0f;
    // The factor is applied to the alpha of the frame before, not to the starting alpha. Ages
    // 0.25, 0.5 and 0.75 give 0.75, then 0.75 * 0.5 = 0.375, then 0.375 * 0.25 = 0.09375.
    for (int i = 0; i < 3; ++i) {
        Frame(0.25);
        const float age = Zemble::Time::realtimeSinceStartup() - birth;
        expected *= 1.0f - age;
        ASSERT_EQ(Effect()->Ghosts().size(), 1u);
        EXPECT_NEAR(Effect()->Ghosts()[0].alpha, expected, 1e-5f) << "age " << age;
        EXPECT_NEAR(Effect()->Ghosts()[0].material->GetColor(Id("_MainColor")).a, expected, 1e-5f);
    }
    // Brings the age to 1.05 s, past the lifetime of 1 s. The maximum of one snapshot keeps a new
    // ghost from taking its place.
    Frame(0.3);
    EXPECT_TRUE(Effect()->Ghosts().empty()) << "older than its lifetime";
}

TEST_F(AfterimagesTest, WithoutTheGhostShaderNothingPlaysAndAReplayOnlyMovesThePathStart) {
    actor->StopGhostShadowEffect();
    EXPECT_FALSE(Effect()->IsPlaying()) << "stop on a fresh actor only makes the effect";
    actor->PlayGhostShadowEffect();
    Frame(0.1);
    // The actor moves while the effect plays, so the second play has a new position to record.
    // Column 3 of the matrix is the translation, and the item count of 1 shows that no second
    // drawer was registered.
    actorObject->transform()->SetPosition({3, 0, 0});
    actor->PlayGhostShadowEffect();
    EXPECT_EQ(Effect()->startMatrix.GetColumn(3).x, 3.0f);
    EXPECT_EQ(SRP::Features::Instance().items().size(), 1u);

    // Stopped first, because a play during a running effect would leave it playing and hide the
    // missing shader.
    actor->StopGhostShadowEffect();
    Zemble::Object::DestroyImmediate(ghostShader);
    actor->PlayGhostShadowEffect();
    EXPECT_FALSE(Effect()->IsPlaying());
}

TEST_F(AfterimagesTest, LerpMatrixClampsItsFactor) {
    Zemble::Matrix4x4 a = Zemble::Matrix4x4::identity, b = Zemble::Matrix4x4::identity;
    // Entry (0, 3) runs from 0 to 4: a factor of 0.25 gives 1, a factor of 3 is held at 1 and
    // gives 4, and -1 is held at 0.
    b(0, 3) = 4.0f;
    EXPECT_EQ(ActorRenderGhostShadowEffect::LerpMatrix(a, b, 0.25f)(0, 3), 1.0f);
    EXPECT_EQ(ActorRenderGhostShadowEffect::LerpMatrix(a, b, 3.0f)(0, 3), 4.0f);
    EXPECT_EQ(ActorRenderGhostShadowEffect::LerpMatrix(a, b, -1.0f)(0, 3), 0.0f);
}

class CharacterGhostTest : public ::testing::Test, public ActorRenderWorld {
protected:
    CharacterGhostTest() {
        ghost = CharacterGhost::Bind(actorObject);
        ghost->SetMaterial(MakeMaterial("GhostMat"));
        frames.Step(1, 1.0);  // start, and real time past the first interval
    }
    // Counts over the pools of all ghost types. Pool entries stay after a series with their
    // objects switched off, so the pool size says nothing about what is visible.
    int ActiveCount() {
        int n = 0;
        for (const auto& [type, list] : ghost->GhostPools())
            for (const auto& item : list)
                if (item.gameObject && item.gameObject->activeSelf()) ++n;
        return n;
    }
    CharacterGhost* ghost = nullptr;
};

TEST_F(CharacterGhostTest, ASeriesShowsItsCountThenEndsAndTheNextReusesThePool) {
    // Binding again returns the component already on the object instead of adding a second one.
    EXPECT_EQ(CharacterGhost::Bind(actorObject), ghost);
    // An interval of 0.19 s lies just under two frames of 0.1 s, so a ghost is due on every second
    // frame without depending on clock rounding: frames 1, 3, 5, 7 and 9.
    ghost->ShowGhost(2, 5, 0, 0.19f);
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        frames.Step(1, 0.1);
        shown.push_back(ghost->ShownCount());
    }
    EXPECT_EQ(ghost->ShownCount(), 5) << "all five appear";
    EXPECT_EQ(ghost->CurrentType(), -1);
    EXPECT_EQ(ActiveCount(), 0);
    ASSERT_EQ(ghost->GhostPools().at(2).size(), 5u);
    EXPECT_EQ(ghost->GhostPools().at(2)[3].gameObject->name(), "ghost3");

    ghost->ShowGhost(2, 2, 0, 0.19f);
    frames.Step(1, 0.1);
    EXPECT_EQ(ghost->GhostPools().at(2).size(), 5u) << "pooled objects are reused";
    EXPECT_EQ(ActiveCount(), 1);
    ghost->Stop(0.0f);
    frames.Step(1, 0.1);
    EXPECT_EQ(ActiveCount(), 0) << "stop(0) ends it on the next frame";
}

TEST_F(CharacterGhostTest, AGhostTypeAboveTheMaximumIsLoggedAndChangesNothing) {
    ghost->ShowGhost(3, 5, 0, 0.19f);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "error ghost type, max:2 type:3"));
    EXPECT_EQ(ghost->CurrentType(), -1);
    ghost->ShowGhost(2, 5, 0, 0.19f);
    EXPECT_EQ(ghost->CurrentType(), 2);
}

TEST_F(CharacterGhostTest, ANewRendererDuringASeriesEndsItAndDropsThePools) {
    // With the same 0.19 s interval, three frames show ghosts on frames 1 and 3, hence the count
    // of two before the renderer changes.
    ghost->ShowGhost(1, 5, 0, 0.19f);
    frames.Step(3, 0.1);
    ASSERT_EQ(ghost->ShownCount(), 2);
    ghost->SetSkinnedMeshRenderer(static_cast<Zemble::SkinnedMeshRenderer*>(RendererAt(1)));
    EXPECT_EQ(ghost->CurrentType(), -1);
    EXPECT_TRUE(ghost->GhostPools().empty());
    // Runs past the point where the next ghost was due, to show that the ended series no longer
    // touches the dropped pools.
    frames.Step(3, 0.1);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);
}

} // namespace
