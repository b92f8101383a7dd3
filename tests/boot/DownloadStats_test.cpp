/*
 * Checks download statistics from plain numbers up to live buffers. Hand-built snapshots go into
 * RefreshStats with an explicit time, so rates, totals and row order are tested without waiting. A
 * small component then draws the overlay inside real GUI frames, where recorded draws and a queued
 * click show its layout. The last test attaches the shared statistics to the buffer manager and
 * feeds a handler directly; as that state is static, it is set up first and undone at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "boot/BootTestSupport.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadHandlerBundle.h"
#include "boot/DownloadStats.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "support/GuiInput.h"

using namespace Takrel;
using Zemble::GUIRecorder;

namespace {

// Forwards the GUI callback to DrawStats, which has to run inside a GUI pass. The pointer isn't
// owned and must be set before the first frame, since OnGUI doesn't check for null.
class DownloadStatsProbe : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DownloadStatsProbe, Zemble::ScriptBehaviour)
public:
    DownloadStats* stats = nullptr;

protected:
    void OnGUI() override { stats->DrawStats(); }
};

constexpr int32_t kMiB = 1048576;

// Builds a snapshot with 4 disk writes and equal received and buffered bytes, so both rates come
// out the same. The counter is captured by pointer and must outlive the snapshot; without one,
// resetStats stays empty and RefreshStats has to cope with that.
DownloadBufferStats Buffer(int32_t capacity, int32_t pending, int32_t received, int32_t disk, int* resets = nullptr) {
    DownloadBufferStats b;
    b.capacity = capacity;
    b.pending = pending;
    b.receivedBytes = received;
    b.bufferedBytes = received;
    b.diskBytes = disk;
    b.diskWrites = 4;
    if (resets) b.resetStats = [resets] { ++*resets; };
    return b;
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(DownloadStatsProbe)

TEST(DownloadStats, RefreshesAtMostOncePerSecondAndDividesRatesByThePeriod) {
    DownloadStats stats;
    int resets = 0;
    std::vector<DownloadBufferStats> buffers{Buffer(4 * kMiB, kMiB, 3 * kMiB, 2 * kMiB, &resets)};
    EXPECT_FALSE(stats.RefreshStats(0.99f, buffers));  // the first period runs from start-up
    EXPECT_EQ(resets, 0);
    // Rates are divided by the 2 seconds since start-up: 4 writes give 2 per second, 3 MiB
    // received gives 1.5 and 2 MiB written gives 1.0. Totals are not divided. Usage is 1 MiB
    // pending of 4, or 25 %.
    ASSERT_TRUE(stats.RefreshStats(2.0f, buffers));  // a period of two seconds
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(stats.ioPerSecond, 2);
    EXPECT_EQ(stats.receivedBytesTotal, 3 * kMiB);
    EXPECT_EQ(stats.writtenTotal, 2 * kMiB);
    ASSERT_EQ(stats.rows.size(), 1u);
    EXPECT_EQ(stats.rows[0].capacityText, "4.0");
    EXPECT_FLOAT_EQ(stats.rows[0].usage, 25.0f);
    EXPECT_EQ(stats.rows[0].receiveRateText, "1.5");
    EXPECT_EQ(stats.rows[0].diskRateText, "1.0");
    EXPECT_TRUE(stats.rows[0].idle);
    EXPECT_EQ(stats.SummaryLines(), (std::vector<std::string>{
                                        "IO: 2次/s", "下载速度: 1.50MB/s", "内存写入速度: 1.50MB/s", "硬盘写入速度: 1.00MB/s",
                                        "缓存使用率: 1.00MB/4.0MB 25.0%", "完成次数:0 失败次数:0 写入:2.0MB"}));
    // Only 0.5 seconds after the refresh at 2.0, so it is refused; 3.0 is a full second later.
    // That period is one second, so the same 3 MiB now reads 3.00MB/s.
    EXPECT_FALSE(stats.RefreshStats(2.5f, buffers));
    ASSERT_TRUE(stats.RefreshStats(3.0f, buffers));
    EXPECT_EQ(stats.writtenTotal, 4 * kMiB);  // written bytes add up over periods
    EXPECT_EQ(stats.SummaryLines()[1], "下载速度: 3.00MB/s");
    stats.OnGameStop();
    EXPECT_EQ(stats.writtenTotal, 0);
}

TEST(DownloadStats, RowsOfBusyAndEmptyBuffersLargestFirst) {
    DownloadStats stats;
    DownloadBufferStats busy = Buffer(0, 0, kMiB, kMiB);
    busy.expectedSize = 5 * kMiB;
    busy.receivedSize = kMiB + kMiB / 2;
    busy.completed = 3;
    busy.failed = 1;
    // The zero-capacity buffer is passed first and must end up last, after 8 and 2 MiB.
    ASSERT_TRUE(stats.RefreshStats(1.0f, {busy, Buffer(2 * kMiB, 0, 0, 0), Buffer(8 * kMiB, 7 * kMiB, 0, 0)}));
    ASSERT_EQ(stats.rows.size(), 3u);
    EXPECT_EQ(stats.rows[0].capacityText, "8.0");
    EXPECT_EQ(stats.rows[1].capacityText, "2.0");
    const DownloadStatsRow& zero = stats.rows[2];
    EXPECT_FLOAT_EQ(zero.usage, 100.0f);  // a 0-capacity buffer counts as full
    EXPECT_FALSE(zero.idle);
    EXPECT_EQ(zero.receivedSizeText, "1.50");
    EXPECT_EQ(zero.totalSizeText, "5.00");
    EXPECT_EQ(stats.completedTotal, 3);
    EXPECT_EQ(stats.failedTotal, 1);
    // No capacity at all reads as full rather than as no number.
    DownloadStats empty;
    ASSERT_TRUE(empty.RefreshStats(1.0f, {busy}));
    EXPECT_EQ(empty.SummaryLines()[4], "缓存使用率: 0.00MB/0.0MB 100.0%");
}

TEST(DownloadStats, OverlayDrawsTheSummaryAndExpandsIntoPanelsOfEightPerColumn) {
    Zemble::FrameStepper frames;
    Zemble::Screen::Reset();
    Zemble::GUIPass::Install();
    DownloadStats stats;
    std::vector<DownloadBufferStats> buffers;
    // Capacities fall from 9 to 1 MiB, so sorting keeps the order and the row number equals i.
    for (int i = 0; i < 9; ++i) buffers.push_back(Buffer((9 - i) * kMiB, 0, 0, 0));
    buffers[8].expectedSize = kMiB;  // the smallest, busy with a 1 MiB ring at 90 %
    // Integer division gives 104857 * 9 = 943713 bytes, just under 90 % of the ring, which the
    // label rounds to 90.
    buffers[8].pending = kMiB / 10 * 9;
    ASSERT_TRUE(stats.RefreshStats(1.0f, buffers));
    auto* probe = Zemble::GameObject::Create("Stats")->AddComponent<DownloadStatsProbe>();
    probe->stats = &stats;
    frames.Step();
    // Nine buffers with 4 writes each over one second make 36. The six summary lines are 30 apart,
    // from y 0 to 150.
    EXPECT_EQ(GuiTest::Only("TextArea", "IO: 36次/s").rect, Zemble::Rect(10, 0, 400, 30));
    EXPECT_EQ(GuiTest::Only("TextArea", "完成次数:0 失败次数:0 写入:0.0MB").rect, Zemble::Rect(10, 150, 500, 30));
    EXPECT_TRUE(GUIRecorder::Find("缓冲器").empty());

    // The click is only queued here; the next frame handles it and expands the panels.
    GuiTest::QueueClick(GuiTest::Only("Button", "展开"));
    frames.Step();
    EXPECT_TRUE(stats.expanded);
    Zemble::GUIDrawRecord ninth = GuiTest::Only("Label", "缓冲器8 容量:1.0MB 已使用:90%");
    // Rows 0 to 7 fill the first column, so row 8 starts the second at x 10 + 400 and the top y of
    // 180. Row 7 is at 180 + 7 * 70 = 670.
    EXPECT_EQ(ninth.rect, Zemble::Rect(410, 180, 400, 20));
    EXPECT_GT(ninth.textColor.r, 0.5f);  // red: 80 % or more
    EXPECT_EQ(ninth.textColor.g, 0.0f);
    EXPECT_EQ(GuiTest::Only("Label", "缓冲器7 容量:2.0MB 已使用:0%").rect, Zemble::Rect(10, 670, 400, 20));
    // Every row but the ninth is idle, as only that one has an expected size.
    EXPECT_EQ(GUIRecorder::Find("空闲").size(), 8u);
    EXPECT_EQ(GuiTest::Only("Label", "文件大小:0.00MB/1.00MB").rect.y, 200.0f);
}

TEST(DownloadStats, FoldsTheWritersLiveBuffersThroughItsHooks) {
    Zemble::FrameStepper frames;
    boottest::TempDir dir;
    DownloadBufferMgr::DestoryAllBuffer(true);
    DownloadBufferMgr::SetMinWriteSize(1024);
    DownloadBufferMgr::SetWriteCD(0);
    DownloadBufferMgr::SetIsDebug(true);
    // Starts the shared instance afresh, so totals from earlier use don't count here.
    DownloadStats::Shared() = DownloadStats{};
    DownloadStats::Attach();
    DownloadBufferMgr::CreateBuffer(64 * 1024);
    std::vector<std::pair<bool, int>> done;
    DownloadHandlerBundle handler(dir / "file.bin", 2 * kMiB, [&](bool ok, std::int32_t tag) { done.emplace_back(ok, tag); }, 5);
    std::vector<std::uint8_t> chunk(16 * 1024, 0x5A);
    // The 1 MiB is 16 times the 64 KiB ring and no Update runs in between, so ReceiveData itself
    // has to make room.
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(handler.ReceiveData(chunk.data(), int(chunk.size())));  // 1 MiB
    frames.Step(1, 0.5);
    DownloadBufferMgr::Update();
    EXPECT_TRUE(DownloadStats::Shared().rows.empty());  // half a second: no refresh yet
    // Brings the clock to 2 seconds, the whole of which is the first period because the earlier
    // Update didn't refresh.
    frames.Step(1, 1.5);
    DownloadBufferMgr::Update();
    const DownloadStats& stats = DownloadStats::Shared();
    ASSERT_EQ(stats.rows.size(), 1u);
    EXPECT_EQ(stats.receivedBytesTotal, kMiB);
    EXPECT_EQ(stats.SummaryLines()[1], "下载速度: 0.50MB/s");  // 1 MiB over a period of two seconds
    EXPECT_EQ(stats.rows[0].receivedSizeText, "1.00");
    EXPECT_EQ(stats.rows[0].totalSizeText, "2.00");
    // 64 KiB is 0.0625 MiB, rounded to one decimal.
    EXPECT_EQ(stats.rows[0].capacityText, "0.1");
    EXPECT_EQ(DownloadBufferMgr::Buffers()[0]->GetStats().receivedBytes, 0);  // the period starts again
    EXPECT_GT(stats.writtenTotal, 0);
    // Called on the manager, yet it clears the statistics' total, which shows the stop passes
    // through the hooks.
    DownloadBufferMgr::OnGameStop();
    EXPECT_EQ(DownloadStats::Shared().writtenTotal, 0);
    // Hooks and debug flag are static and would otherwise stay on for later tests.
    DownloadBufferMgr::SetStatisticsHooks(nullptr, nullptr);
    DownloadBufferMgr::SetIsDebug(false);
    DownloadBufferMgr::DestoryAllBuffer(true);
}
