/*
 * Records through static Java calls, offering two pairs of start and stop. Both starts write the
 * same CompleteDelegate, and the single Java callback "onComplete" reaches it through a task
 * posted to SdkScheduler.
 */
#include "framework/native/AudioRecorder.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

// Kept for the life of the process, since Java may hold the listener until the very end.
std::shared_ptr<AudioRecorder::AudioRecorderListener>& listenerRef() {
    static auto* listener = new std::shared_ptr<AudioRecorder::AudioRecorderListener>(
        std::make_shared<AudioRecorder::AudioRecorderListener>());
    return *listener;
}

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(AudioRecorder::ClassName, [](const Zemble::Android::JavaClass& c) {
        c.CallStatic("setListener", listenerRef());
    });
    return *s;
}

} // namespace

AudioRecorder::AudioRecorderListener::AudioRecorderListener() : JavaProxy(InterfaceName) {
    AddMethod("onComplete", std::function<void(bool, std::int32_t, JavaText)>([](bool status, std::int32_t error, JavaText msg) {
        // The task takes its own copies of the status and error and moves the text in, as the
        // callback returns before the task need run.
        SdkScheduler::PostTask([status, error, msg = std::move(msg)] {
            // Looked up when the task runs: a start made in between receives this result.
            if (auto handler = Listener().CompleteDelegate) handler(status, error, msg);
        });
    }));
}

AudioRecorder::AudioRecorderListener& AudioRecorder::Listener() { return *listenerRef(); }

const Zemble::Android::JavaClass& AudioRecorder::GetAudioRecorder() { return slot().Get(); }

bool AudioRecorder::Start(const Complete& complete) {
    Listener().CompleteDelegate = complete;
    return GetAudioRecorder().CallStatic<bool>("start");
}

JavaText AudioRecorder::Stop() { return GetAudioRecorder().CallStatic<JavaText>("stop"); }

// Shares the delegate with Start, so using one replaces the handler set by the other, and an empty
// completion clears it. The result is Java's own answer to the start call.
bool AudioRecorder::StartRecorder(const Complete& complete) {
    Listener().CompleteDelegate = complete;
    return GetAudioRecorder().CallStatic<bool>("startRecorder");
}

void AudioRecorder::StopRecorder() { GetAudioRecorder().CallStatic("stopRecorder"); }

} // namespace Takrel
