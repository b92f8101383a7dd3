#pragma once
// Device services of the maker's Android library: static calls on
// "com.takrel.android.DeviceTool" (the class handle is opened on first use and kept). Main
// thread only; errors of the Java bridge pass to the caller.
#include <memory>
#include <string>

#include "platform/android/JavaClass.h"

namespace Takrel {

class DeviceTool {
public:
    static constexpr const char* ClassName = "com.takrel.android.DeviceTool";

    // The device id; the empty text when Java answers null.
    static std::string GetDeviceID();
    // Opens the library's web view ("openWeb" with the three values unchanged).
    static void OpenWebView(const std::string& url, int type, const std::string& title);

private:
    static const Zemble::Android::JavaClass& GetDeviceTool();
    static inline std::unique_ptr<Zemble::Android::JavaClass> deviceToolClass_;
};

} // namespace Takrel
