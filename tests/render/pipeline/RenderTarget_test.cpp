/*
 * Checks how load, store and clear choices become render buffer actions, and how RenderTarget
 * binds, switches, copies and releases the intermediate colour textures over a frame. The first
 * tests work on RenderBufferAction values alone. The flow tests adjust quality values, register a
 * feature, run whole frames and then read the frame log, the target stack and the count of live
 * temporary textures. The action switch, the device facts, the current camera and the frame log
 * are shared by the tests, so they are restored or cleared where a test depends on them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/input/Screen.h"

#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/CommandBuffer.h"
#include "support/render/FrameLogValidator.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;
using Zemble::RenderBufferLoadAction;
using Zemble::RenderBufferStoreAction;

namespace {

using T = RenderBufferType;
using A = RenderBufferActionType;

// Copies the current facts and changes one field, so the other facts keep their values.
// SystemInfos is reset after SetFacts, not before, so that it cannot go on answering from facts it
// read earlier.
void SetLoadStoreDevice(bool uses) {
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.usesLoadStoreActions = uses;
    Zemble::SystemInfo::SetFacts(facts);
    SystemInfos::Reset();
}

// Puts global state back in the destructor, which runs even when an ASSERT has left the test body
// early. SystemInfo is reset ahead of SystemInfos, so that a later read finds the restored facts.
// The name caches go too, since command names depend on the switch and the device.
class RenderBufferActionTest : public ::testing::Test {
protected:
    ~RenderBufferActionTest() override {
        RenderBufferAction::SetEnabled(false);
        Zemble::SystemInfo::Reset();
        SystemInfos::Reset();
        RenderBufferAction::ResetNameCaches();
    }
};

} // namespace

TEST_F(RenderBufferActionTest, ClearedBuffersAreNeverLoaded) {
    // A clear flag that covers the buffer's own type turns Load into NoLoad, since the old
    // contents would be wiped anyway; the store half stays as it was. Colour with Load_NoStore and
    // ClearFlag::All becomes NoLoad_NoStore, while colour with ClearFlag::Depth stays Load_Store
    // because the flag concerns the other buffer.
    struct Row {
        T type;
        A action;
        ClearFlag clear;
        A expected;
    };
    const Row rows[] = {
        {T::Color, A::Load_Store, ClearFlag::Color, A::NoLoad_Store},    {T::Color, A::Load_NoStore, ClearFlag::All, A::NoLoad_NoStore},
        {T::Color, A::Load_Store, ClearFlag::Depth, A::Load_Store},      {T::Depth, A::Load_Store, ClearFlag::Depth, A::NoLoad_Store},
        {T::Depth, A::Load_NoStore, ClearFlag::Depth, A::NoLoad_NoStore}, {T::Depth, A::Load_Store, ClearFlag::Color, A::Load_Store},
        {T::Color, A::NoLoad_Store, ClearFlag::None, A::NoLoad_Store},    {T::Depth, A::Load_Store, ClearFlag::None, A::Load_Store},
    };
    for (const Row& r : rows) {
        RenderBufferAction a;
        // The fields are set one by one on a default-made action, so the raw combination reaches
        // Normalize and the row tests that function by itself.
        a.bufferType = r.type;
        a.actionType = r.action;
        a.clearFlag = r.clear;
        EXPECT_EQ(RenderBufferAction::Normalize(a).actionType, r.expected) << int(r.type) << " " << int(r.action) << " " << int(r.clear);
        // The four-value constructor normalises at once.
        EXPECT_EQ(RenderBufferAction(r.type, r.action, r.clear, Zemble::Color(0, 0, 0, 0)).actionType, r.expected);
    }
    // The presets that clear are stored as not loaded.
    EXPECT_EQ(RenderBufferAction::ColorClear().actionType, A::NoLoad_Store);
    EXPECT_EQ(RenderBufferAction::ColorDepthClear().clearFlag, ClearFlag::All);
    EXPECT_EQ(RenderBufferAction::DepthDontCare().bufferType, T::Depth);
}

// The action's own load and store values come out only when the switch is on and the device uses
// them. In the other three combinations the getters fall back to Load and Store, which keep the
// contents: with the switch on but no device support, NoLoad_NoStore still yields Load and Store.
TEST_F(RenderBufferActionTest, LoadAndStoreFollowTheSwitchAndTheDevice) {
    struct Row {
        A action;
        RenderBufferLoadAction load;
        RenderBufferStoreAction store;
    };
    const Row rows[] = {{A::Load_Store, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store},
                        {A::Load_NoStore, RenderBufferLoadAction::Load, RenderBufferStoreAction::DontCare},
                        {A::NoLoad_Store, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store},
                        {A::NoLoad_NoStore, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare}};
    for (bool on : {false, true}) {
        for (bool device : {false, true}) {
            RenderBufferAction::SetEnabled(on);
            SetLoadStoreDevice(device);
            for (const Row& r : rows) {
                RenderBufferAction a(T::Color, r.action);
                const bool applies = on && device;
                EXPECT_EQ(a.GetLoadAction(), applies ? r.load : RenderBufferLoadAction::Load) << on << device << int(r.action);
                EXPECT_EQ(a.GetStoreAction(), applies ? r.store : RenderBufferStoreAction::Store) << on << device << int(r.action);
            }
            // No cache is reset between the four combinations, and the one that needs the long
            // names runs last, so a plain name cached by an earlier pass must not come back here.
            const std::string one = RenderBufferAction::GetCommandName(RenderBufferAction::ColorDontLoad());
            const std::string two = RenderBufferAction::GetCommandName(RenderBufferAction::ColorDontLoad(), RenderBufferAction::DepthLoadStore());
            EXPECT_EQ(one, on && device ? "SetRenderTarget(NoLoad_Store)" : "SetRenderTarget");
            EXPECT_EQ(two, on && device ? "SetRenderTarget(NoLoad_Store, Load_Store)" : "SetRenderTarget");
        }
    }
    // Numbers outside the enum, on either side, give "None" in place of a read past the names.
    EXPECT_EQ(RenderBufferAction::GetActionTypeName(7), "None");
    EXPECT_EQ(RenderBufferAction::GetActionTypeName(-1), "None");
    EXPECT_EQ(RenderBufferAction::GetActionTypeName(1), "Load_NoStore");
    RenderTargetHandle h;
    // A handle without Init stands for the camera target. After Init, two handles made from the
    // same string must be equal and must also hash alike, or they would not find each other as
    // keys in a hashed container.
    EXPECT_TRUE(h.Identifier().IsCameraTarget());
    h.Init("_X");
    RenderTargetHandle same;
    same.Init("_X");
    EXPECT_TRUE(h == same && h.Equals(same) && std::hash<RenderTargetHandle>()(h) == std::hash<RenderTargetHandle>()(same));
    EXPECT_FALSE(h == RenderTargetHandle::CameraTarget);
}

namespace {

// Asks for the intermediate textures for the cameras it is registered for.
class NeedsIntermediate : public RecordingFeature {
public:
    // Passing the Intermediate attribute is the whole request; no pass code is added.
    NeedsIntermediate() : RecordingFeature("I", AttributeFlag::Intermediate) {}
};

// Pushes an intermediate colour target after the opaques (as a post effect does) and finishes it.
class PostPush : public RecordingFeature {
public:
    PostPush() : RecordingFeature("Post", AttributeFlag::Intermediate) {}
    void Execute(PassEvent e, PipelineContext& context) override {
        if (e != PassEvent::AfterRenderingOpaques) return;
        texture = RenderTarget::Instance->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
        // Samples and stack depth are copied while the push is still in force. The test body reads
        // them only after the frame, when the stack is back at zero.
        samples = texture ? texture->antiAliasing() : 0;
        depthBefore = RenderTarget::Instance->stackDepth();
        RenderTarget::Instance->FinishCameraTarget(context);
    }
    // Not an owner: it names the texture the last push returned and keeps that value until a later
    // push, so it can outlive the texture.
    Zemble::RenderTexture* texture = nullptr;
    int samples = 0;
    size_t depthBefore = 0;
};

// The constructor does not call Pipeline(), so a test can still change asset->quality before it
// does.
class RenderTargetFlowTest : public PipelineTest {
protected:
    RenderTargetFlowTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        mainCamera = MakeCamera("Main", "MainCamera", 0);
        uiCamera = MakeCamera("UI", "UICamera", 1);
        // Clearing depth alone lets the second camera draw over the first one's colour. The tests
        // on sharing and copying rest on this, as a full clear would leave no colour to keep.
        uiCamera->clearFlags = Zemble::CameraClearFlags::Depth;
    }
    // Counts log entries, not buffers: a buffer of that name with three commands adds three.
    static int Count(const std::string& buffer) { return int(Zemble::FrameLog::instance().Filter(buffer).size()); }
    static std::string Problems() {
        return Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current()));
    }
    // The names of the buffers executed this frame, each once, in order of first appearance.
    static std::vector<std::string> Buffers() {
        // A name is compared with the last one stored only, so entries A, A, B, A give A, B, A.
        std::vector<std::string> names;
        for (const auto& e : Zemble::FrameLog::instance().current()) {
            if (names.empty() || names.back() != e.buffer) names.push_back(e.buffer);
        }
        return names;
    }
    Zemble::Camera* mainCamera = nullptr;
    Zemble::Camera* uiCamera = nullptr;
};

} // namespace

TEST_F(RenderTargetFlowTest, AFrameWithoutIntermediateMakesNoIntermediateTexture) {
    Pipeline();
    // Taken after Pipeline(), so temporaries made during set-up are not charged to the frame. An
    // equal count afterwards means the frame gave back what it took.
    const int live = Zemble::RenderTexture::temporaryLiveCount();
    int created = 0;
    Frame({mainCamera, uiCamera});
    for (const auto& e : Zemble::FrameLog::instance().current()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; its bool adds 0 or 1.
        for (const auto& t : e.targets) created += t.name.rfind("Intermediate", 0) == 0;
    }
    EXPECT_EQ(created, 0) << Zemble::FrameLog::instance().Dump();
    EXPECT_EQ(Count("FinalBlit"), 0);
    EXPECT_EQ(RenderTarget::Instance->GetActiveColorTexture(), nullptr);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live);
    EXPECT_EQ(Problems(), "");
}

TEST_F(RenderTargetFlowTest, MainAndUICamerasShareTheIntermediatesAndBlitOnceAtTheEnd) {
    Pipeline();
    NeedsIntermediate feature;
    // Registered for the UI camera alone, although the main camera draws first. The main camera
    // must still go to the intermediate texture, or its picture would be missing under the UI when
    // the final blit is made.
    Features::Instance().AddFeature(&feature, CameraTagFlag::UICamera, PassEvent::AfterRenderingTransparents);
    std::vector<std::string> boundColors;
    Frame({mainCamera, uiCamera});
    // Both cameras drew into IntermediateColor1; one final blit, after the UI camera's draws.
    for (const auto& e : Zemble::FrameLog::instance().current()) {
        // The empty check has to stand before targets[0]. The name is matched as a prefix because
        // GetCommandName may append the action types.
        if (e.op == Zemble::CommandOp::SetRenderTarget && !e.targets.empty() && e.buffer.rfind("SetRenderTarget", 0) == 0)
            boundColors.push_back(e.targets[0].name);
    }
    // One bind per camera is the least expected. Without this check the loop below would pass on
    // an empty list.
    ASSERT_GE(boundColors.size(), 2u) << Zemble::FrameLog::instance().Dump();
    for (const std::string& name : boundColors) EXPECT_EQ(name, "IntermediateColor1");
    const std::vector<std::string> buffers = Buffers();
    ASSERT_FALSE(buffers.empty());
    int finals = 0;
    for (const std::string& b : buffers) finals += b == "FinalBlit";
    EXPECT_EQ(finals, 1) << Zemble::FrameLog::instance().Dump();
    // Nothing of the UI camera comes after the final blit but the engine's own camera end.
    auto it = std::find(buffers.begin(), buffers.end(), "FinalBlit");
    for (auto after = it + 1; after != buffers.end(); ++after) EXPECT_EQ(after->rfind("SetRenderTarget", 0), std::string::npos) << *after;
    EXPECT_EQ(RenderTarget::Instance->stackDepth(), 0u);
    EXPECT_EQ(RenderTarget::Instance->GetActiveColorTexture(), nullptr);  // released at the frame's end
    EXPECT_EQ(Problems(), "");
}

TEST_F(RenderTargetFlowTest, TwoRenderSizesSwitchTexturesAndCopyOnlyWhenColourIsKept) {
    // The main camera renders at half size, so the UI camera switches to the other texture.
    asset->quality.mainCameraResolution = RtDimensionSize::Percent50;
    Pipeline();
    NeedsIntermediate feature;
    Features::Instance().AddFeature(&feature, CameraTagFlag::UICamera, PassEvent::AfterRenderingTransparents);
    struct Row {
        Zemble::CameraClearFlags uiClear;
        int copies;
    };
    // With Depth the second camera keeps the colour, so the half-size picture has to be copied
    // into the other texture: one Blit. SolidColor wipes the colour, so a copy would be wasted and
    // none is made. The switch from IntermediateColor1 to IntermediateColor2 happens in both rows.
    for (const Row& row : {Row{Zemble::CameraClearFlags::Depth, 1}, Row{Zemble::CameraClearFlags::SolidColor, 0}}) {
        uiCamera->clearFlags = row.uiClear;
        Zemble::FrameLog::instance().Clear();
        Frame({mainCamera, uiCamera});
        const auto& log = Zemble::FrameLog::instance().current();
        int copies = 0, finals = 0;
        std::vector<std::string> colors;
        for (const auto& e : log) {
            copies += e.buffer == "BlitInDiffIntermediateColorRT" && e.op == Zemble::CommandOp::Blit;
            // The final step draws a mesh while the copy between textures is a Blit, so both
            // tallies filter on the op as well as the name, and other commands in those buffers do
            // not count.
            finals += e.buffer == "FinalBlit" && e.op == Zemble::CommandOp::DrawMesh;
            if (e.buffer == "SetRenderTarget" && e.op == Zemble::CommandOp::SetRenderTarget) colors.push_back(e.targets[0].name);
        }
        EXPECT_EQ(copies, row.copies) << int(row.uiClear);
        EXPECT_EQ(finals, 1);
        EXPECT_EQ(colors, (std::vector<std::string>{"IntermediateColor1", "IntermediateColor2"})) << int(row.uiClear);
        EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(log)), "");
    }
}

TEST_F(RenderTargetFlowTest, APostPushOnAMultisampledCameraGetsOneSample) {
    asset->quality.mainCameraMsaa = MsaaQuality::_4x;
    Pipeline();
    PostPush post;
    Features::Instance().AddFeature(&post, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    Frame({mainCamera});
    // Fatal on purpose: had the push never run, samples and depthBefore would only show their
    // initial zeros.
    ASSERT_NE(post.texture, nullptr) << Zemble::FrameLog::instance().Dump();
    EXPECT_EQ(post.samples, 1);
    // The push took the place of the camera's own state (one state on the stack, not two).
    EXPECT_EQ(post.depthBefore, 1u);
    // The multisampled picture was copied (resolved) into the new texture.
    EXPECT_EQ(Count("BlitInDiffIntermediateColorRT"), 1) << Zemble::FrameLog::instance().Dump();
    EXPECT_EQ(RenderTarget::Instance->stackDepth(), 0u);
}

TEST_F(RenderTargetFlowTest, ClearFlagsByCameraClearModeAndIndex) {
    // A frame without cameras makes the context available with nothing drawn. Camera and index are
    // then written by hand, so GetCameraClearFlag is judged on those inputs.
    Frame({});
    PipelineContext& context = pipeline->forwardRender()->context();
    context.camera = uiCamera;
    struct Row {
        Zemble::CameraClearFlags mode;
        int index;
        ClearFlag expected;
    };
    // For Depth the index decides: camera 0 has no earlier picture to keep, so the flag grows to
    // All, while at index 1 it stays Depth. Skybox and SolidColor replace the colour and give All
    // for later cameras too. Nothing gives None even for the first camera.
    const Row rows[] = {{Zemble::CameraClearFlags::Depth, 0, ClearFlag::All},    {Zemble::CameraClearFlags::Depth, 1, ClearFlag::Depth},
                        {Zemble::CameraClearFlags::Skybox, 1, ClearFlag::All},   {Zemble::CameraClearFlags::SolidColor, 2, ClearFlag::All},
                        {Zemble::CameraClearFlags::Nothing, 0, ClearFlag::None}};
    for (const Row& r : rows) {
        uiCamera->clearFlags = r.mode;
        context.cameraIndex = r.index;
        EXPECT_EQ(RenderTarget::Instance->GetCameraClearFlag(context), r.expected) << int(r.mode) << "@" << r.index;
    }
}

// Binds share one buffer of the target's own: a bind made without a render context (so never
// queued) leaves nothing behind, and the next one queues only itself, under its own name.
TEST_F(RenderTargetFlowTest, ABindNeverQueuedLeavesNothingForTheNextOne) {
    auto* texture = Zemble::Object::Create<Zemble::RenderTexture>(16, 16, 24);
    texture->SetName("Pushed");
    const ::Zemble::RenderTargetIdentifier color(texture);
    struct Row {
        const char* what;
        std::function<void(RenderTarget&, PipelineContext&)> push;
    };
    // All three pushes ask for a clear, and that clear is the marker: a bind left behind in the
    // shared buffer would bring it into the next submit. The lambdas hold color by reference, so
    // it must live as long as the rows.
    const Row rows[] = {
        {"colour only", [&](RenderTarget& t, PipelineContext& c) { t.PushRenderTarget(c, color, RenderBufferAction::ColorClear()); }},
        {"colour and its depth",
         [&](RenderTarget& t, PipelineContext& c) { t.PushRenderTarget(c, color, RenderBufferAction::ColorDepthClear(), RenderBufferAction::DepthDontCare()); }},
        {"colour and a depth",
         [&](RenderTarget& t, PipelineContext& c) {
             t.PushRenderTarget(c, color, ::Zemble::RenderTargetIdentifier(::Zemble::BuiltinRenderTextureType::CameraTarget), RenderBufferAction::ColorDepthClear(),
                                RenderBufferAction::DepthDontCare());
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh target, not RenderTarget::Instance, so the stack starts empty for each row and
        // the depth of 1 comes from this push alone.
        RenderTarget target;
        PipelineContext unqueued(asset);
        r.push(target, unqueued);
        // The state goes on the stack even though no command was queued, which is what lets
        // SetRenderTarget bind it again later through another context.
        EXPECT_EQ(target.stackDepth(), 1u);

        Zemble::FrameLog::instance().Clear();
        Zemble::Camera::SetCurrent(mainCamera);  // as in a camera's render, which Submit marks
        Zemble::RenderContext render;
        PipelineContext queued(asset);
        queued.renderContext = &render;
        target.SetRenderTarget(queued);  // the pushed state again, loaded: no clear
        render.Submit();
        // Comparing the whole list catches a leftover under any other name; the count of binds
        // below catches a second one inside the same buffer.
        EXPECT_EQ(Buffers(), (std::vector<std::string>{"SetRenderTarget", "Submit"})) << Zemble::FrameLog::instance().Dump();
        auto binds = Zemble::FrameLog::instance().Filter("SetRenderTarget", Zemble::CommandOp::SetRenderTarget);
        ASSERT_EQ(binds.size(), 1u) << Zemble::FrameLog::instance().Dump();
        ASSERT_FALSE(binds[0]->targets.empty());
        EXPECT_EQ(binds[0]->targets[0].name, "Pushed");
        EXPECT_TRUE(Zemble::FrameLog::instance().Filter(Zemble::CommandOp::ClearRenderTarget).empty()) << Zemble::FrameLog::instance().Dump();
    }
    // The current camera is global and would otherwise still point at this test's camera
    // afterwards.
    Zemble::Camera::SetCurrent(nullptr);
}

TEST_F(RenderTargetFlowTest, TheSecondColourTextureIsKeptForTheNextFrameWhileItStillFits) {
    Pipeline();
    PostPush post;
    Features::Instance().AddFeature(&post, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    const int live = Zemble::RenderTexture::temporaryLiveCount();
    Frame({mainCamera});
    ASSERT_NE(post.texture, nullptr);
    Zemble::Ref<Zemble::RenderTexture> kept(post.texture);
    const Zemble::RenderTextureFormat firstFormat = kept->format();
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live + 1);  // only the kept one outlives the frame

    Frame({mainCamera});
    // The pointer proves reuse. The name alone would not, since the replacements below are called
    // IntermediateColor2 as well.
    EXPECT_EQ(post.texture, kept.get());
    EXPECT_EQ(post.texture->name(), "IntermediateColor2");
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live + 1);

    // A frame that fits it differently takes a texture that fits.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<bool(const Zemble::RenderTexture&)> fits;
    };
    // The changes pile up, as none is undone: the HDR frame also runs at 640 by 360. post is
    // captured by reference, so the last entry destroys whichever texture the preceding frame
    // left. It has no fit to compare, because only the replacement matters there.
    const Change changes[] = {
        {"render size", [] { Zemble::Screen::SetResolution(640, 360); },
         [](const Zemble::RenderTexture& t) { return t.width() == Cameras::renderWidth && t.height() == Cameras::renderHeight; }},
        {"colour format", [this] { asset->quality.isHDR = true; },
         [&](const Zemble::RenderTexture& t) { return t.format() != firstFormat; }},
        {"destroyed between frames", [&] { Zemble::Object::DestroyImmediate(post.texture); },
         [](const Zemble::RenderTexture&) { return true; }},
    };
    for (const Change& c : changes) {
        Zemble::Ref<Zemble::RenderTexture> before(post.texture);
        c.apply();
        Frame({mainCamera});
        ASSERT_NE(post.texture, nullptr) << c.what;
        EXPECT_NE(post.texture, before.get()) << c.what;
        EXPECT_TRUE(c.fits(*post.texture)) << c.what;
        EXPECT_EQ(post.texture->name(), "IntermediateColor2") << c.what;
        // Still one above the baseline: the old texture no longer counts once the new one is
        // taken, so the two are not kept side by side.
        EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live + 1) << c.what;
    }

    // The first frame that does not use it releases it.
    Frame({});
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live);
    EXPECT_EQ(log.Count("Attempting to release"), 0);
    EXPECT_EQ(Problems(), "");
}
