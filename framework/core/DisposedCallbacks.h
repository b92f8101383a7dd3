#pragma once
// What a service that holds callbacks does with those whose target is gone for good (Lua
// functions of a disposed state, left behind by a restart): it drops them without logging each
// failure, counts them here, and the count is reported as one warning per service and disposed
// state at the end of the scheduler's frame pass. Main thread only; instances live for the
// whole process (one per service).
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Takrel {

class DisposedCallbacks {
public:
    explicit DisposedCallbacks(std::string service);
    DisposedCallbacks(const DisposedCallbacks&) = delete;
    DisposedCallbacks& operator=(const DisposedCallbacks&) = delete;

    // True (and counted) when the error says the callback's target is gone.
    bool Absorb(const std::exception& error);
    // Logs the counts gathered since the last report, once per disposed state.
    void Report();
    // Report of every service (the scheduler's frame pass ends with it).
    static void ReportAll();

private:
    std::string service_;
    std::vector<std::pair<const void*, int>> pending_;
    std::vector<const void*> reported_;  // the latest disposed states already reported
};

} // namespace Takrel
