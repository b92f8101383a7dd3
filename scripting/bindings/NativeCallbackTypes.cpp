/*
 * Installs one delegate row per callback type of the native bridge, so that Lua functions passed
 * for these types go through the registry's bridges.
 */
#include "scripting/bindings/NativeCallbackTypes.h"

#include "framework/native/AudioGVoice.h"
#include "framework/native/AudioRecorder.h"
#include "framework/native/ChannelAgentEvent.h"
#include "framework/native/ImagePicker.h"
#include "framework/native/ImageTool.h"
#include "framework/native/NetWorkState.h"
#include "scripting/registry/DelegateRowMaker.h"

void NativeCallbackTypes::Install() {
    using Takrel::detail::RowOps;
    RowOps<Zemble::Event<Takrel::JavaText>::Handler>::Install();            // login, reserve
    RowOps<Zemble::Event<bool, Takrel::JavaText>::Handler>::Install();      // payment
    // Being the same type, this repeats the payment row's Install, which therefore has to tolerate
    // a second run.
    RowOps<Takrel::ImageTool::Complete>::Install();                         // same type as payment's
    RowOps<Takrel::AudioGVoice::Complete>::Install();
    RowOps<Takrel::AudioRecorder::Complete>::Install();
    RowOps<Takrel::NetWorkState::Callback>::Install();
    RowOps<Takrel::ImagePicker::Complete>::Install();
}
