#pragma once
// The native bridge's process-wide handlers and slots, emptied around every test that drives
// the bridge (its own tests and the script bindings' tests).
#include "framework/native/AudioGVoice.h"
#include "framework/native/AudioPlayer.h"
#include "framework/native/AudioRecorder.h"
#include "framework/native/ChannelAgent.h"
#include "framework/native/ImageTool.h"
#include "framework/native/NetWorkState.h"

namespace testsupport {

inline void ForgetBridgeHandlers() {
    using namespace Takrel;
    ChannelAgentEvent::InitializedEvent.Clear();
    ChannelAgentEvent::LoginEvent.Clear();
    ChannelAgentEvent::ReserveEvent.Clear();
    ChannelAgentEvent::LogoutEvent.Clear();
    ChannelAgentEvent::ExitEvent.Clear();
    ChannelAgentEvent::PayEvent.Clear();
    auto& voice = AudioGVoice::Listener();
    voice.RecorderDelegate = nullptr;
    voice.PlayEndDelegate = nullptr;
    voice.ErrorDelegate = nullptr;
    voice.SpeechToTextDelegate = nullptr;
    voice.InitDelegate = nullptr;
    AudioRecorder::Listener().CompleteDelegate = nullptr;
    AudioPlayer::Listener().CompleteDelegate = nullptr;
    ImageTool::Listener().CompleteDelegate = nullptr;
    NetWorkState::ResetForTests();
    ChannelAgent::ResetForTests();
}

} // namespace testsupport
