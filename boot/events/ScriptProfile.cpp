/*
 * Passes begin and end markers to one process-wide listener, which a function-local static
 * constructs on first use.
 */
#include "boot/events/ScriptProfile.h"

namespace {
ScriptProfile::Listener& listener() {
    static ScriptProfile::Listener l;
    return l;
}
} // namespace

void ScriptProfile::AddProfileBeginSample(std::string_view name) {
    if (listener()) listener()(name, true);
}

void ScriptProfile::AddProfileEndSample() {
    if (listener()) listener()({}, false);
}

void ScriptProfile::SetListener(Listener l) { listener() = std::move(l); }
