#pragma once
// Device services of the maker's Android library: static calls on
// "com.takrel.android.DeviceTool" (the class handle is opened on first use and kept; no
// listener). Main thread only; errors of the Java bridge pass to the caller. Texts that Java
// answers with null read as the empty text.
#include <cstdint>
#include <string>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/engine/math/Rect.h"

namespace Takrel {

class DeviceTool {
public:
    static constexpr const char* ClassName = "com.takrel.android.DeviceTool";

    static std::string GetDeviceID();
    static std::string GetVersion();
    static bool GetNetworkAccessibility();
    // Java's "finish".
    static void Quit();
    static void SetScreenBrightness(float brightness);
    static float GetScreenBrightness();
    static float GetUserScreenBrightness();

    // The notch height n taken off the left and the right edge of the screen:
    // (n, 0, width - 2n, height) in pixels; the resolution is always 0 x 0 (none reported).
    static void GetScreenSafeArea(Zemble::Rect& safe_area, std::int32_t& resolution_width,
                                  std::int32_t& resolution_height);
    // From "x_y_width_height_resW_resH" (numbers in the invariant form; further fields are
    // ignored). Fewer than six fields give (0, 0, 0, 0) and 0 x 0. A field that is not a number
    // raises FormatException and leaves the rectangle unwritten (the resolution reads 0 x 0).
    static void GetScreenSafeAreaFix(Zemble::Rect& safe_area, std::int32_t& resolution_width,
                                     std::int32_t& resolution_height);
    // No Java call.
    static float GetHomeSafeHeight() { return 0.0f; }

    static std::string GetObbFilePath();
    static bool IsEmulator();
    static std::string IsEmulator2(const JavaText& data);
    // Java's "isART64".
    static bool IsAndroid64();
    static void RestartApplication();
    // Java's "UpdateApk" (capital U): installing the package is the library's work.
    static bool UpdateApk(const JavaText& data);
    // Opens the library's web view ("openWeb" with the three values unchanged).
    static void OpenWebView(const std::string& url, int type, const std::string& title);

private:
    static const Zemble::Android::JavaClass& GetDeviceTool();
};

} // namespace Takrel
