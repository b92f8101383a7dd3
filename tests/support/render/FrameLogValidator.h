#pragma once
// Finds the faults a frame log shows: temporaries by property id still held at frame end,
// a pool of temporaries that grows frame after frame, a blit that reads its destination,
// sampling a released texture or one whose content is undefined, and double releases.
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/render/FrameLog.h"

namespace Zemble {

class FrameLogValidator {
public:
    enum class Kind { LeakedTemporary, GrowingPool, BlitReadsDestination, SampledReleased, SampledUndefined, DoubleRelease };
    struct Problem {
        Kind kind;
        std::string message;
    };

    // The faults within one frame's entries.
    static std::vector<Problem> Validate(const std::vector<FrameLogEntry>& frame);
    // A history that rose at every one of its (at least three) frames.
    static std::vector<Problem> ValidatePool(const std::deque<int>& pooledHistory);
    // The last complete frame of the log and the pool history.
    static std::vector<Problem> ValidateLastFrame(FrameLog& log);
    static const char* KindName(Kind kind);
    // One problem a line.
    static std::string Describe(const std::vector<Problem>& problems);
};

} // namespace Zemble
