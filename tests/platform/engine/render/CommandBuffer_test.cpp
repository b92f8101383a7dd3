/*
 * Records command buffers, runs them directly or through a RenderContext, and checks the outcome
 * in the frame log, in the state of the device and shader globals, and in the contents of textures
 * and buffers. Recording validates arguments and throws; execution logs an error for a command
 * that no longer fits, skips it and goes on. Commands run in the order recorded, and a
 * RenderContext holds them back until Submit. The log, the buffer pool and the device are shared
 * objects, so a test that runs the same commands twice in one frame clears the log between the
 * runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ShaderJson.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

// Gives two passes, 0 named "Copy" and 1 named "Bloom", so pass 2 is the first index that
// recording must refuse.
Material* TwoPassMaterial() {
    std::string error;
    Shader* shader = ShaderJson::Read(R"({"passes": [{"name": "Copy"}, {"name": "Bloom", "tags": {"LightMode": "Bloom"}}]})", "Hidden/Post", error);
    EXPECT_TRUE(shader) << error;
    Material* material = Material::Create(shader);
    material->SetName("PostMaterial");
    return material;
}

// One triangle in one submesh, so submesh 1 is already out of range.
Mesh* Triangle() {
    auto* mesh = Object::Create<Mesh>();
    mesh->SetName("Triangle");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

} // namespace

using CommandBuffers = RenderTest;

// Follows two pooled buffers from recording through a RenderContext to the log, where each command
// must leave one entry in order, with the names, ids, actions and passes it ran with.
TEST_F(CommandBuffers, ExecutedBuffersAppearInCallOrderWithTargetsActionsAndPasses) {
    Material* post = TwoPassMaterial();
    auto* scene = Object::Create<RenderTexture>(64, 32, 24);
    scene->SetName("SceneColor");
    int bloomId = Shader::PropertyToID("_BloomTex");

    CommandBuffer* first = CommandBufferPool::Get("Opaque");
    first->SetRenderTarget(scene, RenderBufferLoadAction::Clear, RenderBufferStoreAction::Store);
    first->ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    first->DrawMesh(Triangle(), Matrix4x4::identity, post, 0, 0);
    CommandBuffer* second = CommandBufferPool::Get("Bloom");
    // The temporary target exists from here until its release at the end of this buffer. The
    // commands in between name it by id, and the id is resolved to a texture when they run.
    second->GetTemporaryRT(bloomId, 32, 16, 0, FilterMode::Bilinear, RenderTextureFormat::DefaultHDR);
    second->Blit(scene, bloomId, post, 1);
    second->SetGlobalTexture("_Bloom", bloomId);
    second->SetRenderTarget(BuiltinRenderTextureType::CameraTarget, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    // Has no material, so its entry shows pass -1.
    second->Blit(bloomId, BuiltinRenderTextureType::CameraTarget);
    second->ReleaseTemporaryRT(bloomId);

    RenderContext context;
    context.ExecuteCommandBuffer(*first);
    context.ExecuteCommandBuffer(*second);
    // The context holds copies: clearing a buffer after queueing changes nothing.
    first->Clear();
    // Queueing runs nothing, so the log stays empty until Submit, which then adds an entry of its
    // own after the buffers' entries.
    EXPECT_TRUE(FrameLog::instance().current().empty());
    context.Submit();

    const auto& entries = FrameLog::instance().current();
    std::vector<std::string> ops;
    for (const auto& e : entries) ops.push_back(e.buffer + ":" + e.opName());
    EXPECT_EQ(ops, (std::vector<std::string>{"Opaque:SetRenderTarget", "Opaque:ClearRenderTarget", "Opaque:DrawMesh", "Bloom:GetTemporaryRT",
                                             "Bloom:Blit", "Bloom:SetGlobal", "Bloom:SetRenderTarget", "Bloom:Blit", "Bloom:ReleaseTemporaryRT",
                                             "Submit:Submit"}))
        << Dump();
    // Three commands from the first buffer, six from the second and the submit. The checks below
    // use fixed indices into these ten.
    ASSERT_EQ(entries.size(), 10u);
    ASSERT_EQ(entries[0].targets.size(), 1u);
    EXPECT_EQ(entries[0].targets[0].name, "SceneColor");
    EXPECT_EQ(entries[0].targets[0].id, scene->GetInstanceID());
    EXPECT_EQ(entries[0].targets[0].load, RenderBufferLoadAction::Clear);
    EXPECT_EQ(entries[0].targets[0].store, RenderBufferStoreAction::Store);
    EXPECT_EQ(entries[2].material, "PostMaterial");
    EXPECT_EQ(entries[2].passName, "Copy");
    EXPECT_EQ(entries[2].FindResource("mesh")->name, "Triangle");
    EXPECT_EQ(entries[3].resources[0].id, bloomId);
    EXPECT_EQ(entries[3].width, 32);
    EXPECT_EQ(entries[4].pass, 1);
    EXPECT_EQ(entries[4].passName, "Bloom");
    EXPECT_EQ(entries[4].FindResource("source")->name, "SceneColor");
    EXPECT_EQ(entries[4].FindResource("destination")->id, bloomId);
    // The blit must write to the very texture the temporary request made, so both entries have to
    // show the same name.
    EXPECT_EQ(entries[4].FindResource("destination")->name, entries[3].resources[0].name);
    // The global was set by id but is logged with the name of the texture it resolved to.
    EXPECT_EQ(entries[5].values, std::vector<std::string>{"_Bloom=" + entries[4].FindResource("destination")->name});
    EXPECT_EQ(entries[6].targets[0].name, "CameraTarget");
    EXPECT_EQ(entries[6].targets[0].load, RenderBufferLoadAction::DontCare);
    EXPECT_EQ(entries[7].pass, -1);
    for (const auto& e : entries) EXPECT_TRUE(e.error.empty()) << e.Describe();
    // The release in the second buffer must leave the device holding no temporaries.
    EXPECT_EQ(GraphicsDevice::current().heldTemporaryCount(), 0);
    EXPECT_EQ(FrameLog::instance().Filter("Bloom", CommandOp::Blit).size(), 2u);
    EXPECT_EQ(FrameLog::instance().Filter(CommandOp::SetRenderTarget).size(), 2u);
    EXPECT_NE(Dump().find("[Bloom] Blit material=PostMaterial shader=Hidden/Post pass=1(Bloom)"), std::string::npos) << Dump();

    // Pooled buffers come back empty and renamed.
    CommandBufferPool::Release(first);
    CommandBufferPool::Release(second);
    CommandBuffer* again = CommandBufferPool::Get("Transparent");
    EXPECT_EQ(again->name(), "Transparent");
    EXPECT_EQ(again->size(), 0u);
    CommandBufferPool::Release(again);
    CommandBuffer stranger("Mine");
    // This buffer lives on the stack. If the pool took it, a later Get would hand out a pointer to
    // an object that has gone, so the release must be refused with an error.
    CommandBufferPool::Release(&stranger);
    EXPECT_TRUE(log.Contains(LogType::Error, "did not hand out"));

    // The next frame's records push this frame to `last`.
    frames.Step();
    // The log turns over when the new frame writes its first record. After this blit, `last` has
    // the ten entries from before and `current` has just one.
    Graphics::Blit(scene, nullptr);
    EXPECT_EQ(FrameLog::instance().last().size(), 10u);
    ASSERT_EQ(FrameLog::instance().current().size(), 1u);
    EXPECT_EQ(FrameLog::instance().current()[0].buffer, "Graphics.Blit");
    EXPECT_EQ(FrameLog::instance().current()[0].frame, FrameLog::instance().last()[0].frame + 1);
}

// Releases three buffers in an order that is neither the order of taking nor its reverse, then
// releases one of them again.
TEST_F(CommandBuffers, PooledBuffersComeBackEmptyInAnyReleaseOrderAndGoBackOnlyOnce) {
    CommandBuffer* a = CommandBufferPool::Get("A");
    CommandBuffer* b = CommandBufferPool::Get("B");
    CommandBuffer* c = CommandBufferPool::Get("C");
    // Two of the buffers get commands and the third stays empty, so the size checks at the end
    // cover both kinds.
    a->ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    b->SetRenderTarget(BuiltinRenderTextureType::CameraTarget, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store);
    b->Blit(BuiltinRenderTextureType::CameraTarget, BuiltinRenderTextureType::CameraTarget);
    // Counted relative to this value because the pool outlives a single test and may already hold
    // buffers.
    const int pooled = CommandBufferPool::pooledCount();
    // First taken first back, then the last, then the middle one.
    CommandBufferPool::Release(a);
    CommandBufferPool::Release(c);
    CommandBufferPool::Release(b);
    EXPECT_EQ(CommandBufferPool::pooledCount(), pooled + 3);
    // This buffer is already back. If it were pooled twice, two later Get calls would share one
    // buffer and mix their commands.
    CommandBufferPool::Release(b);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "did not hand out"));
    EXPECT_EQ(CommandBufferPool::pooledCount(), pooled + 3) << "a second release does not pool it twice";

    const std::vector<std::string> names{"X", "Y", "Z"};
    std::vector<CommandBuffer*> again;
    for (const std::string& name : names) again.push_back(CommandBufferPool::Get(name));
    // Compared as sets because the order of handing out does not matter here. Three distinct
    // pointers prove that no buffer was given twice.
    EXPECT_EQ(std::set<CommandBuffer*>(again.begin(), again.end()), (std::set<CommandBuffer*>{a, b, c}));
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->name(), names[i]);
        EXPECT_EQ(again[i]->size(), 0u) << names[i];
    }
    // Puts the buffers back for whoever asks next. The error count must stay at the one from the
    // double release.
    for (CommandBuffer* buffer : again) CommandBufferPool::Release(buffer);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// A buffer comes back from the pool with the name asked for, whatever it had before: the same
// one, another, none, or one too long to be held in place.
TEST_F(CommandBuffers, PooledBuffersAreNamedAsAskedWhateverTheyHadBefore) {
    // 40 characters are more than common string implementations keep inside the object, so the
    // renames to and from this name cross between inline and allocated storage.
    const std::string longName(40, 'L');
    const std::pair<std::string, std::string> rows[] = {
        {"Same", "Same"}, {"First", "Second"}, {"Named", ""}, {"", "Unnamed"}, {longName, "Short"}, {"Short", longName}, {"", ""},
    };
    for (const auto& [before, after] : rows) {
        CommandBuffer* b = CommandBufferPool::Get(before);
        EXPECT_EQ(b->name(), before);
        // Records a command so that the size of 0 further down proves the buffer was emptied on
        // its way through the pool.
        b->SetGlobalFloat(PropertyId("_Named"), 1.0f);
        CommandBufferPool::Release(b);
        CommandBuffer* again = CommandBufferPool::Get(after);
        EXPECT_EQ(again, b) << "the last one released comes back first";
        EXPECT_EQ(again->name(), after) << before;
        EXPECT_EQ(again->size(), 0u);
        CommandBufferPool::Release(again);
    }
}

// Binds of fewer attachments recorded where binds of more were, in the same storage, by copy
// and by exchange: each runs with its own targets only.
TEST_F(CommandBuffers, BindsOfFewerTargetsInReusedStorageHaveOnlyTheirOwn) {
    std::vector<RenderTexture*> colors;
    for (int i = 0; i < 3; ++i) {
        colors.push_back(Object::Create<RenderTexture>(8, 8, 0));
        colors.back()->SetName("Color" + std::to_string(i));
    }
    auto* depth = Object::Create<RenderTexture>(8, 8, 24);
    depth->SetName("Depth");
    struct Row {
        int colors;      // 0: depth only
        bool withDepth;
    };
    // The first row binds four attachments and later ones fewer, so attachments left over from it
    // would show up in the counts or names. The last row has depth alone, where a stale colour
    // would be easiest to mistake for a real one.
    const Row rows[] = {{3, true}, {1, false}, {2, false}, {1, true}, {0, true}};
    // Picks a different overload per row: one colour alone, one colour with depth, or a full
    // binding for several colours and for depth only. Each way of recording thus meets reused
    // storage.
    auto record = [&](CommandBuffer& cb, const Row& r) {
        if (r.colors == 1 && !r.withDepth) cb.SetRenderTarget(RenderTargetIdentifier(colors[0]));
        else if (r.colors == 1) cb.SetRenderTarget(RenderTargetIdentifier(colors[0]), RenderTargetIdentifier(depth));
        else {
            RenderTargetBinding b;
            for (int i = 0; i < r.colors; ++i) b.colors.push_back({colors[size_t(i)], RenderBufferLoadAction::Load, RenderBufferStoreAction::Store});
            if (r.withDepth) b.depth = {depth, RenderBufferLoadAction::Load, RenderBufferStoreAction::Store};
            cb.SetRenderTarget(b);
        }
    };
    // In the first round the context copies the commands and the buffer is cleared by hand. In the
    // second the call that executes also clears, with no Clear here. Either way the buffer is
    // empty before the next row is recorded.
    for (bool exchange : {false, true}) {
        SCOPED_TRACE(exchange);
        CommandBuffer cb("Binds");
        // Each pass over the rows after the first finds the storage the previous one left.
        for (int pass = 0; pass < 3; ++pass) {
            // All passes run in the same frame, so without this the filter below would also find
            // the binds of earlier passes.
            FrameLog::instance().Clear();
            RenderContext context;
            for (const Row& r : rows) {
                record(cb, r);
                if (exchange) context.ExecuteCommandBufferAndClear(cb);
                else {
                    context.ExecuteCommandBuffer(cb);
                    cb.Clear();
                }
            }
            context.Submit();
            auto binds = FrameLog::instance().Filter("Binds", CommandOp::SetRenderTarget);
            ASSERT_EQ(binds.size(), std::size(rows)) << Dump();
            for (size_t i = 0; i < std::size(rows); ++i) {
                const Row& r = rows[i];
                // For the five rows this gives 4, 1, 2, 2 and 1 targets.
                ASSERT_EQ(binds[i]->targets.size(), size_t(r.colors + (r.withDepth ? 1 : 0))) << i << Dump();
                for (int c = 0; c < r.colors; ++c) EXPECT_EQ(binds[i]->targets[size_t(c)].name, "Color" + std::to_string(c)) << i;
                // Depth comes last in the list, after the colours.
                if (r.withDepth) {
                    EXPECT_TRUE(binds[i]->targets.back().depth) << i;
                    EXPECT_EQ(binds[i]->targets.back().name, "Depth") << i;
                }
                EXPECT_TRUE(binds[i]->error.empty()) << binds[i]->Describe();
            }
        }
    }
}

// First goes through calls that recording must refuse, then through commands that were valid when
// recorded but fail when run, at first one copy and one sample, later those whose buffer was
// released.
TEST_F(CommandBuffers, RecordingChecksArgumentsAndExecutionSkipsWhatNoLongerFits) {
    Material* post = TwoPassMaterial();
    Mesh* mesh = Triangle();
    auto* args = Object::Create<ComputeBuffer>(5, 4, ComputeBufferType::IndirectArguments);
    auto* plain = Object::Create<ComputeBuffer>(5, 4, ComputeBufferType::Structured);
    CommandBuffer cb("Checks");
    EXPECT_THROW(cb.DrawMesh(nullptr, Matrix4x4::identity, post), ArgumentNullException);
    EXPECT_THROW(cb.DrawMesh(mesh, Matrix4x4::identity, nullptr), ArgumentNullException);
    // The number after the material is the submesh and the one after that the pass: first submesh
    // 1 of a mesh with one, then pass 2 of a material with two.
    EXPECT_THROW(cb.DrawMesh(mesh, Matrix4x4::identity, post, 1), ArgumentException);
    EXPECT_THROW(cb.DrawMesh(mesh, Matrix4x4::identity, post, 0, 2), ArgumentException);
    EXPECT_THROW(cb.DrawMeshWithValuesOf(0, mesh, Matrix4x4::identity, post, 0, 0), ArgumentException);  // no command 0
    EXPECT_THROW(cb.DrawMeshInstancedIndirect(mesh, 0, post, 0, args, 4), ArgumentException);   // 5 words from 4 overrun
    EXPECT_THROW(cb.DrawMeshInstancedIndirect(mesh, 0, post, 0, args, 2), ArgumentException);   // unaligned
    EXPECT_THROW(cb.DrawMeshInstancedIndirect(mesh, 0, post, 0, plain, 0), ArgumentException);  // not an arguments buffer
    // From byte 8 the 20-byte buffer has only 12 bytes left, which is three words and too few for
    // the arguments of this draw.
    EXPECT_THROW(cb.DrawProceduralIndirect(Matrix4x4::identity, post, 0, MeshTopology::Triangles, args, 8), ArgumentException);
    // 1024 matrices are more than one instanced draw accepts. The second call is about the count
    // alone: it asks for 4 instances from a span of 3.
    std::vector<Matrix4x4> many(1024, Matrix4x4::identity);
    EXPECT_THROW(cb.DrawMeshInstanced(mesh, 0, post, 0, many), ArgumentException);
    EXPECT_THROW(cb.DrawMeshInstanced(mesh, 0, post, 0, std::span(many).first(3), 4), ArgumentException);
    // The source region starts at x = -1.
    EXPECT_THROW(cb.CopyTexture(Texture2D::whiteTexture(), 0, 0, -1, 0, 1, 1, Texture2D::blackTexture(), 0, 0, 0, 0), ArgumentException);
    EXPECT_THROW(cb.Blit(Texture2D::whiteTexture(), BuiltinRenderTextureType::CameraTarget, post, 2), ArgumentException);
    std::vector<int> five{1, 2, 3, 4, 5};
    // Five elements written from element 1 on would need room for six, and the buffer has five.
    EXPECT_THROW(cb.SetBufferData(args, std::span<const int>(five), 0, 1, 5), ArgumentException);
    // Byte 20 is the end of the 20-byte buffer, so no room is left for the counter.
    EXPECT_THROW(cb.CopyCounterValue(args, args, 20), ArgumentException);
    // None of the refused calls may leave a command behind, not even a partial one.
    EXPECT_EQ(cb.size(), 0u);

    // Recorded while valid, executed after the buffer was released and the texture grew
    // too small: each is logged as an error and skipped, the rest runs.
    args->SetData(std::vector<uint32_t>{3, 7, 0, 0, 0});
    auto* small = Object::Create<RenderTexture>(4, 4, 0);
    small->SetName("Small");
    small->Create();
    auto* copyTarget = Object::Create<RenderTexture>(8, 8, 0);
    cb.DrawMeshInstancedIndirect(mesh, 0, post, 1, args, 0);
    // 6 + 4 = 10 is past the edge of the 8 x 8 target. The next copy starts at 4 and ends exactly
    // at 8, so it runs.
    cb.CopyTexture(small, 0, 0, 0, 0, 4, 4, copyTarget, 0, 0, 6, 6);  // does not fit at (6, 6)
    cb.CopyTexture(small, 0, 0, 0, 0, 4, 4, copyTarget, 0, 0, 4, 4);
    // Changes the first argument word after the draw has run. The draw before it still reads the
    // arguments set above.
    cb.SetBufferData(args, std::vector<uint32_t>{9});
    cb.EndSample("never begun");
    Graphics::ExecuteCommandBuffer(cb);
    auto entries = FrameLog::instance().current();
    // Skipped commands get an entry too, with the reason in its error text, so the indices match
    // the recorded commands.
    ASSERT_EQ(entries.size(), 5u) << Dump();
    EXPECT_TRUE(entries[0].error.empty()) << entries[0].Describe();
    EXPECT_EQ(entries[0].count, 7);  // instances read from the arguments
    EXPECT_NE(entries[1].error.find("destination region"), std::string::npos) << entries[1].Describe();
    EXPECT_TRUE(entries[2].error.empty());
    // 4 x 4 texels copied.
    EXPECT_EQ(entries[2].count, 16);
    EXPECT_FALSE(entries[4].error.empty());

    // The same recorded commands run a second time, now with the buffer released. The draw at
    // index 0 and the buffer write at index 3 both use it and must both be skipped.
    args->Release();
    FrameLog::instance().Clear();
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_NE(FrameLog::instance().current()[0].error.find("released"), std::string::npos) << Dump();
    EXPECT_NE(FrameLog::instance().current()[3].error.find("released"), std::string::npos) << Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, "DrawMeshInstancedIndirect in command buffer 'Checks' skipped"));
}

// A draw taking an earlier draw's values sees what that draw recorded, however the block and
// the buffer change after (also when adding the draw moves the recorded commands).
TEST_F(CommandBuffers, ADrawWithAnotherDrawsValuesSeesWhatThatDrawRecorded) {
    const PropertyId id("_SharedValue");
    Material* post = TwoPassMaterial();
    Mesh* mesh = Triangle();
    MaterialPropertyBlock block;
    block.SetFloat(id, 1.0f);
    CommandBuffer cb("Shared");
    // The buffer keeps the values the block has at this call. Setting 2 and later 3 on the same
    // block must not reach back into this command.
    cb.DrawMesh(mesh, Matrix4x4::identity, post, 0, 0, &block);
    block.SetFloat(id, 2.0f);
    cb.DrawMesh(mesh, Matrix4x4::identity, post, 0, 0, &block);
    cb.DrawMesh(mesh, Matrix4x4::identity, post, 0, 1);  // none of its own
    block.SetFloat(id, 3.0f);
    // Takes the values of commands 0, 1 and 2 in turn. Each call reads a command from the same
    // list it appends to, so growth of that list must not spoil the values being read. The
    // translation by i makes each draw recognisable.
    for (int i = 0; i < 64; ++i) cb.DrawMeshWithValuesOf(i % 3, mesh, Matrix4x4::Translate(Vector3(float(i), 0, 0)), post, 0, 1);
    // The current size is one past the last command, so there is nothing to take values from. This
    // call and the next, with its bad pass, must leave the count at 3 + 64 = 67.
    EXPECT_THROW(cb.DrawMeshWithValuesOf(cb.size(), mesh, Matrix4x4::identity, post, 0, 0), ArgumentException);
    EXPECT_THROW(cb.DrawMeshWithValuesOf(0, mesh, Matrix4x4::identity, post, 0, 2), ArgumentException);
    ASSERT_EQ(cb.size(), 67u);
    for (size_t i = 3; i < cb.size(); ++i) {
        const RenderCommand& c = cb.commands()[i];
        ASSERT_EQ(c.op, CommandOp::DrawMesh);
        EXPECT_EQ(c.pass, 1);
        // Command 3 was added with i = 0, hence the shift by 3. Only the values come from the
        // other draw; matrix and pass are the draw's own.
        EXPECT_EQ(c.matrix.GetPosition(), Vector3(float(i - 3), 0, 0));
        switch ((i - 3) % 3) {
        case 0: ASSERT_TRUE(c.properties); EXPECT_EQ(c.properties->GetFloat(id), 1.0f); break;
        case 1: ASSERT_TRUE(c.properties); EXPECT_EQ(c.properties->GetFloat(id), 2.0f); break;
        // Command 2 was recorded without a block, so the draws that follow it have none either,
        // rather than the 3 the block holds by then.
        default: EXPECT_FALSE(c.properties);
        }
    }
    EXPECT_EQ(cb.commands()[0].properties->GetFloat(id), 1.0f);
    EXPECT_EQ(cb.commands()[1].properties->GetFloat(id), 2.0f);
}

// The device still has the target bound when the texture is destroyed. The clear that follows must
// not reach through that binding into freed memory.
TEST_F(CommandBuffers, ATargetDestroyedWhileBoundIsLeftAloneNotTouched) {
    auto* target = Object::Create<RenderTexture>(8, 8, 0);
    CommandBuffer bind("Bind");
    bind.SetRenderTarget(target, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    Graphics::ExecuteCommandBuffer(bind);
    Object::DestroyImmediate(target);
    CommandBuffer clear("Clear");
    clear.ClearRenderTarget(true, true, Color(1, 0, 0, 1));
    Graphics::ExecuteCommandBuffer(clear);
    Graphics::ExecuteCommandBuffer(bind);  // binding a destroyed texture is an error, skipped
    EXPECT_NE(FrameLog::instance().current().back().error.find("destroyed"), std::string::npos) << Dump();
    // Drops the binding so that later work on the device starts without the destroyed target.
    GraphicsDevice::current().Reset();
}

// Binds several attachments at once, then single mips and faces, and checks the texels as well as
// the log, so a clear that hit the wrong place is noticed.
TEST_F(CommandBuffers, SeveralTargetsBindWithTheirOwnActionsMipsFacesAndSlices) {
    auto* albedo = Object::Create<RenderTexture>(16, 16, 0);
    albedo->SetName("Albedo");
    auto* normals = Object::Create<RenderTexture>(16, 16, 0, RenderTextureFormat::ARGBHalf);
    normals->SetName("Normals");
    auto* depth = Object::Create<RenderTexture>(RenderTextureDescriptor(16, 16, RenderTextureFormat::Depth, 24));
    depth->SetName("Depth");
    RenderTextureDescriptor cubeDesc(8, 8, RenderTextureFormat::ARGB32);
    cubeDesc.dimension = TextureDimension::Cube;
    cubeDesc.useMipMap = true;
    auto* cube = Object::Create<RenderTexture>(cubeDesc);
    cube->SetName("Probe");

    RenderTargetBinding gbuffer;
    gbuffer.colors = {{albedo, RenderBufferLoadAction::Clear, RenderBufferStoreAction::Store},
                      {normals, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store}};
    // DontCare as the store action means the depth content is given up once another target is
    // bound. That does not hinder the check of the cleared values further down.
    gbuffer.depth = {depth, RenderBufferLoadAction::Clear, RenderBufferStoreAction::DontCare};
    CommandBuffer cb("GBuffer");
    cb.SetRenderTarget(gbuffer);
    cb.ClearRenderTarget(true, true, Color(0.5f, 0.25f, 0, 1), 0.75f);
    // Level 2 of the 8 x 8 cube is 2 x 2, so texel (1, 1) read below is its last one.
    cb.SetRenderTarget(RenderTargetIdentifier(cube, 2, CubemapFace::NegativeY));
    cb.ClearRenderTarget(false, true, Color(0, 1, 0, 1));
    cb.SetRenderTarget(cube, 4);  // an 8 x 8 chain has mips 0..3
    // Asks for a face of a plain 2D texture, which can be judged only when the bind runs, so it
    // ends as a logged error and not as an exception.
    cb.SetRenderTarget(RenderTargetIdentifier(albedo, 0, CubemapFace::PositiveX));
    Graphics::ExecuteCommandBuffer(cb);

    const auto& entries = FrameLog::instance().current();
    ASSERT_EQ(entries.size(), 6u);
    // Two colours followed by the depth target.
    ASSERT_EQ(entries[0].targets.size(), 3u);
    EXPECT_EQ(entries[0].targets[1].name, "Normals");
    EXPECT_EQ(entries[0].targets[1].load, RenderBufferLoadAction::DontCare);
    EXPECT_TRUE(entries[0].targets[2].depth);
    EXPECT_EQ(entries[0].targets[2].store, RenderBufferStoreAction::DontCare);
    // This target has 8 bits per channel and cannot hold 0.25 exactly, so one step of 1/255 is
    // allowed. 0.5 fits a half float exactly, hence the stricter check on the normals.
    EXPECT_NEAR(albedo->LoadTexel(3, 3).g, 0.25f, 1 / 255.0f);
    EXPECT_FLOAT_EQ(depth->LoadDepth(15, 15), 0.75f);
    EXPECT_FLOAT_EQ(normals->LoadTexel(0, 0).r, 0.5f);
    EXPECT_EQ(entries[2].targets[0].mip, 2);
    EXPECT_EQ(entries[2].targets[0].face, int(CubemapFace::NegativeY));
    EXPECT_FLOAT_EQ(cube->LoadTexel(1, 1, int(CubemapFace::NegativeY), 2).g, 1.0f);
    // Same level on another face, and the same face on another level: both must be untouched by
    // the clear.
    EXPECT_FLOAT_EQ(cube->LoadTexel(1, 1, int(CubemapFace::PositiveY), 2).g, 0.0f);
    EXPECT_FLOAT_EQ(cube->LoadTexel(1, 1, int(CubemapFace::NegativeY), 1).g, 0.0f);
    EXPECT_NE(entries[4].error.find("mip 4"), std::string::npos) << Dump();
    EXPECT_NE(entries[5].error.find("not a cube"), std::string::npos) << Dump();
    // The skipped binds left the cube face bound; the G-buffer's don't-care depth store made
    // its content undefined when it was unbound.
    EXPECT_FALSE(depth->contentDefined());
    EXPECT_TRUE(albedo->contentDefined());
}

// Later commands build on what earlier ones wrote, so the final contents show both that each ran
// and that they ran in order.
TEST_F(CommandBuffers, BufferWritesCountersAndGlobalsRunInOrder) {
    auto* append = Object::Create<ComputeBuffer>(16, 16, ComputeBufferType::Append);
    auto* args = Object::Create<ComputeBuffer>(5, 4, ComputeBufferType::IndirectArguments);
    append->SetName("Visible");
    CommandBuffer cb("Culling");
    cb.SetBufferData(args, std::vector<uint32_t>{6, 0, 0, 0, 0});
    cb.SetBufferCounterValue(append, 42);
    // Writes the counter, 42, to byte 4, the second word. It has to follow the write of the whole
    // argument buffer, which would otherwise set that word back to 0, and the setting of the
    // counter it reads.
    cb.CopyCounterValue(append, args, 4);
    cb.SetGlobalBuffer("_Visible", append);
    cb.SetGlobalFloat("_Time2", 1.5f);
    cb.SetGlobalVectorArray("_Planes", std::vector<Vector4>(6));
    cb.EnableShaderKeyword("_GPU_CULLING");
    cb.SetViewport(Rect(0, 0, 320, 240));
    cb.SetInvertCulling(true);
    cb.BeginSample("Cull");
    cb.EndSample("Cull");
    EXPECT_FALSE(Shader::IsKeywordEnabled("_GPU_CULLING"));  // nothing runs while recording
    Graphics::ExecuteCommandBuffer(cb);

    std::vector<uint32_t> back(5);
    args->GetData(back);
    EXPECT_EQ(back, (std::vector<uint32_t>{6, 42, 0, 0, 0}));
    EXPECT_EQ(Shader::globals().GetBuffer(Shader::PropertyToID("_Visible")), append);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Time2"), 1.5f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_GPU_CULLING"));
    EXPECT_EQ(GraphicsDevice::current().viewport().width, 320);
    EXPECT_TRUE(GraphicsDevice::current().invertCulling());
    const auto& entries = FrameLog::instance().current();
    ASSERT_EQ(entries.size(), 11u);
    // Five words of 4 bytes.
    EXPECT_EQ(entries[0].bytes, 20u);
    EXPECT_EQ(entries[3].values, std::vector<std::string>{"_Visible=buffer Visible"});
    EXPECT_EQ(entries[6].keywords, std::vector<std::string>{"_GPU_CULLING"});
    for (const auto& e : entries) EXPECT_TRUE(e.error.empty()) << e.Describe();

    // With the log off, the run must add nothing to the eleven entries. It is switched on again
    // because other tests read the same log.
    FrameLog::instance().SetEnabled(false);
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_EQ(FrameLog::instance().current().size(), 11u);
    FrameLog::instance().SetEnabled(true);
}

// Copies a 2 x 2 region into a texture of another format and checks every texel of the target, so
// a stray write is noticed as well as a wrong value. Whole copies with mips and with unequal sizes
// follow.
TEST_F(CommandBuffers, RegionCopyBetweenFormatsConvertsEachTexel) {
    Texture2D src(4, 4, TextureFormat::RGBA32);
    src.SetName("Src");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, Color(x / 4.0f, y / 4.0f, 1, 1));
    RenderTexture dst(RenderTextureDescriptor(8, 8, RenderTextureFormat::RGB111110Float));
    dst.Create();
    // After each texture come its slice and mip. The source region starts at (1, 2) and is 2 x 2;
    // the target position is (5, 6).
    Graphics::CopyTexture(&src, 0, 0, 1, 2, 2, 2, &dst, 0, 0, 5, 6);
    // (1, 2) .. (2, 3) of the source land at (5, 6) .. (6, 7); everything else stays 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Color c = dst.LoadTexel(x, y);
            bool inside = x >= 5 && x <= 6 && y >= 6 && y <= 7;
            if (!inside) {
                EXPECT_EQ(c.r + c.g + c.b, 0.0f) << x << "," << y;
                continue;
            }
            // The region moved by 4 on both axes, from (1, 2) to (5, 6), so subtracting 4 leads
            // back to the source texel.
            Color want = src.GetPixel(x - 4, y - 4);
            // Red and green of this format are small floats with 6 mantissa bits, so the rounding
            // error grows with the value and the tolerance is relative. The small constant covers
            // a value of 0. Blue has one bit less, hence the wider bound below.
            EXPECT_NEAR(c.r, want.r, want.r / 32 + 1e-6f) << x << "," << y;
            EXPECT_NEAR(c.g, want.g, want.g / 32 + 1e-6f) << x << "," << y;
            EXPECT_NEAR(c.b, 1.0f, 1 / 16.0f);
        }
    const auto& e = FrameLog::instance().current().back();
    EXPECT_EQ(e.buffer, "Graphics.CopyTexture");
    EXPECT_EQ(e.count, 4);
    // Four texels of 4 bytes each.
    EXPECT_EQ(e.bytes, 16u);

    // A whole copy needs equal sizes; mips copy level by level.
    Texture2D chain(8, 8, TextureFormat::RGBAHalf, true);
    // Level 3 of an 8 x 8 chain is a single texel. Setting just that one shows that the whole copy
    // goes beyond level 0, and a value of 2 would reveal clamping to 1.
    chain.SetPixel(0, 0, Color(2, 0, 0, 1), 3);
    RenderTextureDescriptor d(8, 8, RenderTextureFormat::ARGBFloat);
    d.useMipMap = true;
    RenderTexture copy(d);
    copy.Create();
    Graphics::CopyTexture(&chain, &copy);
    EXPECT_FLOAT_EQ(copy.LoadTexel(0, 0, 0, 3).r, 2.0f);
    // The source is 4 x 4 and the target 8 x 8, so the whole copy is refused with an error in the
    // log and does not throw.
    Graphics::CopyTexture(&src, &dst);
    EXPECT_NE(FrameLog::instance().current().back().error.find("equal sizes"), std::string::npos);
}
