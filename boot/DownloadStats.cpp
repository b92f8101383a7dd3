/*
 * Turns the buffers' period counters into rates about once a second and draws them as an overlay.
 * One RefreshStats takes a snapshot of the live buffers; the other folds it into totals and sorted
 * rows and has the counters zeroed. SummaryLines and DrawStats work from those results, so they
 * show the last finished period. Attach ties the shared instance to the manager's hooks.
 */
#include "boot/DownloadStats.h"

#include <algorithm>

#include "boot/DownloadBufferMgr.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

using Zemble::Format;
using Zemble::GUI;
using Zemble::Rect;

bool DownloadStats::RefreshStats(float now, const std::vector<DownloadBufferStats>& buffers) {
    if (statsTime + 1.0f > now) return false;
    float elapsed = now - statsTime;
    statsTime = now;
    statsPeriod = elapsed;
    ioPerSecond = 0;
    // These sums start from zero at each refresh. The completed and failed counts cover a buffer's
    // whole life, so adding them to the former totals would count them twice; writtenTotal alone
    // keeps growing from one period to the next.
    bufferedBytesTotal = diskBytesTotal = receivedBytesTotal = capacityTotal = pendingTotal = 0;
    completedTotal = failedTotal = 0;
    rows.clear();
    int64_t diskWrites = 0;
    for (const DownloadBufferStats& b : buffers) {
        diskWrites += b.diskWrites;
        bufferedBytesTotal += b.bufferedBytes;
        diskBytesTotal += b.diskBytes;
        receivedBytesTotal += b.receivedBytes;
        capacityTotal += b.capacity;
        pendingTotal += b.pending;
        completedTotal += b.completed;
        failedTotal += b.failed;

        DownloadStatsRow row;
        row.capacity = b.capacity;
        row.capacityText = Format("{0:0.0}", MiB(b.capacity));
        // A write-through buffer has no capacity to divide by and counts as full. Otherwise 3 MiB
        // pending in a 12 MiB ring gives 25.
        row.usage = b.capacity < 1 ? 100.0f : float(b.pending) / float(b.capacity) * 100.0f;
        row.diskRateText = Format("{0:0.0}", MiB(b.diskBytes) / elapsed);
        row.receiveRateText = Format("{0:0.0}", MiB(b.receivedBytes) / elapsed);
        // A buffer with no expected size keeps the row's default of idle, and its size texts stay
        // empty.
        if (b.expectedSize >= 1) {
            row.idle = false;
            row.receivedSizeText = Format("{0:0.00}", MiB(b.receivedSize));
            row.totalSizeText = Format("{0:0.00}", MiB(b.expectedSize));
        }
        rows.push_back(std::move(row));
        // Zeroed only after the figures are read, so the next period starts from here.
        if (b.resetStats) b.resetStats();
    }
    // The fraction is cut off: 50 writes in 1.5 seconds show as 33.
    ioPerSecond = static_cast<int32_t>(double(diskWrites) / double(elapsed));
    writtenTotal += diskBytesTotal;
    // Buffers of equal capacity keep their creation order, so their panels do not swap places
    // between refreshes.
    std::stable_sort(rows.begin(), rows.end(), CompareRows);
    return true;
}

bool DownloadStats::RefreshStats(float now) {
    // The same test as in the other overload, made early so that frames between refreshes skip the
    // snapshot.
    if (statsTime + 1.0f > now) return false;
    std::vector<DownloadBufferStats> buffers;
    for (const auto& buffer : DownloadBufferMgr::Buffers()) {
        DownloadBuffer::Stats period = buffer->GetStats();
        DownloadBufferStats b;
        b.diskWrites = period.diskWrites;
        b.bufferedBytes = period.bufferedBytes;
        b.diskBytes = period.diskBytes;
        b.receivedBytes = period.receivedBytes;
        b.completed = buffer->statCompleted();
        b.failed = buffer->statFailed();
        b.capacity = buffer->Capacity();
        b.pending = buffer->PendingBytes();
        b.expectedSize = buffer->expectedSize();
        b.receivedSize = buffer->receivedSize();
        // A weak pointer, so that a snapshot does not keep a destroyed buffer alive; the reset
        // then does nothing.
        std::weak_ptr<DownloadBuffer> weak = buffer;
        b.resetStats = [weak] {
            if (auto live = weak.lock()) live->ResetStats();
        };
        buffers.push_back(std::move(b));
    }
    return RefreshStats(now, buffers);
}

DownloadStats& DownloadStats::Shared() {
    static DownloadStats stats;
    return stats;
}

void DownloadStats::Attach() {
    DownloadBufferMgr::SetStatisticsHooks([] { Shared().RefreshStats(Zemble::Time::realtimeSinceStartup()); },
                                          [] { Shared().OnGameStop(); });
}

// The manager's hook runs this after its buffers are dropped, so the next refresh does not bring
// their completed and failed counts back.
void DownloadStats::OnGameStop() {
    writtenTotal = 0;
    completedTotal = 0;
    failedTotal = 0;
}

std::vector<std::string> DownloadStats::SummaryLines() const {
    // Rates are the period's bytes over the period's length (a period lasts a second or more).
    float period = statsPeriod > 0.0f ? statsPeriod : 1.0f;
    float usage = capacityTotal < 1 ? 100.0f : float(pendingTotal) / float(capacityTotal) * 100.0f;
    return {
        Format("IO: {0}次/s", ioPerSecond),
        Format("下载速度: {0}MB/s", Format("{0:0.00}", MiB(receivedBytesTotal) / period)),
        Format("内存写入速度: {0}MB/s", Format("{0:0.00}", MiB(bufferedBytesTotal) / period)),
        Format("硬盘写入速度: {0}MB/s", Format("{0:0.00}", MiB(diskBytesTotal) / period)),
        Format("缓存使用率: {0}MB/{1}MB {2}%", Format("{0:0.00}", MiB(pendingTotal)), Format("{0:0.0}", MiB(capacityTotal)),
               Format("{0:0.0}", usage)),
        Format("完成次数:{0} 失败次数:{1} 写入:{2}MB", completedTotal, failedTotal, Format("{0:0.0}", MiB(writtenTotal))),
    };
}

void DownloadStats::MakeStyles() {
    // The styles are copied from the skin once per engine generation and built again when that
    // number changes.
    if (stylesGeneration_ == Zemble::Engine::Generation()) return;
    labelStyle_ = GUI::skin().label;
    labelStyle_.padding = Zemble::RectOffset(0, 0, 0, 0);
    labelStyle_.fontStyle = Zemble::FontStyle::Bold;
    labelStyle_.fontSize = 20;
    labelStyle_.alignment = Zemble::TextAnchor::UpperLeft;
    buttonStyle_ = GUI::skin().button;
    buttonStyle_.padding = Zemble::RectOffset(0, 0, 0, 0);
    buttonStyle_.fontStyle = Zemble::FontStyle::Bold;
    buttonStyle_.fontSize = 30;
    buttonStyle_.alignment = Zemble::TextAnchor::MiddleCenter;
    stylesGeneration_ = Zemble::Engine::Generation();
}

void DownloadStats::DrawStats() {
    MakeStyles();
    GUI::Box(Rect(10, 0, 400, 180), Zemble::GUIContent::none);
    std::vector<std::string> lines = SummaryLines();
    for (size_t i = 0; i < lines.size(); ++i)
        GUI::TextArea(Rect(10, 30.0f * float(i), i + 1 == lines.size() ? 500.0f : 400.0f, 30), lines[i], labelStyle_);
    if (GUI::Button(Rect(510, 0, 100, 40), "展开", buttonStyle_)) expanded = !expanded;
    if (!expanded) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DownloadStatsRow& row = rows[i];
        Zemble::Color color = Zemble::Color::white;
        // A busy row is green below 50 percent, yellow from 50 and red from 80, so a busy
        // write-through buffer shows red; idle rows stay white.
        if (!row.idle) color = row.usage < 50 ? Zemble::Color::green : row.usage >= 80 ? Zemble::Color::red : Zemble::Color::yellow;
        GUI::SetContentColor(color);
        // Panels fill columns of eight from the top. Row 10 falls in column 1, place 2, which
        // gives x 410 and y 320.
        float x = 10.0f + 400.0f * float(i / 8), y = 180.0f + 70.0f * float(i % 8);
        GUI::Box(Rect(x, y, 400, 65), Zemble::GUIContent::none);
        GUI::Label(Rect(x, y, 400, 20), Format("缓冲器{0} 容量:{1}MB 已使用:{2}%", int(i), row.capacityText, Format("{0:0}", row.usage)),
                   labelStyle_);
        if (row.idle) {
            GUI::Label(Rect(x, y + 20, 400, 20), "空闲", labelStyle_);
        } else {
            GUI::Label(Rect(x, y + 20, 400, 20), Format("文件大小:{0}MB/{1}MB", row.receivedSizeText, row.totalSizeText), labelStyle_);
            GUI::Label(Rect(x, y + 40, 400, 20), Format("下载速度:{0}MB/s 硬盘写入速度{1}MB/s", row.receiveRateText, row.diskRateText),
                       labelStyle_);
        }
        // The content colour is GUI state that outlasts this call, so it is put back for whatever
        // is drawn next.
        GUI::SetContentColor(Zemble::Color::white);
    }
}

} // namespace Takrel
