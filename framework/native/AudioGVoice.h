#pragma once
// Voice messages through the voice service of the maker's Android library: static calls on
// "com.takrel.android.AudioGvoice", which gets our AudioGVoiceListener once (setListener).
// Each operation with a `complete` sets the listener's handlers first, then calls Java; the
// handlers stay until an operation replaces them. The error handler is one for all of them
// (the Java side names no request), so an error reaches the `complete` of the latest
// operation that set it. Main thread only; errors of the Java bridge pass to the caller.
#include <memory>
#include <string>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class AudioGVoice {
public:
    static constexpr const char* ClassName = "com.takrel.android.AudioGvoice";

    // The script's completion: ok, then two texts (file id and text, or error code and message).
    using Complete = Zemble::Delegate<void(bool, JavaText, JavaText)>;

    // The proxy of "com.takrel.android.AudioGvoiceListener"; each callback posts a task that
    // calls the handler set at the time the task runs.
    class AudioGVoiceListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.AudioGvoiceListener";
        AudioGVoiceListener();

        Zemble::Delegate<void(JavaText fileID, JavaText str)> RecorderDelegate;
        Zemble::Action PlayEndDelegate;
        Zemble::Delegate<void(JavaText ret, JavaText msg)> ErrorDelegate;
        Zemble::Delegate<void(JavaText fileID, JavaText text)> SpeechToTextDelegate;
        Zemble::Delegate<void(bool isSuccess, JavaText msg)> InitDelegate;
    };

    // Success passes on the openID given here, not a value from Java.
    static void InitFeesVoice(const JavaText& appID, const JavaText& appKey, const JavaText& openID,
                              const JavaText& ServerInfo = std::string(), std::int32_t Language = 0,
                              const Complete& complete = nullptr);
    static void SpeechToText(const JavaText& fileID, const Complete& complete = nullptr);
    static void StartRecorder();
    static bool StartRecorder2();
    static void StopRecorder(const Complete& complete = nullptr);
    // The end of playback reports (true, "0", "0").
    static void StartPlay(const JavaText& fileID, const Complete& complete = nullptr);
    static void StopPlay();

    static AudioGVoiceListener& Listener();

private:
    static const Zemble::Android::JavaClass& GetAudioGVoice();
    static void SetErrorHandler(const Complete& complete);
};

} // namespace Takrel
