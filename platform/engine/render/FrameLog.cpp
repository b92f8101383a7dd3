/*
 * Keeps the executed GPU operations of two frames and a short history of pool sizes. No frame hook
 * drives it: recording and reading first go through Rotate, which compares the frame counter with
 * the stored number and shifts the buffers when it has moved. References and pointers handed out
 * therefore lead into vectors that a later record or rotation changes.
 */
#include "platform/engine/render/FrameLog.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble {

FrameLog& FrameLog::instance() {
    static FrameLog log;
    return log;
}

// Going from frame 5 to 6, the entries of 5 become last_. Going from 5 to 8, last_ ends up empty,
// because the frame before 8 logged nothing.
void FrameLog::Rotate() {
    int now = Time::frameCount();
    if (now == frame_) return;
    // frame_ is -1 until the first rotation, when no frame has ended yet.
    if (frame_ >= 0) {
        // The frame that ended: how many temporaries waited in the pool.
        poolHistory_.push_back(RenderTexture::temporaryPooledCount());
        while (poolHistory_.size() > kPoolHistoryFrames) poolHistory_.pop_front();
        // Swapped, not moved: both frames keep their capacity from frame to frame.
        std::swap(last_, current_);
        // Frames skipped without a record leave nothing behind.
        if (now != frame_ + 1) last_.clear();
    }
    current_.clear();
    frame_ = now;
}

void FrameLog::Record(FrameLogEntry entry) {
    if (!enabled_) return;
    Rotate();
    entry.frame = frame_;
    current_.push_back(std::move(entry));
}

void FrameLog::RecordError(const std::string& name, int id, const std::string& error) {
    FrameLogEntry e;
    e.queue = "Immediate";
    e.op = CommandOp::ReleaseTemporary;
    e.resources.push_back({"texture", name, id, false, ResourceState::Live});
    e.error = error;
    Record(std::move(e));
}

const std::vector<FrameLogEntry>& FrameLog::current() {
    Rotate();
    return current_;
}

const std::vector<FrameLogEntry>& FrameLog::last() {
    Rotate();
    return last_;
}

int FrameLog::currentFrame() {
    Rotate();
    return frame_;
}

std::vector<const FrameLogEntry*> FrameLog::Filter(std::string_view buffer, std::optional<CommandOp> op) {
    std::vector<const FrameLogEntry*> out;
    for (const auto& e : current())
        if ((buffer.empty() || e.buffer == buffer) && (!op || e.op == *op)) out.push_back(&e);
    return out;
}

std::string FrameLog::Dump() {
    Rotate();
    std::string s;
    for (const auto* frame : {&last_, &current_})
        for (const auto& e : *frame) s += e.Describe() + "\n";
    return s;
}

void FrameLog::Clear() {
    current_.clear();
    last_.clear();
    poolHistory_.clear();
    // Taking the present frame number keeps the next call in this frame from rotating.
    frame_ = Time::frameCount();
}

const std::deque<int>& FrameLog::pooledTemporaryHistory() {
    Rotate();
    return poolHistory_;
}

} // namespace Zemble
