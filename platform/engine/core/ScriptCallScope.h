#pragma once
// ScriptCallScope: marks a call from the host into a script (the script layer opens one around
// every call it makes). A script may destroy any engine object, including one a host frame
// below it still walks or runs in. While a scope is open, a destroyed object is torn down as
// ever (it reads as destroyed, OnDisable/OnDestroy run, its children and components go) but its
// storage is kept until the outermost scope closes, so the host frames between script calls
// read a dead object instead of freed memory. The host code that made the outermost call runs
// on after its storage may be gone: it asks an AliveCheck before it touches itself again.
namespace Zemble {

class ScriptCallScope {
public:
    // Inline: every delegate call into a script opens one.
    ScriptCallScope() noexcept { ++depth_; }
    // The outermost scope releases the storage kept meanwhile, also when it is left by an
    // exception.
    ~ScriptCallScope() {
        if (--depth_ == 0) ReleaseKept();
    }
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;

    // How many scopes are open now.
    static int Depth() { return depth_; }

private:
    static void ReleaseKept();
    static inline int depth_ = 0;  // main thread only, as the objects are
};

} // namespace Zemble
