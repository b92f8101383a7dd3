#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "ui/atlas/PackJob.h"
#include "ui/atlas/RectPacker.h"

using namespace Vesk::Rendering::SRP::DynamicAtlas;

namespace {

struct Outcome {
    std::vector<PackedRect> packed;
    std::vector<int> failed;
    int finished = 0;
};

class Recorder : public RectPackHandler {
public:
    void OnRectPacked(int id, int x, int y, int w, int h, bool) override { cycle.packed.push_back({id, x, y, w, h}); }
    void OnRectPackFailed(int id) override { cycle.failed.push_back(id); }
    void OnRectPackFinished(bool) override { ++cycle.finished; }
    Outcome cycle;
};

// Runs one cycle; false when the packer had nothing to schedule.
bool Cycle(RectPacker& packer, Recorder& handler) {
    handler.cycle = {};
    if (!packer.StartPack()) return false;
    packer.CompleteJob();
    return true;
}

bool Overlap(const PackedRect& a, int padA, const PackedRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width + padA && a.y < b.y + b.height && b.y < a.y + a.height + padA;
}

} // namespace

TEST(RectPackerTest, TheFirstCycleStartsFromOneFreeAreaSoAnAtlasSizedRectangleFitsAtTheOrigin) {
    Recorder h;
    RectPacker packer(128, 64, 2, false, &h);
    packer.AddRect(1, 128, 64);
    ASSERT_TRUE(Cycle(packer, h));
    ASSERT_EQ(h.cycle.packed.size(), 1u);
    EXPECT_EQ(h.cycle.packed[0].x, 0);
    EXPECT_EQ(h.cycle.packed[0].y, 0);
    EXPECT_TRUE(h.cycle.failed.empty());
    EXPECT_EQ(h.cycle.finished, 1);
}

TEST(RectPackerTest, QueueingRemovingAndReAddingFollowTheIdRules) {
    struct Case {
        std::string name;
        bool incremental;
        std::function<void(RectPacker&, Recorder&)> act;
        std::vector<int> reported;  // ids reported by the last cycle
    };
    const std::vector<Case> cases = {
        {"a queued id is queued once", false,
         [](RectPacker& p, Recorder&) {
             p.AddRect(1, 10, 10);
             p.AddRect(1, 10, 10);
             EXPECT_EQ(p.waitingCount(), 1u);
         },
         {1}},
        {"a queued id removed before the cycle is dropped", false,
         [](RectPacker& p, Recorder&) {
             p.AddRect(1, 10, 10);
             p.AddRect(2, 10, 10);
             p.RemoveRect(1);
         },
         {2}},
        {"removed then added again before the cycle stays queued", false,
         [](RectPacker& p, Recorder&) {
             p.AddRect(1, 10, 10);
             p.RemoveRect(1);
             p.AddRect(1, 10, 10);
         },
         {1}},
        {"a placed id removed and re-added is reported at its old place by a job without input", true,
         [](RectPacker& p, Recorder& h) {
             p.AddRect(1, 10, 10);
             p.AddRect(2, 20, 20);
             ASSERT_TRUE(Cycle(p, h));
             p.RemoveRect(1);
             p.AddRect(1, 10, 10);
             EXPECT_EQ(p.waitingCount(), 0u);
             EXPECT_TRUE(p.HasWork());
         },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder h;
        RectPacker packer(64, 64, 0, c.incremental, &h);
        c.act(packer, h);
        std::vector<PackedRect> before = packer.PackedRects();
        ASSERT_TRUE(Cycle(packer, h));
        std::vector<int> ids;
        for (const PackedRect& r : h.cycle.packed) ids.push_back(r.id);
        EXPECT_EQ(ids, c.reported);
        if (c.incremental) {
            // The old place is reported, no new one searched.
            ASSERT_EQ(h.cycle.packed.size(), 1u);
            for (const PackedRect& r : before)
                if (r.id == 1) {
                    EXPECT_EQ(r.x, h.cycle.packed[0].x);
                    EXPECT_EQ(r.y, h.cycle.packed[0].y);
                }
            EXPECT_EQ(packer.PackedRects().size(), before.size());
        }
    }
}

TEST(RectPackerTest, OverflowIsLoggedOnceAndTheRestIsPlacedByALaterCycle) {
    testsupport::LogCapture log;
    Recorder h;
    RectPacker packer(64, 64, 0, true, &h);  // 32 entries per array
    for (int id = 1; id <= 40; ++id) packer.AddRect(id, 1, 1);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_EQ(packer.nativeContainerSize(), 32);
    EXPECT_EQ(h.cycle.packed.size(), 32u);
    EXPECT_EQ(log.Count("[RectPack] waiting pack data overflow."), 1);
    EXPECT_EQ(packer.waitingCount(), 8u);
    ASSERT_TRUE(Cycle(packer, h));
    // The array of placed rectangles is full: the rest fail rather than overrun it.
    EXPECT_EQ(h.cycle.packed.size() + h.cycle.failed.size(), 8u);
    EXPECT_EQ(log.Count("[RectPack] waiting pack data overflow."), 1);
}

TEST(RectPackerTest, IncrementalModeDoesNotReuseRemovedSpaceSoTheAtlasFillsUp) {
    Recorder h;
    RectPacker packer(64, 64, 0, true, &h);
    packer.AddRect(1, 64, 32);
    packer.AddRect(2, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_EQ(h.cycle.packed.size(), 2u);
    packer.RemoveRect(1);
    packer.AddRect(3, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_TRUE(h.cycle.packed.empty());
    EXPECT_EQ(h.cycle.failed, std::vector<int>{3});
}

TEST(RectPackerTest, AFullRepackForgetsRemovedRectanglesAndPlacesTheRestAgain) {
    Recorder h;
    RectPacker packer(64, 64, 0, false, &h);
    packer.AddRect(1, 64, 32);
    packer.AddRect(2, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    packer.RemoveRect(1);
    packer.AddRect(3, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_EQ(h.cycle.packed.size(), 2u);
    EXPECT_TRUE(h.cycle.failed.empty());
    for (const PackedRect& r : h.cycle.packed) EXPECT_NE(r.id, 1);
}

TEST(RectPackerTest, BetweenFreeAreasOfEqualXTheOneMetFirstTheHigherIndexWins) {
    FreeArea areas[4] = {{0, 0, 10, 10}, {0, 20, 10, 10}, {30, 0, 10, 10}};
    JobShareData share{};
    share.freeAreasUsedCount = 3;
    share.packedMaxX = share.packedMaxY = 64;
    PackJob job;
    job.width = job.height = 64;
    job.padding = 0;
    job.pReadWriteFreeAreas = areas;
    job.pReadWriteJobShareData = &share;
    job.nativeContainerSize = 4;
    EXPECT_EQ(job.GetFreeAreaIndex(5, 5), 1);
    // An exact width fit in a taller-than-wide area returns at once, even at a larger x.
    areas[2] = {30, 0, 5, 10};
    EXPECT_EQ(job.GetFreeAreaIndex(5, 5), 2);
}

TEST(RectPackerTest, ASeededRandomRunPlacesEveryRectangleInsideWithoutOverlapPaddingIncluded) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> side(1, 48);
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "incremental" : "full repack");
        Recorder h;
        const int W = 512, H = 512, pad = 2;
        RectPacker packer(W, H, pad, incremental, &h);
        std::vector<PackedRect> all;
        int id = 1;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 60; ++i, ++id) packer.AddRect(id, side(random), side(random));
            ASSERT_TRUE(Cycle(packer, h));
            all = packer.PackedRects();
        }
        EXPECT_GT(all.size(), 100u);
        for (size_t i = 0; i < all.size(); ++i) {
            const PackedRect& a = all[i];
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.width, W);
            EXPECT_LE(a.y + a.height, H);
            for (size_t j = 0; j < all.size(); ++j) {
                if (i == j) continue;
                EXPECT_FALSE(Overlap(a, pad, all[j])) << a.id << " and " << all[j].id;
            }
        }
    }
}
