#pragma once
// LoadHooks: start-up functions that libraries register and the application runs once, when
// it starts (the client at launch, tests in their set-up). Run takes every hook registered
// and not yet run, in registration order; a hook that throws is logged and the rest still
// run. Hooks registered while Run is going run in the same call.
//
//   static const bool registered = Zemble::LoadHooks::Register("Pipeline", [] { StartPipeline(); });
//
// (a static registration in a library only happens when that file is linked in; libraries
// that must always register do it from a function the program calls).
#include <functional>
#include <string>
#include <vector>

namespace Zemble {

class LoadHooks {
public:
    // Returns true, so it can initialise a static.
    static bool Register(std::string name, std::function<void()> hook);
    // Runs the hooks not yet run; returns how many ran.
    static int Run();
    // Names of the hooks run so far, in order.
    static std::vector<std::string> ranHooks();
    static int pendingCount();
    // Lets every hook run again at the next Run (tests that start the application anew).
    static void ResetRan();
};

} // namespace Zemble
