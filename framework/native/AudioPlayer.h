#pragma once
// Sound playback by URI in the maker's Android library: static calls on
// "com.takrel.android.AudioPlayer", which gets our AudioPlayerListener once (setListener). The
// end handler is set before the class is fetched and stays until the next Play, so the end of
// an earlier sound reaches the latest Play's handler. Main thread only; errors of the Java
// bridge pass to the caller.
#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class AudioPlayer {
public:
    static constexpr const char* ClassName = "com.takrel.android.AudioPlayer";

    class AudioPlayerListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.AudioPlayerListener";
        AudioPlayerListener();
        Zemble::Action CompleteDelegate;
    };

    static void Play(const JavaText& uri, const Zemble::Action& complete = nullptr);
    static void Stop();

    static AudioPlayerListener& Listener();

private:
    static const Zemble::Android::JavaClass& GetAudioPlayer();
};

} // namespace Takrel
