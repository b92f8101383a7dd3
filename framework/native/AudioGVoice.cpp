/*
 * Connects script completions with a Java voice library that answers through one listener. An
 * operation stores its completion in the listener's delegates and makes a static Java call; the
 * answer comes back as a proxy callback, is posted to SdkScheduler and ends in the stored
 * delegate. All operations share that single listener, so a second call of the same kind replaces
 * the completion of the first.
 */
#include "framework/native/AudioGVoice.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

// Allocated once and never deleted, so the listener still exists if Java calls back while static
// objects are being destroyed at exit.
std::shared_ptr<AudioGVoice::AudioGVoiceListener>& listenerRef() {
    static auto* listener = new std::shared_ptr<AudioGVoice::AudioGVoiceListener>(
        std::make_shared<AudioGVoice::AudioGVoiceListener>());
    return *listener;
}

// The lambda is the slot's setup step: it hands the listener to the Java class, so operations must
// get the class through this slot for their answers to arrive.
JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(AudioGVoice::ClassName, [](const Zemble::Android::JavaClass& c) {
        c.CallStatic("setListener", listenerRef());
    });
    return *s;
}

} // namespace

AudioGVoice::AudioGVoiceListener::AudioGVoiceListener() : JavaProxy(InterfaceName) {
    AddMethod("onRecorderCallback", std::function<void(JavaText, JavaText)>([](JavaText fileID, JavaText str) {
        // The texts move into the task because the callback's parameters are gone by the time it
        // runs.
        SdkScheduler::PostTask([fileID = std::move(fileID), str = std::move(str)] {
            // The handler is copied before the call, so it may start another operation and replace
            // the delegate without destroying itself while running. An empty delegate drops the
            // answer.
            if (auto handler = Listener().RecorderDelegate) handler(fileID, str);
        });
    }));
    AddMethod("onPlayerCallback", std::function<void()>([] {
        SdkScheduler::PostTask([] {
            if (auto handler = Listener().PlayEndDelegate) handler();
        });
    }));
    AddMethod("onErrorCallback", std::function<void(JavaText, JavaText)>([](JavaText ret, JavaText msg) {
        SdkScheduler::PostTask([ret = std::move(ret), msg = std::move(msg)] {
            if (auto handler = Listener().ErrorDelegate) handler(ret, msg);
        });
    }));
    AddMethod("onSpeechToTextCallback", std::function<void(JavaText, JavaText)>([](JavaText fileID, JavaText text) {
        SdkScheduler::PostTask([fileID = std::move(fileID), text = std::move(text)] {
            if (auto handler = Listener().SpeechToTextDelegate) handler(fileID, text);
        });
    }));
    AddMethod("onInitCallback", std::function<void(bool, JavaText)>([](bool isSuccess, JavaText msg) {
        SdkScheduler::PostTask([isSuccess, msg = std::move(msg)] {
            if (auto handler = Listener().InitDelegate) handler(isSuccess, msg);
        });
    }));
}

AudioGVoice::AudioGVoiceListener& AudioGVoice::Listener() { return *listenerRef(); }

const Zemble::Android::JavaClass& AudioGVoice::GetAudioGVoice() { return slot().Get(); }

// Turns an error into complete(false, code, message). An empty completion still replaces the
// former handler, so later errors are then dropped.
void AudioGVoice::SetErrorHandler(const Complete& complete) {
    Listener().ErrorDelegate = [complete](JavaText ret, JavaText msg) {
        if (complete) complete(false, ret, msg);
    };
}

void AudioGVoice::InitFeesVoice(const JavaText& appID, const JavaText& appKey, const JavaText& openID,
                                const JavaText& ServerInfo, std::int32_t Language, const Complete& complete) {
    // Getting the class first means that if this throws, the handlers of earlier operations stay
    // as they were.
    const auto& voice = GetAudioGVoice();
    // Java's init answer carries no openID, so the lambda keeps a copy to pass on.
    Listener().InitDelegate = [complete, openID](bool isSuccess, JavaText msg) {
        if (complete) complete(isSuccess, openID, msg);
    };
    SetErrorHandler(complete);
    voice.CallStatic("initGvoice", appID, appKey, openID, ServerInfo, Language);
}

void AudioGVoice::SpeechToText(const JavaText& fileID, const Complete& complete) {
    const auto& voice = GetAudioGVoice();
    Listener().SpeechToTextDelegate = [complete](JavaText id, JavaText text) {
        if (complete) complete(true, id, text);
    };
    SetErrorHandler(complete);
    voice.CallStatic("voiceToText", fileID);
}

// Takes no completion and leaves the delegates alone; an error during recording goes to whichever
// error handler was set last.
void AudioGVoice::StartRecorder() { GetAudioGVoice().CallStatic("startRecorder"); }

bool AudioGVoice::StartRecorder2() { return GetAudioGVoice().CallStatic<bool>("startRecorder2"); }

// The recording's file id arrives later through onRecorderCallback, so this is where its
// completion is set, not at the start.
void AudioGVoice::StopRecorder(const Complete& complete) {
    const auto& voice = GetAudioGVoice();
    Listener().RecorderDelegate = [complete](JavaText fileID, JavaText str) {
        if (complete) complete(true, fileID, str);
    };
    SetErrorHandler(complete);
    voice.CallStatic("stopRecorder");
}

void AudioGVoice::StartPlay(const JavaText& fileID, const Complete& complete) {
    const auto& voice = GetAudioGVoice();
    Listener().PlayEndDelegate = [complete] {
        // The end callback carries no data, so fixed texts fill the two text parameters of
        // Complete.
        if (complete) complete(true, std::string("0"), std::string("0"));
    };
    SetErrorHandler(complete);
    voice.CallStatic("startPlay", fileID);
}

void AudioGVoice::StopPlay() { GetAudioGVoice().CallStatic("stopPlay"); }

} // namespace Takrel
