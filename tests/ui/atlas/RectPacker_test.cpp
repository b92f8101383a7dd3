#include <gtest/gtest.h>

#include <algorithm>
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

// More rectangles than one cycle holds (32 here): the surplus is drained by the next cycle, in
// either mode, so the queue empties and the packer falls idle. The array of placed rectangles
// is full then, so the surplus fails; a full repack never starts over with it.
TEST(RectPackerTest, ASurplusBeyondOneCycleIsDrainedByTheNextCycleInBothModes) {
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "incremental" : "full repack");
        testsupport::LogCapture log;
        Recorder h;
        RectPacker packer(64, 64, 0, incremental, &h);
        for (int id = 1; id <= 40; ++id) packer.AddRect(id, 1, 1);
        ASSERT_TRUE(Cycle(packer, h));
        EXPECT_EQ(h.cycle.packed.size(), 32u);
        std::vector<int> placed;
        for (const PackedRect& r : h.cycle.packed) placed.push_back(r.id);
        ASSERT_TRUE(Cycle(packer, h));
        EXPECT_TRUE(h.cycle.packed.empty());
        EXPECT_EQ(h.cycle.failed.size(), 8u);
        for (int id : h.cycle.failed) EXPECT_EQ(std::count(placed.begin(), placed.end(), id), 0) << id;
        EXPECT_EQ(packer.waitingCount(), 0u);
        EXPECT_FALSE(packer.HasWork());
        EXPECT_EQ(packer.PackedRects().size(), 32u);
    }
}

// A full repack with one newcomer past what a cycle holds places every rectangle it had placed
// again and lets only the newcomer wait (and fail): no rectangle loses its place to it.
TEST(RectPackerTest, AFullRepackPastOneCycleKeepsThePlacedAndLetsTheNewcomerWait) {
    Recorder h;
    RectPacker packer(64, 64, 0, false, &h);
    for (int id = 1; id <= 32; ++id) packer.AddRect(id, 1, 1);
    ASSERT_TRUE(Cycle(packer, h));
    ASSERT_EQ(h.cycle.packed.size(), 32u);
    packer.AddRect(100, 8, 8);  // wider than all: it would go first by width
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_EQ(h.cycle.packed.size(), 32u);
    for (const PackedRect& r : h.cycle.packed) EXPECT_NE(r.id, 100);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_EQ(h.cycle.failed, std::vector<int>{100});
    EXPECT_FALSE(packer.HasWork());
}

// A 1 x 1 atlas has arrays of one entry, so one rectangle a cycle: the larger one fails, the
// 1 x 1 one takes the atlas in the next cycle, and then the packer is idle.
TEST(RectPackerTest, AOneByOneAtlasPlacesWhatFits) {
    for (int padding : {0, 2}) {
        SCOPED_TRACE(padding);
        Recorder h;
        RectPacker packer(1, 1, padding, false, &h);
        packer.AddRect(1, 2, 2);
        packer.AddRect(2, 1, 1);
        std::vector<PackedRect> packed;
        std::vector<int> failed;
        int cycles = 0;
        while (cycles < 5 && packer.HasWork() && Cycle(packer, h)) {
            ++cycles;
            packed.insert(packed.end(), h.cycle.packed.begin(), h.cycle.packed.end());
            failed.insert(failed.end(), h.cycle.failed.begin(), h.cycle.failed.end());
        }
        EXPECT_EQ(cycles, 2);
        EXPECT_EQ(packer.nativeContainerSize(), 1);
        ASSERT_EQ(packed.size(), 1u);
        EXPECT_EQ(packed[0].id, 2);
        EXPECT_EQ(packed[0].x, 0);
        EXPECT_EQ(packed[0].y, 0);
        EXPECT_EQ(failed, std::vector<int>{1});
    }
}

TEST(RectPackerTest, IncrementalModeReusesTheSpaceOfRemovedRectangles) {
    Recorder h;
    RectPacker packer(64, 64, 0, true, &h);
    packer.AddRect(1, 64, 32);
    packer.AddRect(2, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    ASSERT_EQ(h.cycle.packed.size(), 2u);
    const PackedRect first = h.cycle.packed[0].id == 1 ? h.cycle.packed[0] : h.cycle.packed[1];
    packer.RemoveRect(1);
    packer.AddRect(3, 64, 32);
    ASSERT_TRUE(Cycle(packer, h));
    EXPECT_TRUE(h.cycle.failed.empty());
    ASSERT_EQ(h.cycle.packed.size(), 1u) << "only the new rectangle is told";
    EXPECT_EQ(h.cycle.packed[0].id, 3);
    EXPECT_EQ(h.cycle.packed[0].x, first.x);
    EXPECT_EQ(h.cycle.packed[0].y, first.y);
    std::vector<int> ids;
    for (const PackedRect& r : packer.PackedRects()) ids.push_back(r.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
}

TEST(RectPackerTest, ChurnFarPastTheAtlasSizeKeepsPackingWithoutOverlaps) {
    // Sprites of mixed sizes come and go; at most about a third of the atlas is live at once,
    // while the rectangles placed over the run cover it many times.
    Recorder h;
    const int padding = 2;
    RectPacker packer(128, 128, padding, true, &h);
    std::mt19937 random(7);
    std::vector<PackedRect> live;
    int next = 1, placed = 0;
    for (int cycle = 0; cycle < 300; ++cycle) {
        while (live.size() > 6) {
            const size_t k = random() % live.size();
            packer.RemoveRect(live[k].id);
            live.erase(live.begin() + static_cast<long>(k));
        }
        for (int n = 0; n < 2; ++n) {
            const int side = 8 << (random() % 3);  // 8, 16 or 32
            packer.AddRect(next++, side, side);
        }
        ASSERT_TRUE(Cycle(packer, h));
        ASSERT_TRUE(h.cycle.failed.empty()) << "cycle " << cycle << ": freed space was not reused";
        for (const PackedRect& r : h.cycle.packed) {
            EXPECT_LE(r.x + r.width, 128);
            EXPECT_LE(r.y + r.height, 128);
            for (const PackedRect& o : live) EXPECT_FALSE(Overlap(o, padding, r) || Overlap(r, padding, o)) << r.id << " on " << o.id;
            live.push_back(r);
        }
        placed += static_cast<int>(h.cycle.packed.size());
    }
    EXPECT_EQ(placed, 600);
    EXPECT_EQ(packer.PackedRects().size(), live.size());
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

namespace {

bool operator==(const PackedRect& a, const PackedRect& b) {
    return a.id == b.id && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool operator==(const FreeArea& a, const FreeArea& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// The job's arrays, sized as a 512 x 512 atlas gets them.
struct JobArrays {
    static constexpr int kSize = 256;
    std::vector<WaitingPackData> input;
    std::vector<PackedRect> packed = std::vector<PackedRect>(kSize);
    std::vector<FreeArea> free = std::vector<FreeArea>(kSize);
    std::vector<int> failed = std::vector<int>(kSize);
    JobShareData share{};

    PackJob Job(int padding) {
        PackJob job;
        job.width = job.height = 512;
        job.padding = padding;
        job.pReadWaitingPackDatas = input.data();
        job.pReadWritePackedRects = packed.data();
        job.pReadWriteFreeAreas = free.data();
        job.pReadWriteFailedPackIDs = failed.data();
        job.pReadWriteJobShareData = &share;
        job.readWaitingPackDatasUsedCount = int(input.size());
        job.nativeContainerSize = kSize;
        return job;
    }
};

// One split followed by the full free-area filter.
void SplitTheLongWay(PackJob& job, int sx, int sy, int sw, int sh) {
    JobShareData& share = *job.pReadWriteJobShareData;
    FreeArea* areas = job.pReadWriteFreeAreas;
    const int sx2 = sx + sw, sy2 = sy + sh;
    for (int i = share.freeAreasUsedCount - 1; i >= 0; --i) {
        const FreeArea a = areas[i];
        if (!(sy2 > a.y && sx2 > a.x && a.x + a.width > sx && a.y + a.height > sy)) continue;
        areas[i] = areas[--share.freeAreasUsedCount];
        const int left = sx - a.x, right = a.x + a.width - sx2, above = a.y + a.height - sy2, below = sy - a.y;
        const int pieces = (left > 0) + (right > 0) + (above > 0) + (below > 0);
        if (share.freeAreasUsedCount + pieces > job.nativeContainerSize) continue;
        if (left > 0) areas[share.freeAreasUsedCount++] = {a.x, a.y, left, a.height};
        if (right > 0) areas[share.freeAreasUsedCount++] = {sx2, a.y, right, a.height};
        if (above > 0) areas[share.freeAreasUsedCount++] = {a.x, sy2, a.width, above};
        if (below > 0) areas[share.freeAreasUsedCount++] = {a.x, a.y, a.width, below};
    }
    job.FilterSelfSubFreeAreas();
}

// The placing done the long way: each split followed by the full free-area filter.
void PackTheLongWay(PackJob& job) {
    JobShareData& share = *job.pReadWriteJobShareData;
    for (int n = 0; n < job.readWaitingPackDatasUsedCount; ++n) {
        const WaitingPackData& in = job.pReadWaitingPackDatas[n];
        const int k = share.packedRectsUsedCount < job.nativeContainerSize ? job.GetFreeAreaIndex(in.width, in.height) : -1;
        if (k < 0) {
            job.pReadWriteFailedPackIDs[share.failedPackIDsUsedCount++] = in.id;
            continue;
        }
        const FreeArea f = job.pReadWriteFreeAreas[k];
        const int sx = f.x, sy = f.y, sw = std::min(in.width + job.padding, f.width), sh = std::min(in.height + job.padding, f.height);
        SplitTheLongWay(job, sx, sy, sw, sh);
        const int sx2 = sx + sw, sy2 = sy + sh;
        share.packedMaxX = std::max(share.packedMaxX, sx2);
        share.packedMaxY = std::max(share.packedMaxY, sy2);
        job.pReadWritePackedRects[share.packedRectsUsedCount++] = {in.id, sx, sy, in.width, in.height};
    }
}

} // namespace

// The job filters only the pieces a split can have made; places, free areas and their order
// must stay those of filtering every area after every split.
TEST(RectPackerTest, TheJobPlacesAndOrdersFreeAreasAsTheFullFilterDoes) {
    for (unsigned seed : {1u, 7u, 42u}) {
        for (int padding : {0, 2}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", padding " + std::to_string(padding));
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> side(4, 72);
            JobArrays fast, slow;
            fast.free[0] = slow.free[0] = {0, 0, 512, 512};
            fast.share.freeAreasUsedCount = slow.share.freeAreasUsedCount = 1;
            int id = 1;
            // Several cycles over the same arrays, as incremental mode runs them, until the atlas is full.
            for (int round = 0; round < 4; ++round) {
                fast.input.clear();
                for (int i = 0; i < 60; ++i, ++id) fast.input.push_back({id, side(random), side(random)});
                std::sort(fast.input.begin(), fast.input.end(),
                          [](const WaitingPackData& a, const WaitingPackData& b) { return a.width > b.width; });
                slow.input = fast.input;
                fast.share.failedPackIDsUsedCount = slow.share.failedPackIDsUsedCount = 0;
                PackJob quick = fast.Job(padding), plain = slow.Job(padding);
                quick.Execute();
                PackTheLongWay(plain);
                ASSERT_EQ(fast.share.packedRectsUsedCount, slow.share.packedRectsUsedCount);
                ASSERT_EQ(fast.share.failedPackIDsUsedCount, slow.share.failedPackIDsUsedCount);
                ASSERT_EQ(fast.share.freeAreasUsedCount, slow.share.freeAreasUsedCount);
                EXPECT_EQ(fast.share.packedMaxX, slow.share.packedMaxX);
                EXPECT_EQ(fast.share.packedMaxY, slow.share.packedMaxY);
                for (int i = 0; i < fast.share.packedRectsUsedCount; ++i) EXPECT_TRUE(fast.packed[i] == slow.packed[i]) << i;
                for (int i = 0; i < fast.share.freeAreasUsedCount; ++i) EXPECT_TRUE(fast.free[i] == slow.free[i]) << i;
                for (int i = 0; i < fast.share.failedPackIDsUsedCount; ++i) EXPECT_EQ(fast.failed[i], slow.failed[i]);
            }
            EXPECT_GT(fast.share.failedPackIDsUsedCount, 0);  // the last cycles ran into a full atlas
        }
    }
}

// A split across many free areas cuts more pieces than the job keeps for its filter; both that
// and a smaller split filter as the full filter does, pieces inside an untouched area included.
TEST(RectPackerTest, ASplitAcrossManyAreasFiltersAsTheFullFilterDoes) {
    for (int strips : {10, 40}) {
        SCOPED_TRACE(std::to_string(strips) + " strips");
        JobArrays fast, slow;
        // Overlapping strips (none inside another) under a wide area that holds the strips' tops.
        for (int i = 0; i < strips; ++i) fast.free[size_t(i)] = {4 * i, 0, 8, 100};
        fast.free[size_t(strips)] = {0, 60, 4 * strips + 4, 40};
        fast.share.freeAreasUsedCount = strips + 1;
        slow.free = fast.free;
        slow.share = fast.share;
        PackJob quick = fast.Job(0), plain = slow.Job(0);
        quick.SplitFreeArea(2, 50, 4 * strips, 10);
        SplitTheLongWay(plain, 2, 50, 4 * strips, 10);
        ASSERT_EQ(fast.share.freeAreasUsedCount, slow.share.freeAreasUsedCount);
        for (int i = 0; i < fast.share.freeAreasUsedCount; ++i) EXPECT_TRUE(fast.free[size_t(i)] == slow.free[size_t(i)]) << i;
    }
}
