#pragma once
// The device's network state from the maker's Android library
// ("com.takrel.android.NetWorkState"), for one script callback at a time. Setting a callback
// calls it at once with the last reported state (0 and the empty text before any report),
// replaces the previous one and hands our listener to Java again. Each report is remembered
// and posted to the callback current when the task runs. Main thread only, but for the
// listener's reports; errors of the Java bridge pass to the caller.
#include <cstdint>
#include <utility>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class NetWorkState {
public:
    static constexpr const char* ClassName = "com.takrel.android.NetWorkState";

    using Callback = Zemble::Delegate<void(std::int32_t state, JavaText msg)>;

    class NetWorkStateReceiverListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.NetWorkStateReceiverListener";
        NetWorkStateReceiverListener();
        Callback CompleteDelegate;
    };

    // An error of the immediate call reaches the caller; the callback is then not stored and
    // the listener not registered.
    static void SetNetWorkStateListener(const Callback& callback);

    // The last reported pair, read whole (any thread).
    static std::pair<std::int32_t, JavaText> CurrentState();

    static NetWorkStateReceiverListener& Listener();

    // Back to (0, "") with no callback (tests).
    static void ResetForTests();

private:
    static void InitNetWorkState();
    static void Record(std::int32_t state, JavaText msg);
};

} // namespace Takrel
