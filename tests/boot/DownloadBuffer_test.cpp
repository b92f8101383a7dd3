/*
 * Tests the download writer from the handler that receives chunks, through the pooled ring buffer,
 * to the finished file and its callback. A handler takes a buffer from DownloadBufferMgr when it
 * is built, ReceiveData feeds the ring, and OnDestroy ends the download; manager updates then
 * write what is left and report the result. The pool and its settings are static, so the fixture
 * resets them around each test, and the tests that loop over cases reset them again where leftover
 * buffers would matter. The tables of cases pin exact byte counts, so a change to the write
 * formula has to be worked through there as well.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/BootTestSupport.h"
#include "boot/DownloadBuffer.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadHandlerBundle.h"
#include "platform/engine/core/FrameStepper.h"

using boottest::Exists;
using boottest::LogCapture;
using boottest::Pattern;
using boottest::ReadBytes;
using boottest::TempDir;
using Zemble::LogType;

// Counts this program's allocations while a test asks for it.
#include "support/CountingNew.inc"

namespace {

// Collects the result and tag of each finished download. The callback from Record keeps a pointer
// to this object, so the object has to outlive every handler and buffer that holds one.
struct Calls {
    std::vector<std::pair<bool, int>> seen;
    DownloadBuffer::Callback Record() {
        return [this](bool ok, std::int32_t tag) { seen.emplace_back(ok, tag); };
    }
};

class DownloadBufferTest : public ::testing::Test {
protected:
    // Reset on both sides: the constructor clears what another test left, and the destructor drops
    // the buffers while the folder and the recorder they use still exist, since members are
    // destroyed after its body.
    DownloadBufferTest() { ResetManager(); }
    ~DownloadBufferTest() override { ResetManager(); }
    static void ResetManager() {
        // Silent, so that clearing away unfinished downloads adds no callbacks to a test's record.
        DownloadBufferMgr::DestoryAllBuffer(true);
        // The byte counts in tests that set nothing themselves rest on this minimum of 1024 and on
        // the absence of a cool-down.
        DownloadBufferMgr::SetMinWriteSize(1024);
        DownloadBufferMgr::SetWriteCD(0);
        DownloadBufferMgr::SetIsDebug(false);
        // Tests install hooks that capture their local variables by reference, so none may stay
        // behind for a later test to call.
        DownloadBufferMgr::SetStatisticsHooks(nullptr, nullptr);
    }
    // A handler on a pool holding only one buffer of the capacity.
    std::unique_ptr<DownloadHandlerBundle> Start(std::int32_t capacity, std::int32_t size, std::int32_t priority = 1,
                                                 const std::string& name = "file.bin", int tag = 7) {
        // Comes before the handler, whose constructor takes a buffer from the pool. With none idle
        // it would get a new one of capacity 0 and write straight through.
        DownloadBufferMgr::CreateBuffer(capacity);
        auto handler = std::make_unique<DownloadHandlerBundle>(dir / name, size, calls.Record(), tag);
        handler->SetPriority(priority);
        return handler;
    }
    // An ASSERT in a helper returns only from the helper. A refused chunk marks the test as
    // failed, but the caller goes on.
    static void Feed(DownloadHandlerBundle& handler, const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t n) {
        ASSERT_TRUE(handler.ReceiveData(bytes.data() + from, static_cast<int>(n)));
    }

    Zemble::FrameStepper frames;
    TempDir dir;
    Calls calls;
    LogCapture log;
};

} // namespace

// What reaches the disk inside Receive, and what stays in the ring, for a sequence of chunks.
TEST_F(DownloadBufferTest, ReceiveKeepsTheRingArithmetic) {
    // One sequence of chunks with the state expected right after the last of them, before any
    // update has run. The bytes not yet on disk are the pending ones, so diskBytes and pending add
    // up to the sum of the chunks.
    struct Case {
        const char* name;
        std::int32_t capacity;
        std::int32_t priority;
        std::vector<int> chunks;
        std::int64_t diskBytes;   // written inside Receive
        std::int32_t pending;
        std::int32_t readPos;
        std::int32_t writePos;
    };
    // A chunk that does not fit pushes out only as much as it must, oldest first. With capacity
    // 1000 and chunks 600 and 600, 400 bytes are free, so 200 are written; the read position moves
    // to 200 and the write position wraps to 1200 - 1000 = 200. A chunk larger than the ring first
    // flushes what is pending and keeps just its own tail: with capacity 100, chunks 60 and 150
    // write 60 + 50 = 110 and leave 100.
    const Case cases[] = {
        {"chunk larger than the ring", 256, 1, {300}, 44, 256, 0, 0},
        {"ring filled exactly", 1000, 1, {600, 400}, 0, 1000, 0, 0},
        {"full ring makes room for one byte", 1000, 1, {600, 400, 1}, 1, 1000, 1, 1},
        {"room made by flushing the oldest bytes", 1000, 1, {600, 600}, 200, 1000, 200, 200},
        {"wrap around", 1000, 1, {700, 200, 100, 50}, 50, 1000, 50, 50},
        {"pending bytes flushed before a big chunk", 100, 1, {60, 150}, 110, 100, 0, 0},
        {"capacity 0 writes through", 0, 1, {100, 50}, 150, 0, 0, 0},
        {"priority 0 writes through", 1024, 0, {100, 200}, 300, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        // The byte counters checked below advance only in debug mode.
        DownloadBufferMgr::SetIsDebug(true);
        int total = 0;
        for (int n : c.chunks) total += n;
        // The announced size is the sum of the chunks, so ending the download later counts as
        // success.
        auto handler = Start(c.capacity, total, c.priority);
        auto bytes = Pattern(static_cast<std::size_t>(total));
        std::size_t at = 0;
        for (int n : c.chunks) {
            Feed(*handler, bytes, at, static_cast<std::size_t>(n));
            at += static_cast<std::size_t>(n);
        }
        auto buffer = handler->buffer();
        EXPECT_EQ(buffer->GetStats().diskBytes, c.diskBytes);
        EXPECT_EQ(buffer->GetStats().receivedBytes, total);
        EXPECT_EQ(buffer->PendingBytes(), c.pending);
        // A full ring and an empty one both have equal read and write positions, so the pending
        // count is what tells them apart.
        EXPECT_EQ(buffer->FreeSpace(), c.capacity - c.pending);
        EXPECT_EQ(buffer->readPos(), c.readPos);
        EXPECT_EQ(buffer->writePos(), c.writePos);

        // Whatever the path, the file ends up holding the stream in order.
        handler->OnDestroy();
        // The loop ends at the first callback. The limit of 200 only keeps a broken writer from
        // hanging the test.
        for (int i = 0; i < 200 && calls.seen.empty(); ++i) DownloadBufferMgr::Update();
        ASSERT_EQ(calls.seen.size(), 1u);
        EXPECT_EQ(calls.seen[0], std::make_pair(true, 7));
        EXPECT_EQ(ReadBytes(dir / "file.bin"), bytes);
        calls.seen.clear();
        // Removed so that the next case starts without an existing target file.
        std::filesystem::remove(dir / "file.bin");
    }
}

// One per-frame step of a busy buffer: whether it writes, how much, and when it may next.
TEST_F(DownloadBufferTest, PerFrameStepThrottlesWrites) {
    // The buffer's settings and fill before a single step at time 10, then what that step must
    // have written and the earliest time of the next one.
    struct Case {
        const char* name;
        std::int32_t capacity;
        std::int32_t pending;
        std::int32_t priority;
        std::int32_t minWriteSize;
        float writeCD;
        bool finished;
        std::int64_t written;
        float nextWriteTime;  // after a step at now = 10
    };
    // A step writes MinWriteSize plus an extra of fill x pending x priority / 10, rounded half to
    // even and capped at what is pending. Half full at 5000 of 10000 the extra is 0.5 x 5000 / 10
    // = 250, so 1274 bytes go out; priority 2 doubles the extra to 500 and gives 1524. The 80%
    // case would allow 10000 + 640 but holds only 8000. An extra of 2.5 becomes 2 and one of 3.5
    // becomes 4, hence 12 and 14. The cool-down is WriteCD / priority: 2.0 / 4 sets the next time
    // to 10.5.
    const Case cases[] = {
        {"half full: MinWriteSize plus fill x pending / 10", 10000, 5000, 1, 1024, 0, false, 1274, 10.0f},
        {"priority scales the extra and shortens the cool-down", 10000, 5000, 2, 1024, 1.0f, false, 1524, 10.5f},
        {"below MinWriteSize and under 80% waits", 10000, 500, 1, 1024, 0, false, 0, 10.0f},
        {"80% full writes even below MinWriteSize", 10000, 8000, 1, 10000, 0, false, 8000, 10.0f},
        {"finished writes the rest even when small", 10000, 500, 1, 1024, 0, true, 500, 10.0f},
        {"extra 2.5 rounds to even 2", 100, 50, 1, 10, 0, false, 12, 10.0f},
        {"extra 3.5 rounds to even 4", 140, 70, 1, 10, 0, false, 14, 10.0f},
        {"cool-down of WriteCD / priority", 10000, 5000, 4, 1024, 2.0f, false, 2024, 10.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        DownloadBufferMgr::SetIsDebug(true);
        DownloadBufferMgr::SetMinWriteSize(c.minWriteSize);
        DownloadBufferMgr::SetWriteCD(c.writeCD);
        // An unfinished case announces one byte more than it is fed, so the download is still
        // incomplete when the step runs. A finished one announces exactly what it gets.
        auto handler = Start(c.capacity, c.finished ? c.pending : c.pending + 1, c.priority);
        auto bytes = Pattern(static_cast<std::size_t>(c.pending));
        Feed(*handler, bytes, 0, bytes.size());
        auto buffer = handler->buffer();
        // Ending the download before the step is what lifts the minimum: 500 bytes would otherwise
        // wait for more.
        if (c.finished) handler->OnDestroy();
        // Steps the buffer directly with a chosen time, so the result depends on neither the
        // manager nor the engine's clock.
        buffer->Update(10.0f);
        EXPECT_EQ(buffer->GetStats().diskBytes, c.written);
        EXPECT_EQ(buffer->PendingBytes(), c.pending - c.written);
        EXPECT_FLOAT_EQ(buffer->nextWriteTime(), c.nextWriteTime);
        if (!c.finished) handler->OnDestroy();
    }
}

TEST_F(DownloadBufferTest, CoolDownRestartsEvenWhenNothingIsWritten) {
    DownloadBufferMgr::SetIsDebug(true);
    DownloadBufferMgr::SetWriteCD(1.0f);
    auto handler = Start(10000, 100000);
    auto bytes = Pattern(3000);
    // 500 bytes are below the minimum of 1024 and only 5% of the ring, so neither reason to write
    // applies.
    Feed(*handler, bytes, 0, 500);
    auto buffer = handler->buffer();
    buffer->Update(0.0f);  // too little: nothing written, cool-down runs anyway
    EXPECT_EQ(buffer->GetStats().diskWrites, 0);
    Feed(*handler, bytes, 500, 2500);
    // 3000 bytes are now enough for a write, so only the cool-down started at time 0 can hold it
    // back.
    buffer->Update(0.5f);
    EXPECT_EQ(buffer->GetStats().diskWrites, 0) << "still cooling down";
    // The cool-down ends at exactly 1.0, and a step at that very time may write.
    buffer->Update(1.0f);
    EXPECT_EQ(buffer->GetStats().diskWrites, 1);
    EXPECT_EQ(buffer->GetStats().diskBytes, 1024 + 90);  // fill 0.3 x 3000 / 10
}

TEST_F(DownloadBufferTest, ManagerWritesEveryFrameWithoutCoolDown) {
    DownloadBufferMgr::SetIsDebug(true);
    // The announced size of 1 << 20 is far more than is fed, so the download never completes
    // during the loop. The first step writes 1024 + 610 and leaves 18366 bytes; all four steps
    // stay well above the minimum, so each one writes.
    auto handler = Start(65536, 1 << 20);
    auto bytes = Pattern(20000);
    Feed(*handler, bytes, 0, bytes.size());
    auto buffer = handler->buffer();
    std::vector<std::int32_t> pending;
    for (int i = 0; i < 4; ++i) {
        frames.Step();
        DownloadBufferMgr::Update();
        pending.push_back(buffer->PendingBytes());
    }
    EXPECT_EQ(buffer->GetStats().diskWrites, 4);
    // Strictly smaller after each frame: no frame was skipped.
    for (std::size_t i = 1; i < pending.size(); ++i) EXPECT_LT(pending[i], pending[i - 1]);
    handler->OnDestroy();
}

TEST_F(DownloadBufferTest, ThePerFrameStepAllocatesNothingOnceWarm) {
    // Idle buffers make the manager's walk longer, so storage made per buffer would show up in the
    // count as well.
    for (int i = 0; i < 8; ++i) DownloadBufferMgr::CreateBuffer(4096);
    // No idle buffer can hold 1 << 20 bytes, so the handler gets the largest one, 65536, and not
    // one of the small ones.
    auto handler = Start(65536, 1 << 20);
    auto bytes = Pattern(2000);
    Feed(*handler, bytes, 0, bytes.size());
    DownloadBufferMgr::Update();  // warm: the walk's storage is made once
    // Refilled after the warm-up so that the counted updates have real writes to do. The warm-up
    // leaves 2000 - 1030 = 970 bytes, so 2970 are now pending.
    Feed(*handler, bytes, 0, bytes.size());
    const std::int32_t before = handler->buffer()->PendingBytes();
    {
        testsupport::AllocationScope counted;
        // Two of these updates write, taking 2970 down to 1933 and then 903. The rest find less
        // than the minimum and wait, so both the writing path and the waiting path are counted.
        for (int i = 0; i < 10; ++i) DownloadBufferMgr::Update();
        EXPECT_EQ(counted.Count(), 0);
    }
    EXPECT_LT(handler->buffer()->PendingBytes(), before) << "the busy buffer was still written";
    handler->OnDestroy();
}

TEST_F(DownloadBufferTest, CallbackWaitsForTheLastPendingBytes) {
    auto handler = Start(65536, 5000);
    auto bytes = Pattern(5000);
    Feed(*handler, bytes, 0, bytes.size());
    // Kept by the test because the handler lets go of its buffer in OnDestroy, while the buffer
    // goes on writing by itself.
    auto buffer = handler->buffer();
    handler->OnDestroy();
    EXPECT_TRUE(calls.seen.empty()) << "5000 bytes are still in the ring";
    EXPECT_EQ(handler->buffer(), nullptr);
    int frame = 0;
    // 5000 bytes take several updates, since each writes little more than 1024. The last 824 go
    // out although they are below the minimum, because the download has ended.
    while (calls.seen.empty() && frame < 100) {
        std::int32_t before = buffer->PendingBytes();
        // The loop stops at the callback, so bytes must be pending at the start of each round. The
        // callback therefore comes in the same update that writes the last of them, with no empty
        // update in between.
        EXPECT_GT(before, 0);
        frames.Step();
        DownloadBufferMgr::Update();
        ++frame;
    }
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::make_pair(true, 7));
    EXPECT_GT(frame, 1);
    EXPECT_EQ(ReadBytes(dir / "file.bin"), bytes);
    // Back in the pool, reset.
    EXPECT_EQ(DownloadBufferMgr::IdleCount(65536), 1u);
    // The next download to take this buffer must not inherit the state of this one. Priority goes
    // back to 1, the value of a buffer nobody has changed.
    EXPECT_FALSE(buffer->busy());
    EXPECT_EQ(buffer->priority(), 1);
    EXPECT_EQ(buffer->expectedSize(), 0);
}

TEST_F(DownloadBufferTest, ShortDownloadFailsAtOnceInEveryBuild) {
    // Debug mode is off here, so the failure and its log messages do not depend on it.
    ASSERT_FALSE(DownloadBufferMgr::IsDebug());
    auto handler = Start(65536, 5000);
    auto bytes = Pattern(3000);
    Feed(*handler, bytes, 0, bytes.size());
    handler->OnDestroy();
    // No update has run since OnDestroy: a short download has nothing worth writing out, so its
    // callback comes straight from that call.
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::make_pair(false, 7));
    EXPECT_FALSE(Exists(dir / "file.bin"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadBuffer]下载失败:path:" + (dir / "file.bin") + " totalSize:5000 receivedSize:3000"));
    EXPECT_TRUE(log.Contains(LogType::Log, "[DownloadBuffer] Try Delete " + (dir / "file.bin") + " 5000 3000"));
}

// The download is written beside its target: a short one leaves the file that was there
// whole, with nothing beside it (a whole one replaces it: ExistingFileIsReplaced...).
TEST_F(DownloadBufferTest, AFailedDownloadLeavesTheOldFileWhole) {
    boottest::WriteText(dir / "file.bin", "the old file");
    auto handler = Start(65536, 5000);
    auto bytes = Pattern(3000);
    Feed(*handler, bytes, 0, bytes.size());
    handler->OnDestroy();
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_FALSE(calls.seen[0].first);
    const std::vector<std::uint8_t> old = ReadBytes(dir / "file.bin");
    EXPECT_EQ(std::string(old.begin(), old.end()), "the old file");
    // Lists the whole folder, because a leftover temporary file could have any name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"file.bin"});
}

TEST_F(DownloadBufferTest, ReceiveDataRefusesWhatItCannotTake) {
    auto handler = Start(1024, 100);
    std::uint8_t byte = 1;
    // A zero length and a null pointer are refused without harming the download: the next valid
    // byte is accepted.
    EXPECT_FALSE(handler->ReceiveData(&byte, 0));
    EXPECT_FALSE(handler->ReceiveData(nullptr, 1));
    EXPECT_TRUE(handler->ReceiveData(&byte, 1));
    // A negative priority is raised to 0, the value at which chunks are written straight through.
    handler->SetPriority(-5);
    EXPECT_EQ(handler->buffer()->priority(), 0);
    handler->OnDestroy();
    EXPECT_FALSE(handler->ReceiveData(&byte, 1)) << "no buffer after OnDestroy";
    EXPECT_TRUE(handler->disposed());
}

TEST_F(DownloadBufferTest, ATargetThatIsNoRegularFileFailsAtOnceAndIsLeftAlone) {
    // A link to a device that is always full: refused before anything is written, and neither
    // the link nor the device is touched.
    std::filesystem::create_symlink("/dev/full", dir / "full.bin");
    // The constructor already tries to open the target, so both errors are in the log before any
    // data arrives.
    auto handler = Start(0, 100, 1, "full.bin");
    EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadBuffer] BigBug, exists " + (dir / "full.bin")));
    EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadBuffer] CreateFile Faild " + (dir / "full.bin") + " it is not a regular file"));
    auto bytes = Pattern(300);
    // With no file behind it the buffer refuses data, which tells the sender early that the
    // download is lost.
    EXPECT_FALSE(handler->ReceiveData(bytes.data(), 300));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "full.bin"));
    EXPECT_TRUE(Exists("/dev/full"));
    EXPECT_TRUE(calls.seen.empty()) << "the callback waits for OnDestroy";
    handler->OnDestroy();
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_FALSE(calls.seen[0].first);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "full.bin"));
}

TEST_F(DownloadBufferTest, FileThatCannotBeCreatedFailsTheDownload) {
    struct Case {
        const char* name;
        std::string path;
        std::int32_t size;
    };
    // A plain file named like a folder, so the path below it cannot be created.
    boottest::WriteText(dir / "plain", "x");
    const Case cases[] = {
        {"folder is a file", dir / "plain/x.bin", 100},
        {"announced size 0", dir / "zero.bin", 0},
        {"announced size negative", dir / "neg.bin", -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.seen.clear();
        DownloadBufferMgr::CreateBuffer(1024);
        // Each of the three cases already fails in the constructor, but the callback still waits
        // for OnDestroy and comes exactly once.
        DownloadHandlerBundle handler(c.path, c.size, calls.Record(), 3);
        EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadBuffer] CreateFile Faild " + c.path));
        std::uint8_t byte = 0;
        EXPECT_FALSE(handler.ReceiveData(&byte, 1));
        handler.OnDestroy();
        ASSERT_EQ(calls.seen.size(), 1u);
        EXPECT_EQ(calls.seen[0], std::make_pair(false, 3));
        EXPECT_FALSE(Exists(c.path));
    }
}

TEST_F(DownloadBufferTest, ExistingFileIsReplacedAndLengthMismatchOnlyLogged) {
    // Much longer than the 10 bytes that replace it, so any remains of the old content would show
    // in the final comparison.
    boottest::WriteText(dir / "file.bin", std::string(50000, 'o'));
    auto handler = Start(1024, 10);
    EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadBuffer] BigBug, exists " + (dir / "file.bin")));
    // Success is judged by the 10 bytes announced to the constructor. The 12 reported here is only
    // logged, and the download below still succeeds.
    handler->ReceiveContentLength(12);
    EXPECT_TRUE(log.Contains(LogType::Log, "[DownloadHandlerBundle] ReceiveContentLength Not Same Expect:10 Got:12 Path:" +
                                               (dir / "file.bin")));
    EXPECT_FALSE(handler->buffer()->IsStopped());
    auto bytes = Pattern(10);
    Feed(*handler, bytes, 0, 10);
    handler->OnDestroy();
    // One update is enough: the download has ended, so its 10 bytes are written despite the
    // minimum.
    DownloadBufferMgr::Update();
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_TRUE(calls.seen[0].first);
    EXPECT_EQ(ReadBytes(dir / "file.bin"), bytes);
}

TEST_F(DownloadBufferTest, AcquireTakesTheSmallestFitElseTheLargestBelow) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> idle;
        std::int32_t request;
        std::int32_t expected;
    };
    // The lists are given in both orders, since the choice must depend on capacity and not on
    // which buffer was created first. A request for 100000 bytes skips 65536 and takes 1048576,
    // while one for 2000000 fits nowhere and settles for the largest idle buffer.
    const Case cases[] = {
        {"smallest that fits", {65536, 1048576}, 100000, 1048576},
        {"largest below when none fits", {65536, 1048576}, 2000000, 1048576},
        {"only a smaller one idle", {65536}, 100000, 65536},
        {"exact capacity fits", {65536, 1048576}, 65536, 65536},
        {"tiny request takes the smallest", {1048576, 65536}, 1, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        for (auto capacity : c.idle) DownloadBufferMgr::CreateBuffer(capacity);
        EXPECT_EQ(DownloadBufferMgr::AcquireBuffer(c.request)->Capacity(), c.expected);
    }
}

TEST_F(DownloadBufferTest, AcquireIsFifoAndMakesAZeroBufferWhenNoneIsIdle) {
    DownloadBufferMgr::CreateBuffer(4096);
    DownloadBufferMgr::CreateBuffer(4096);
    auto first = DownloadBufferMgr::AcquireBuffer(10);
    auto second = DownloadBufferMgr::AcquireBuffer(10);
    // Buffers() keeps the order of creation, so among equal capacities the one that has been idle
    // longest is handed out first.
    EXPECT_EQ(first, DownloadBufferMgr::Buffers()[0]);
    EXPECT_EQ(second, DownloadBufferMgr::Buffers()[1]);
    EXPECT_FALSE(log.Contains(LogType::Log, "自动创建一个大小为0的buffer"));

    // Both buffers are taken by now. A download is never turned away for lack of a buffer; it gets
    // one without a ring and writes directly to disk.
    auto made = DownloadBufferMgr::AcquireBuffer(10);
    EXPECT_TRUE(log.Contains(LogType::Log, "自动创建一个大小为0的buffer"));
    EXPECT_EQ(made->Capacity(), 0);
    EXPECT_EQ(DownloadBufferMgr::Buffers().size(), 3u);
    // The new capacity joins the list, which is kept in ascending order.
    EXPECT_EQ(DownloadBufferMgr::Capacities(), (std::vector<std::int32_t>{0, 4096}));
    // Once released it stays in the pool like any other buffer, ready for the next request.
    DownloadBufferMgr::ReleaseBuffer(made);
    EXPECT_EQ(DownloadBufferMgr::IdleCount(0), 1u);
}

TEST_F(DownloadBufferTest, IsDebugReachesEveryBufferAndGatesTheCounters) {
    DownloadBufferMgr::CreateBuffer(100);
    auto handler = std::make_unique<DownloadHandlerBundle>(dir / "a.bin", 300, calls.Record(), 1);
    auto bytes = Pattern(300);
    Feed(*handler, bytes, 0, 100);
    // The 100 bytes were accepted but not counted, because debug mode is off.
    EXPECT_EQ(handler->buffer()->GetStats().receivedBytes, 0);
    int refreshes = 0;
    DownloadBufferMgr::SetStatisticsHooks([&] { ++refreshes; }, nullptr);
    DownloadBufferMgr::Update();
    // The refresh hook is installed but must stay quiet until debug mode is on.
    EXPECT_EQ(refreshes, 0);
    DownloadBufferMgr::SetIsDebug(true);
    // Switching the manager also switches buffers already in use, not just those made later.
    EXPECT_TRUE(handler->buffer()->isDebug());
    Feed(*handler, bytes, 100, 200);
    // 200 and not 300: bytes received before debug mode was switched on are not added afterwards.
    EXPECT_EQ(handler->buffer()->GetStats().receivedBytes, 200);
    DownloadBufferMgr::Update();
    EXPECT_EQ(refreshes, 1);
    // Taken before OnDestroy, after which the handler no longer gives access to the buffer and its
    // counters.
    auto buffer = handler->buffer();
    handler->OnDestroy();
    for (int i = 0; i < 10; ++i) DownloadBufferMgr::Update();
    EXPECT_EQ(buffer->statCompleted(), 1);
    EXPECT_EQ(buffer->statFailed(), 0);
}

// Destroying buffers in each state: idle, receiving (ring holding bytes or empty), finished
// with bytes still in the ring, failed; silently or not.
TEST_F(DownloadBufferTest, DestroyMatrix) {
    enum class State { Idle, ReceivingRingHolds, ReceivingRingEmpty, FinishedRingHolds, Failed };
    struct Case {
        const char* name;
        State state;
        bool silent;
        int callbacks;
        bool ok;
        bool fileStays;  // holding every byte
    };
    // Destroying a finished download still writes the rest of its ring, so the file is complete
    // even when the callback is suppressed. One still receiving loses its partial file. Silence
    // affects only the callback, never what happens to the file; the ok column is read only where
    // a callback is expected.
    const Case cases[] = {
        {"idle", State::Idle, false, 0, false, false},
        {"receiving, ring holds bytes", State::ReceivingRingHolds, false, 1, false, false},
        {"receiving, ring holds bytes, silent", State::ReceivingRingHolds, true, 0, false, false},
        {"receiving, ring empty", State::ReceivingRingEmpty, false, 1, false, false},
        {"receiving, ring empty, silent", State::ReceivingRingEmpty, true, 0, false, false},
        {"finished, ring holds bytes", State::FinishedRingHolds, false, 1, true, true},
        {"finished, ring holds bytes, silent", State::FinishedRingHolds, true, 0, true, true},
        {"failed", State::Failed, false, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        calls.seen.clear();
        std::filesystem::remove(dir / "file.bin");
        auto bytes = Pattern(4000);
        std::unique_ptr<DownloadHandlerBundle> handler;
        std::shared_ptr<DownloadBuffer> buffer;
        if (c.state == State::Idle) {
            DownloadBufferMgr::CreateBuffer(65536);
            buffer = DownloadBufferMgr::Buffers()[0];
        } else {
            std::string path = dir / "file.bin";
            if (c.state == State::Failed) {
                boottest::WriteText(dir / "plain", "x");
                // A path below a plain file, so the buffer is taken but has no file to write to.
                path = dir / "plain/file.bin";
            }
            DownloadBufferMgr::CreateBuffer(65536);
            handler = std::make_unique<DownloadHandlerBundle>(path, 4000, calls.Record(), 9);
            buffer = handler->buffer();
            // Set before feeding: at priority 0 the 2000 bytes go straight to disk and the ring
            // stays empty. At the default priority they would all wait in it.
            if (c.state == State::ReceivingRingEmpty) handler->SetPriority(0);
            if (c.state != State::Failed) Feed(*handler, bytes, 0, c.state == State::FinishedRingHolds ? 4000 : 2000);
            if (c.state == State::FinishedRingHolds) {
                // Ends the download without an update in between, so all 4000 bytes are still in
                // the ring when the buffer is destroyed.
                handler->OnDestroy();
                ASSERT_TRUE(calls.seen.empty());
            }
        }
        DownloadBufferMgr::DestoryAllBuffer(c.silent);
        EXPECT_TRUE(buffer->destroyed());
        EXPECT_FALSE(buffer->hasWriter()) << "the file is closed";
        EXPECT_TRUE(DownloadBufferMgr::Buffers().empty());
        ASSERT_EQ(static_cast<int>(calls.seen.size()), c.callbacks);
        if (c.callbacks) {
            EXPECT_EQ(calls.seen[0], std::make_pair(c.ok, 9));
        }
        if (c.fileStays) {
            EXPECT_EQ(ReadBytes(dir / "file.bin"), bytes);
        } else {
            EXPECT_FALSE(Exists(dir / "file.bin"));
        }

        // Nothing more happens later: no writes, no second callback, no return to a pool.
        if (handler && handler->buffer()) {
            // Reached when the handler still holds its destroyed buffer. In the finished cases
            // OnDestroy has already let go of it.
            std::uint8_t byte = 0;
            EXPECT_FALSE(handler->ReceiveData(&byte, 1));
            handler->OnDestroy();
        }
        // Gives the pool a new buffer of the same capacity, so a destroyed one wrongly returned to
        // it could be handed out by the last check.
        DownloadBufferMgr::CreateBuffer(65536);
        DownloadBufferMgr::Update();
        EXPECT_EQ(static_cast<int>(calls.seen.size()), c.callbacks);
        EXPECT_NE(DownloadBufferMgr::AcquireBuffer(1), buffer);
    }
}

TEST_F(DownloadBufferTest, DestroyBufferPicksIdleFirstThenBusyInListOrder) {
    for (int i = 0; i < 3; ++i) DownloadBufferMgr::CreateBuffer(1000);
    DownloadBufferMgr::CreateBuffer(2000);
    auto busyA = std::make_unique<DownloadHandlerBundle>(dir / "a.bin", 500, calls.Record(), 1);
    auto busyB = std::make_unique<DownloadHandlerBundle>(dir / "b.bin", 500, calls.Record(), 2);
    auto bytes = Pattern(100);
    Feed(*busyA, bytes, 0, 100);
    Feed(*busyB, bytes, 0, 100);
    // A copy, since the pool's own list shrinks as buffers are destroyed. The handlers took the
    // first two of capacity 1000, the smallest that fit 500 bytes, in order of creation.
    const auto all = DownloadBufferMgr::Buffers();  // [busyA, busyB, idle, 2000]

    DownloadBufferMgr::DestoryBuffer(5000);  // no such capacity: nothing
    EXPECT_EQ(DownloadBufferMgr::Buffers().size(), 4u);

    DownloadBufferMgr::DestoryBuffer(1000, 2);  // the idle one, then busyA
    EXPECT_TRUE(all[2]->destroyed());
    EXPECT_TRUE(all[0]->destroyed());
    EXPECT_FALSE(all[1]->destroyed());
    // Destroying a busy buffer without asking for silence reports its download as failed. Only tag
    // 1 appears, so the second download goes on undisturbed.
    EXPECT_EQ(calls.seen, (std::vector<std::pair<bool, int>>{{false, 1}}));
    EXPECT_FALSE(Exists(dir / "a.bin"));

    DownloadBufferMgr::DestoryBuffer(1000);  // default count: every one left, busy included
    EXPECT_TRUE(all[1]->destroyed());
    EXPECT_EQ(DownloadBufferMgr::Buffers(), (std::vector<std::shared_ptr<DownloadBuffer>>{all[3]}));
    EXPECT_EQ(DownloadBufferMgr::Capacities(), (std::vector<std::int32_t>{1000, 2000})) << "the capacity stays registered";
    DownloadBufferMgr::CreateBuffer(1000);
    EXPECT_EQ(DownloadBufferMgr::IdleCount(1000), 1u);
}

TEST_F(DownloadBufferTest, GameStopEmptiesThePoolSilently) {
    DownloadBufferMgr::SetIsDebug(true);
    int resets = 0;
    // Only the second hook is set: the one called when the statistics are to be cleared.
    DownloadBufferMgr::SetStatisticsHooks(nullptr, [&] { ++resets; });
    DownloadBufferMgr::CreateBuffer(1000);
    DownloadBufferMgr::CreateBuffer(1000);
    auto handler = std::make_unique<DownloadHandlerBundle>(dir / "a.bin", 500, calls.Record(), 1);
    auto bytes = Pattern(100);
    Feed(*handler, bytes, 0, 100);
    DownloadBufferMgr::OnGameStop();
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_TRUE(DownloadBufferMgr::Buffers().empty());
    EXPECT_TRUE(DownloadBufferMgr::Capacities().empty());
    EXPECT_EQ(resets, 1);
    // The handler outlived the pool. Ending it now must not bring back the callback that the
    // silent stop suppressed.
    handler->OnDestroy();
    EXPECT_TRUE(calls.seen.empty());
    // The next download after a restart, with an empty pool, writes through a new 0 buffer.
    DownloadHandlerBundle next(dir / "b.bin", 100, calls.Record(), 2);
    EXPECT_EQ(next.buffer()->Capacity(), 0);
}

TEST_F(DownloadBufferTest, CallbackMayStartTheNextDownloadOrEmptyThePool) {
    DownloadBufferMgr::CreateBuffer(1000);
    auto bytes = Pattern(100);
    std::unique_ptr<DownloadHandlerBundle> next;
    std::shared_ptr<DownloadBuffer> first;
    // This first download has a callback of its own, so calls records only the second one. The
    // callback builds the next handler from inside the manager's update, which therefore has to
    // tolerate a change to the pool while it runs.
    auto handler = std::make_unique<DownloadHandlerBundle>(dir / "a.bin", 100,
                                                           [&](bool ok, int) {
                                                               EXPECT_TRUE(ok);
                                                               next = std::make_unique<DownloadHandlerBundle>(
                                                                   dir / "b.bin", 100, calls.Record(), 2);
                                                           },
                                                           1);
    // Remembered so that the buffer used by the second download can be compared with it.
    first = handler->buffer();
    Feed(*handler, bytes, 0, 100);
    handler->OnDestroy();
    DownloadBufferMgr::Update();
    ASSERT_TRUE(next);
    // Were the buffer released only after its callback, the pool would have nothing idle at that
    // point and the second download would get a new buffer of capacity 0.
    EXPECT_EQ(next->buffer(), first) << "the finished buffer is idle again when its callback runs";
    Feed(*next, bytes, 0, 100);
    next->OnDestroy();
    DownloadBufferMgr::Update();
    EXPECT_EQ(calls.seen, (std::vector<std::pair<bool, int>>{{true, 2}}));
    EXPECT_EQ(ReadBytes(dir / "b.bin"), bytes);
}
