/*
 * Tests the atlas at two levels. Through the manager, a test requests sprites, steps frames and
 * then looks at what the receivers were told and what was logged. Below it, the sprite packers are
 * driven directly in the order BeginPrepareSpritePackData, AddPackData, StartPackWork, Execute
 * until it returns true, then Reset, with the frame log showing how many clears, draws and copies
 * each step issued. The draw batch is also tested alone, on its vertex and index arrays.
 */
#include <gtest/gtest.h>

#include "AtlasTestFixture.h"
#include "platform/engine/render/FrameLog.h"
#include "ui/atlas/DynamicAtlasDebug.h"
#include "ui/atlas/GPUCopyTextureSpritePacker.h"
#include "ui/atlas/GPUDrawSpritePacker.h"
#include "ui/atlas/TextureDrawBatch.h"

using namespace atlastest;

namespace {
// Counts the copies logged since the last Clear, so the caller clears the log before each step it
// wants counted separately.
int CopiesThisFrame() { return int(Zemble::FrameLog::instance().Filter(Zemble::CommandOp::CopyTexture).size()); }

// A 16-pixel corner of a source texture, placed at `packed` in the atlas.
SpritePackData CornerOf(Zemble::Texture2D* source, const Zemble::Rect& packed) {
    SpritePackData data;
    data.sourceTexture = source;
    data.sourceRect = Zemble::Rect(0, 0, 16, 16);
    // The aligned rectangles are worked out from the source rectangle, so that has to be set
    // first.
    data.CalculateAlignedRects();
    data.packedRect = packed;
    return data;
}

// The draw packer's two frames of a started cycle: the clears and draws of the first, the
// copies into the atlas of the second.
struct DrawnCycle {
    // Clears and draws are counted under the "SpritePacker" name after the first Execute. Copies
    // are counted under any name after the second, and the log is not cleared in between, so a
    // copy made too early would be included.
    size_t clears = 0, draws = 0, copies = 0;
};
// Expects a packer on which StartPackWork has been called, and leaves Reset to the caller. The
// first Execute must return false (work remains) and the second true (cycle finished).
DrawnCycle DrawCycle(GPUDrawSpritePacker& packer, VeskRenderPipelineAsset* asset) {
    DrawnCycle drawn;
    Zemble::FrameLog::instance().Clear();
    Zemble::RenderContext renderContext;
    PipelineContext context(asset);
    context.renderContext = &renderContext;
    EXPECT_FALSE(packer.Execute(context));
    // The draws are recorded in the render context, so they are submitted before the log is read.
    // The copy of the second Execute shows up in the log without another Submit.
    renderContext.Submit();
    drawn.clears = Zemble::FrameLog::instance().Filter("SpritePacker", Zemble::CommandOp::ClearRenderTarget).size();
    drawn.draws = Zemble::FrameLog::instance().Filter("SpritePacker", Zemble::CommandOp::DrawMesh).size();
    EXPECT_TRUE(packer.Execute(context));  // the copy into the atlas
    drawn.copies = Zemble::FrameLog::instance().Filter(Zemble::CommandOp::CopyTexture).size();
    return drawn;
}
} // namespace

TEST_F(AtlasTest, ASecondRequestSharesThePlaceAndReleaseThenRequestKeepsTheId) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw)});
    Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlas* atlas = manager.GetDynamicAtlas("ui");
    ASSERT_NE(atlas, nullptr);
    Zemble::Texture2D* source = Source();
    Receiver a, b;
    // Both requests carry the same path and rectangle, so they resolve to one id and one waiting
    // entry, with two receivers on it.
    int id = atlas->RequestSprite("icons/a", source, Zemble::Rect(0, 0, 16, 16), &a);
    EXPECT_EQ(atlas->RequestSprite("icons/a", source, Zemble::Rect(0, 0, 16, 16), &b), id);
    EXPECT_EQ(atlas->rectPacker()->waitingCount(), 1u);
    RunIdle();
    ASSERT_EQ(a.told.size(), 1u);
    ASSERT_EQ(b.told.size(), 1u);
    EXPECT_EQ(a.told[0].texture, atlas->packedTexture());
    EXPECT_EQ(a.told[0].rect, b.told[0].rect);
    // A late receiver of a finished request is told at once.
    Receiver c;
    EXPECT_TRUE(atlas->TryAddReceiver(id, &c));
    EXPECT_EQ(c.told.size(), 1u);

    // Receiver c joined through TryAddReceiver and not through a request, yet it holds the sprite
    // like the others and has to be released too before the live count drops to 0.
    for (Receiver* r : {&a, &b, &c}) atlas->ReleaseSprite(id, r);
    EXPECT_EQ(atlas->liveCount(), 0u);
    EXPECT_EQ(atlas->RequestSprite("icons/a", source, Zemble::Rect(0, 0, 16, 16), &a), id);
    // Path and rectangle together identify a request: "icons/a" at 8 x 8 gets another id than
    // "icons/a" at 16 x 16.
    EXPECT_NE(atlas->RequestSprite("icons/a", source, Zemble::Rect(0, 0, 8, 8), &a), id);
}

TEST_F(AtlasTest, PackedTexturesAreRefusedOrTakenByTheStrategyAndSize) {
    // The third entry repeats the name "copy" with another strategy. The first one stands: further
    // down, "copy" still takes its texture from outside as a copy atlas does.
    DynamicAtlasManager& manager = Start({Setting("draw", ESpritePackerStrategyType::GPUDraw),
                                          Setting("copy", ESpritePackerStrategyType::GPUCopyTexture),
                                          Setting("copy", ESpritePackerStrategyType::GPUDraw)});
    EXPECT_TRUE(log.Contains("[DynamicAtlas] Atlas setting 'copy' is duplicated, please check all dynamic atlas settings."));
    Zemble::Texture2D* own = manager.GetDynamicAtlas("draw")->packedTexture();
    // A draw atlas answers true but keeps the texture it already had, so true does not mean that
    // the given texture is in use.
    EXPECT_TRUE(manager.SetDynamicAtlasPackedTexture("draw", Source(128, 128)));
    EXPECT_EQ(manager.GetDynamicAtlas("draw")->packedTexture(), own);

    // One wrong side is enough for a refusal: 64 x 128 against 128 x 128. The refused texture is
    // not kept, which is why the next call can still set one.
    EXPECT_FALSE(manager.SetDynamicAtlasPackedTexture("copy", Source(64, 128)));
    EXPECT_TRUE(log.Contains("texture's width:64 or height:128 not match with atlas seting atlasWidth:128 and atlasHeight:128."));
    EXPECT_TRUE(manager.SetDynamicAtlasPackedTexture("copy", Source(128, 128)));
    // The size matches this time; the refusal comes from the texture set one line earlier.
    EXPECT_FALSE(manager.SetDynamicAtlasPackedTexture("copy", Source(128, 128)));
    EXPECT_TRUE(log.Contains("[DynamicAtlas.SetPackedTexture] packedTexture has already existed."));
    EXPECT_FALSE(manager.SetDynamicAtlasPackedTexture("missing", Source(128, 128)));
}

TEST_F(AtlasTest, ATooLargeSpriteIsReportedAndItsReceiversAreNotCalled) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw, 64)});
    Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlas* atlas = manager.GetDynamicAtlas("ui");
    Receiver big, small;
    // The source is 256 x 256, so the 100 x 100 rectangle lies inside it and the 64 x 64 atlas is
    // the sole obstacle.
    atlas->RequestSprite("big", Source(256, 256), Zemble::Rect(0, 0, 100, 100), &big);
    atlas->RequestSprite("small", Source(), Zemble::Rect(0, 0, 8, 8), &small);
    RunIdle();
    EXPECT_TRUE(log.Contains("[OnRectPackFailed] Sprite 'big'"));
    EXPECT_TRUE(big.told.empty());
    EXPECT_EQ(small.told.size(), 1u);
    // The failed request is dropped from the live count; what remains is "small".
    EXPECT_EQ(atlas->liveCount(), 1u);
}

TEST_F(AtlasTest, IncrementalNotificationIsSpreadByTheReceiverBudgetWhileAFullRepackTellsAllAtOnce) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw, 512, true)});
    Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlas* atlas = manager.GetDynamicAtlas("ui");
    Zemble::Texture2D* source = Source(256, 256);
    // The atlas keeps pointers to these elements, so the vector must not reallocate while requests
    // are live. The later assign of 40 fits in the storage made for 41.
    std::vector<Receiver> receivers(41);
    auto toldCount = [&] {
        int n = 0;
        for (Receiver& r : receivers) n += int(r.told.size());
        return n;
    };
    // The first cycle is a full repack: all of it in one frame.
    for (int i = 0; i < 20; ++i) atlas->RequestSprite("s" + std::to_string(i), source, Zemble::Rect(float(i), 0, 4, 4), &receivers[size_t(i)]);
    // Frames in which nobody was told are left out, so perFrame lists the sizes of the
    // notification steps and not the frames spent packing before them.
    int last = 0;
    std::vector<int> perFrame;
    for (int f = 0; f < 10 && toldCount() < 20; ++f) {
        Frame();
        if (toldCount() != last) perFrame.push_back(toldCount() - last), last = toldCount();
    }
    // 20 is more than the budget of 16 used below, so a single step of 20 shows that the budget
    // does not apply to a full repack.
    EXPECT_EQ(perFrame, std::vector<int>{20});
    RunIdle();
    for (auto& r : receivers) r.told.clear();
    // Then an incremental cycle of 40 with a budget of 16.
    receivers.assign(40, Receiver{});
    // New paths give new ids, so no request here joins a sprite that the first cycle already
    // placed.
    for (int i = 0; i < 40; ++i) atlas->RequestSprite("t" + std::to_string(i), source, Zemble::Rect(float(i), 8, 4, 4), &receivers[size_t(i)]);
    last = 0;
    perFrame.clear();
    // All 12 frames run even after the 40th receiver is told, so a repeated notification would add
    // an entry to the list.
    for (int f = 0; f < 12; ++f) {
        Frame();
        if (toldCount() != last) perFrame.push_back(toldCount() - last), last = toldCount();
    }
    EXPECT_EQ(perFrame, (std::vector<int>{16, 16, 8}));
}

TEST_F(AtlasTest, ACopyCycleOfSeventyItemsCopiesThirtyTwoThirtyTwoAndSixThenCompletes) {
    // The packer gets its batch size from the settings and not from an argument, so it is set
    // before the packer is made.
    settings->spritePackerBatchDrawCount = 32;
    GPUCopyTextureSpritePacker packer;
    Zemble::Texture2D* atlasTexture = Source(1024, 1024);
    Zemble::Texture2D* source = Source(256, 256);
    packer.BeginPrepareSpritePackData(atlasTexture, 70, false);
    for (int i = 0; i < 70; ++i) {
        SpritePackData data;
        data.sourceTexture = source;
        // Sources lie on a grid of 16 cells a row, 16 pixels apart: item 69 is at (5 * 16, 4 * 16)
        // = (80, 64), inside the 256 x 256 source.
        data.sourceRect = Zemble::Rect(float(i % 16) * 16, float(i / 16) * 16, 16, 16);
        data.CalculateAlignedRects();
        // Targets lie on a grid of 32 cells a row, 32 pixels apart: item 69 goes to (5 * 32, 2 *
        // 32) = (160, 64). The 16-pixel sprites therefore never overlap.
        data.packedRect = Zemble::Rect(float(i % 32) * 32, float(i / 32) * 32, 16, 16);
        packer.AddPackData(data);
    }
    packer.StartPackWork();
    PipelineContext context(asset);
    std::vector<int> copies;
    std::vector<bool> done;
    for (int f = 0; f < 4; ++f) {
        // Cleared on each round, so that the counts are per step and not a running total.
        Zemble::FrameLog::instance().Clear();
        done.push_back(packer.Execute(context));
        copies.push_back(CopiesThisFrame());
    }
    EXPECT_EQ(copies, (std::vector<int>{32, 32, 6, 0}));
    // The step that copies the last 6 still returns false; completion is reported by a further
    // step that copies nothing.
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
    packer.Reset();
    // Reset hands the 70 items back to the packer's pool, where a later cycle can take them from.
    EXPECT_EQ(packer.pooledCount(), 70u);
}

TEST_F(AtlasTest, AFullRepackClearsTheTargetAndAnIncrementalCycleRedrawsTheAtlasFirst) {
    GPUDrawSpritePacker packer;
    Zemble::Texture2D* atlasTexture = Source(128, 128);
    const SpritePackData data = CornerOf(Source(32, 32), Zemble::Rect(32, 32, 16, 16));
    // One packer serves both rounds, so the Reset at the end of the first also has to leave it fit
    // for the second.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "incremental");
        packer.BeginPrepareSpritePackData(atlasTexture, 1, full);
        // A pending batch whose source is the atlas texture itself is the redraw of what the atlas
        // already holds. It exists as soon as an incremental cycle begins, before any sprite is
        // added.
        TextureDrawBatch* own = packer.PendingBatch(atlasTexture);
        if (full) {
            EXPECT_EQ(own, nullptr);
        } else {
            ASSERT_NE(own, nullptr);
            ASSERT_EQ(own->vertexCount(), 4);
            // The corners (-1, -1) and (1, 1) span the whole target in clip space, so the old
            // content is carried over in full.
            EXPECT_EQ(own->vertices()[0], Zemble::Vector3(-1, -1, 0));
            EXPECT_EQ(own->vertices()[3], Zemble::Vector3(1, 1, 0));
        }
        packer.AddPackData(data);
        packer.StartPackWork();
        const DrawnCycle drawn = DrawCycle(packer, asset);
        EXPECT_EQ(drawn.clears, full ? 1u : 0u);
        // An incremental cycle draws the old atlas and then the sprite, which makes 2, and needs
        // no clear because the first draw covers the target. A full one clears and draws the
        // sprite alone.
        EXPECT_EQ(drawn.draws, full ? 1u : 2u);
        EXPECT_EQ(drawn.copies, 1u);
        packer.Reset();
    }
}

// A source texture freed while a cycle is prepared: a new texture (which may be given the freed
// one's address) gets a batch of its own and is drawn; the freed one's batch is not.
TEST_F(AtlasTest, ATextureFreedWhileACycleIsPreparedKeepsItsBatchApartFromANewOne) {
    GPUDrawSpritePacker packer;
    Zemble::Texture2D* atlasTexture = Source(128, 128);
    Zemble::Texture2D* freed = Source(32, 32);
    packer.BeginPrepareSpritePackData(atlasTexture, 2, true);
    packer.AddPackData(CornerOf(freed, Zemble::Rect(32, 32, 16, 16)));
    // Kept for its address: the packer still holds this batch after the texture is destroyed, so
    // the comparison with the new batch is meaningful.
    const TextureDrawBatch* freedBatch = packer.PendingBatch(freed);
    ASSERT_NE(freedBatch, nullptr);
    Zemble::Object::DestroyImmediate(freed);
    Zemble::Texture2D* fresh = Source(32, 32);
    packer.AddPackData(CornerOf(fresh, Zemble::Rect(64, 64, 16, 16)));
    const TextureDrawBatch* freshBatch = packer.PendingBatch(fresh);
    ASSERT_NE(freshBatch, nullptr);
    EXPECT_NE(freshBatch, freedBatch);
    EXPECT_EQ(freshBatch->vertexCount(), 4) << "one quad of its own, none of the freed texture's";
    packer.StartPackWork();
    // Two batches were prepared, but the one whose texture is gone is skipped, leaving one draw.
    EXPECT_EQ(DrawCycle(packer, asset).draws, 1u);
    packer.Reset();
}

// A quad takes 4 vertices and 6 indices. Going from three quads to one leaves the arrays at full
// length, so indices 6 to 17 have to be made harmless: all of them point at vertex 3, and a
// triangle with three equal corners has no area and draws nothing.
TEST(TextureDrawBatchTest, AShrinkingBatchKeepsItsArraysAndPointsSurplusIndicesAtItsLastVertex) {
    TextureDrawBatch batch(2, nullptr);
    const Zemble::Rect r(0, 0, 8, 8);
    batch.BeginBatch(3);
    for (int i = 0; i < 3; ++i) batch.AddQuad(r, Zemble::Rect(float(i) * 8, 0, 8, 8), 8, 8, 64, 64);
    batch.ApplyMesh();
    EXPECT_EQ(batch.indexCount(), 18);
    // Taken from the batch and not assumed to be 12, since the arrays may be longer than the three
    // quads need.
    const size_t vertexLength = batch.vertices().size();
    batch.Reset();
    batch.BeginBatch(1);
    batch.AddQuad(r, r, 8, 8, 64, 64);
    batch.ApplyMesh();
    EXPECT_EQ(batch.indexCount(), 6);
    EXPECT_EQ(batch.vertices().size(), vertexLength);
    for (int i = 6; i < 18; ++i) EXPECT_EQ(batch.indices()[size_t(i)], 3) << i;
    // Surplus vertices are collapsed onto the last used one, so no position of the earlier, larger
    // batch stays behind.
    for (size_t i = 4; i < vertexLength; ++i) EXPECT_EQ(batch.vertices()[i], batch.vertices()[3]);
    EXPECT_EQ(batch.mesh()->vertexCount(), int(vertexLength));
}

TEST_F(AtlasTest, ARequestWithoutSourceTextureIsStillNotified) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw)});
    Receiver r;
    // A null source is accepted like any other request: it is given a place of the asked size and
    // its receiver is told once.
    manager.GetDynamicAtlas("ui")->RequestSprite("none", nullptr, Zemble::Rect(0, 0, 8, 8), &r);
    RunIdle();
    ASSERT_EQ(r.told.size(), 1u);
    EXPECT_EQ(r.told[0].rect.width, 8);
}

TEST_F(AtlasTest, ADrawAtlasWithoutTheMaterialTakesNoWorkAndLeavesACopyAtlasWorking) {
    settings->copyTextureMaterial = nullptr;
    DynamicAtlasManager& manager = Start({Setting("draw", ESpritePackerStrategyType::GPUDraw),
                                          Setting("copy", ESpritePackerStrategyType::GPUCopyTexture)});
    Receiver drawn, copied, early;
    manager.GetDynamicAtlas("draw")->RequestSprite("a", Source(), Zemble::Rect(0, 0, 8, 8), &drawn);
    // A copy atlas waits for its texture.
    manager.GetDynamicAtlas("copy")->RequestSprite("b", Source(), Zemble::Rect(0, 0, 8, 8), &copied);
    // Fixed frame counts are used because RunIdle would return after the first frame that leaves
    // no atlas in work.
    Frames(5);
    EXPECT_TRUE(copied.told.empty());
    ASSERT_TRUE(manager.SetDynamicAtlasPackedTexture("copy", Source(128, 128)));
    Frames(10);
    EXPECT_EQ(copied.told.size(), 1u);
    EXPECT_TRUE(drawn.told.empty());
    // The missing material is reported once over the 15 frames, not once per frame.
    EXPECT_EQ(log.Count("copyTextureMaterial"), 1);
}

TEST_F(AtlasTest, DisposeDropsTheWorkingAtlasSoALaterInitializeStartsClean) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw)});
    Receiver r;
    manager.GetDynamicAtlas("ui")->RequestSprite("a", Source(), Zemble::Rect(0, 0, 8, 8), &r);
    // One frame is enough to take the request into work but not to finish it, so Dispose meets an
    // atlas in mid-cycle.
    Frame();
    ASSERT_NE(manager.workingAtlas(), nullptr);
    manager.Dispose();
    EXPECT_EQ(manager.workingAtlas(), nullptr);
    manager.Initialize();
    // Initialize makes new atlases from the same settings, without the old request: nothing goes
    // into work and the receiver is not told.
    Frames(3);
    EXPECT_EQ(manager.workingAtlas(), nullptr);
    EXPECT_TRUE(r.told.empty());
}

TEST_F(AtlasTest, TheDebugSnapshotListsPlacedRemovedAndFreeAreas) {
    DynamicAtlasManager& manager = Start({Setting("ui", ESpritePackerStrategyType::GPUDraw, 64, true)});
    auto* atlas = manager.GetDynamicAtlas("ui");
    Receiver a, b;
    int idA = atlas->RequestSprite("a", Source(), Zemble::Rect(0, 0, 16, 16), &a);
    atlas->RequestSprite("b", Source(), Zemble::Rect(0, 0, 8, 8), &b);
    RunIdle();
    // Released after it was placed, and no frame runs before the snapshot, so the area of "a"
    // still appears, as removed and with its path.
    atlas->ReleaseSprite(idA, &a);
    DynamicAtlasDebugData snapshot = DynamicAtlasDebug::Snapshot(*atlas);
    EXPECT_EQ(snapshot.texture, atlas->packedTexture());
    int packed = 0, removed = 0, free = 0;
    for (const SpritePackDebugData& row : snapshot.sprites) {
        packed += row.state == SpritePackDebugDataState::Packed;
        removed += row.state == SpritePackDebugDataState::Removed;
        free += row.state == SpritePackDebugDataState::Free;
        if (row.state == SpritePackDebugDataState::Removed) { EXPECT_EQ(row.path, "a"); }
    }
    EXPECT_EQ(packed, 1);
    EXPECT_EQ(removed, 1);
    // The number of free areas depends on how the packer splits the remaining space, so the test
    // asks just for some.
    EXPECT_GT(free, 0);
}

// Settings whose size or padding no atlas can take are refused by name and field, and the
// manager makes the others.
TEST_F(AtlasTest, SettingsOfSizesNoAtlasTakesAreRefusedByNameAndField) {
    // "dot" and "largest" sit on the limits themselves and must be made: 1 and 8192 for the width,
    // 0 and 8192 for the padding. The width of "huge" is the largest 32-bit int, to which even a
    // padding of 2 could not be added without overflow, so it has to be refused before such a sum.
    struct Case {
        const char* name;
        int width, height, padding;
        const char* line;  // empty: made
    };
    const Case cases[] = {
        {"zero", 0, 128, 2, "Atlas setting 'zero': width 0 is outside 1 .. 8192"},
        {"negative", 128, -1, 2, "Atlas setting 'negative': height -1 is outside 1 .. 8192"},
        {"huge", 2147483647, 128, 2, "Atlas setting 'huge': width 2147483647 is outside 1 .. 8192"},
        {"padded", 128, 128, -3, "Atlas setting 'padded': padding -3 is outside 0 .. 8192"},
        {"dot", 1, 1, 0, ""},
        {"largest", 8192, 1, 8192, ""},
    };
    // This local hides the fixture's member of the same name inside the test; Start still writes
    // to the member.
    std::vector<DynamicAtlasSetting> settings;
    for (const Case& c : cases) {
        DynamicAtlasSetting s = Setting(c.name, ESpritePackerStrategyType::GPUDraw);
        s.width = c.width;
        s.height = c.height;
        s.padding = c.padding;
        settings.push_back(s);
    }
    DynamicAtlasManager& manager = Start(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.GetDynamicAtlas(c.name) != nullptr, std::string(c.line).empty());
        if (*c.line) {
            EXPECT_EQ(log.Count(c.line), 1);
        }
    }
    // Steps the manager with the accepted extreme sizes in place, a 1 x 1 atlas and one of 8192 x
    // 1 whose padding is as large as its width.
    RunIdle();
}
