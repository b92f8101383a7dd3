#pragma once
// Every GPU operation executed in the current and the last frame, in execution order, for
// tests and diagnostics. Frames follow Time::frameCount: the first record of a new frame
// moves the current frame to `last`. Recording can be switched off.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/FrameLogEntry.h"

namespace Zemble {

class FrameLog {
public:
    static FrameLog& instance();

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // Stamps the frame number and appends (nothing while switched off).
    void Record(FrameLogEntry entry);
    // A failed call outside command buffers (the temporary pool's releases).
    void RecordError(const std::string& name, int id, const std::string& error);

    const std::vector<FrameLogEntry>& current();
    const std::vector<FrameLogEntry>& last();
    int currentFrame();
    // Entries of the current frame from that command buffer (empty: any) and operation.
    std::vector<const FrameLogEntry*> Filter(std::string_view buffer, std::optional<CommandOp> op = std::nullopt);
    std::vector<const FrameLogEntry*> Filter(CommandOp op) { return Filter({}, op); }
    // Both frames, one entry a line, for test failure messages.
    std::string Dump();
    // Forgets both frames and the pool history.
    void Clear();

    // Pooled temporary textures at the end of each of the last few frames, oldest first.
    const std::deque<int>& pooledTemporaryHistory();
    static constexpr size_t kPoolHistoryFrames = 4;

private:
    void Rotate();

    bool enabled_ = true;
    int frame_ = -1;
    std::vector<FrameLogEntry> current_;
    std::vector<FrameLogEntry> last_;
    std::deque<int> poolHistory_;
};

} // namespace Zemble
