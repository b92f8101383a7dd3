#pragma once
// The plain recorder of the maker's Android library: static calls on
// "com.takrel.android.AudioRecorder", which gets our AudioRecorderListener once
// (setListener). The completion handler is set before the class is fetched and stays until
// the next Start or StartRecorder. Main thread only; errors of the Java bridge pass to the
// caller.
#include <cstdint>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class AudioRecorder {
public:
    static constexpr const char* ClassName = "com.takrel.android.AudioRecorder";

    using Complete = Zemble::Delegate<void(bool status, std::int32_t error, JavaText msg)>;

    class AudioRecorderListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.AudioRecorderListener";
        AudioRecorderListener();
        Complete CompleteDelegate;
    };

    static bool Start(const Complete& complete = nullptr);
    // The Java text as it comes, absent included.
    static JavaText Stop();
    static bool StartRecorder(const Complete& complete = nullptr);
    static void StopRecorder();

    static AudioRecorderListener& Listener();

private:
    static const Zemble::Android::JavaClass& GetAudioRecorder();
};

} // namespace Takrel
