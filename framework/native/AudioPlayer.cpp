/*
 * Plays a sound through static Java calls and reports its end through one shared listener, whose
 * callback is posted to SdkScheduler before the handler runs.
 */
#include "framework/native/AudioPlayer.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

// Never deleted, so Java's reference to the listener stays usable during static destruction.
std::shared_ptr<AudioPlayer::AudioPlayerListener>& listenerRef() {
    static auto* listener = new std::shared_ptr<AudioPlayer::AudioPlayerListener>(
        std::make_shared<AudioPlayer::AudioPlayerListener>());
    return *listener;
}

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(AudioPlayer::ClassName, [](const Zemble::Android::JavaClass& c) {
        c.CallStatic("setListener", listenerRef());
    });
    return *s;
}

} // namespace

AudioPlayer::AudioPlayerListener::AudioPlayerListener() : JavaProxy(InterfaceName) {
    AddMethod("onComplete", std::function<void()>([] {
        SdkScheduler::PostTask([] {
            // The copy lets the handler call Play again, which replaces the delegate while the
            // copy runs.
            if (auto handler = Listener().CompleteDelegate) handler();
        });
    }));
}

AudioPlayer::AudioPlayerListener& AudioPlayer::Listener() { return *listenerRef(); }

const Zemble::Android::JavaClass& AudioPlayer::GetAudioPlayer() { return slot().Get(); }

void AudioPlayer::Play(const JavaText& uri, const Zemble::Action& complete) {
    // Without a completion this stores an empty delegate, so the end of the sound is ignored, an
    // earlier one's included.
    Listener().CompleteDelegate = complete;
    GetAudioPlayer().CallStatic("play", uri);
}

void AudioPlayer::Stop() { GetAudioPlayer().CallStatic("stop"); }

} // namespace Takrel
