#pragma once
// The publishing channel's SDK, through the agent object of the maker's Android library
// ("com.takrel.channel.ChannelAgent", a singleton from its static getInstance). Main thread
// only; errors of the Java bridge pass to the caller.
//
// Where the device has no agent (getInstance gives Java null, as on the desktop without a
// scripted class) the text queries answer the empty text.
#include <memory>
#include <string>

#include "platform/android/JavaObject.h"

namespace Takrel {

class ChannelAgent {
public:
    static constexpr const char* ClassName = "com.takrel.channel.ChannelAgent";

    static std::string GetChannelID();
    // The fix-query address list, comma-separated; may be empty.
    static std::string GetInitUrl();
    static std::string GetInitData();
    // The channel's output-log switch: always on, no Java call.
    static bool GetOutlog() { return true; }

    // Forgets the agent object (tests that install a new Java runtime).
    static void ResetForTests();

private:
    static const Zemble::Android::JavaObject& GetAgent();
    static std::string CallText(const char* method);
    static inline std::unique_ptr<Zemble::Android::JavaObject> agentObject_;
};

} // namespace Takrel
