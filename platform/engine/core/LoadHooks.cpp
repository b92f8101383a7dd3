/*
 * Keeps named callbacks in one process-wide list whose entries stay after they run, so the ran
 * flag alone decides what is pending, reported or run again.
 */
#include "platform/engine/core/LoadHooks.h"

#include <exception>

#include "platform/engine/base/Debug.h"

namespace Zemble {
namespace {
struct Hook {
    std::string name;
    std::function<void()> run;
    bool ran = false;
};
// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
} // namespace

bool LoadHooks::Register(std::string name, std::function<void()> hook) {
    if (hook) Hooks().push_back({std::move(name), std::move(hook), false});
    return true;
}

int LoadHooks::Run() {
    int ran = 0;
    // By index: a hook may register more.
    for (size_t i = 0; i < Hooks().size(); ++i) {
        if (Hooks()[i].ran) continue;
        // Set before the call, so a hook that itself calls Run is not entered again.
        Hooks()[i].ran = true;
        // Copied, since a hook that registers another may reallocate the vector under the running
        // function.
        std::function<void()> run = Hooks()[i].run;
        std::string name = Hooks()[i].name;
        ++ran;
        try {
            run();
        } catch (const std::exception& e) {
            Debug::LogException(e, "load hook " + name);
        }
    }
    return ran;
}

std::vector<std::string> LoadHooks::ranHooks() {
    std::vector<std::string> names;
    for (const Hook& h : Hooks())
        if (h.ran) names.push_back(h.name);
    return names;
}

int LoadHooks::pendingCount() {
    int n = 0;
    for (const Hook& h : Hooks()) n += h.ran ? 0 : 1;
    return n;
}

void LoadHooks::ResetRan() {
    for (Hook& h : Hooks()) h.ran = false;
}

} // namespace Zemble
