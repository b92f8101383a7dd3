#include "framework/native/DeviceTool.h"

#include <vector>

#include "framework/core/NumberText.h"
#include "framework/native/JavaClassSlot.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/input/Screen.h"

namespace Takrel {

namespace {

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(DeviceTool::ClassName);
    return *s;
}

[[noreturn]] void NotANumber() {
    throw Zemble::FormatException("Input string was not in a correct format.");
}

float FloatField(std::string_view text) {
    float value = 0.0f;
    if (!NumberText::TryParseFloat(text, value)) NotANumber();
    return value;
}

std::int32_t IntField(std::string_view text) {
    std::int32_t value = 0;
    if (!NumberText::TryParseInt(text, value)) NotANumber();
    return value;
}

} // namespace

const Zemble::Android::JavaClass& DeviceTool::GetDeviceTool() { return slot().Get(); }

std::string DeviceTool::GetDeviceID() { return GetDeviceTool().CallStatic<std::string>("getDeviceID"); }
std::string DeviceTool::GetVersion() { return GetDeviceTool().CallStatic<std::string>("getVersion"); }
bool DeviceTool::GetNetworkAccessibility() { return GetDeviceTool().CallStatic<bool>("getNetworkAccessibility"); }
void DeviceTool::Quit() { GetDeviceTool().CallStatic("finish"); }
void DeviceTool::SetScreenBrightness(float brightness) { GetDeviceTool().CallStatic("setScreenBrightness", brightness); }
float DeviceTool::GetScreenBrightness() { return GetDeviceTool().CallStatic<float>("getScreenBrightness"); }
float DeviceTool::GetUserScreenBrightness() { return GetDeviceTool().CallStatic<float>("getUserScreenBrightness"); }

void DeviceTool::GetScreenSafeArea(Zemble::Rect& safe_area, std::int32_t& resolution_width,
                                   std::int32_t& resolution_height) {
    float notch = GetDeviceTool().CallStatic<float>("getNotchScreenHeight");
    float width = static_cast<float>(Zemble::Screen::width());
    float height = static_cast<float>(Zemble::Screen::height());
    resolution_width = 0;
    resolution_height = 0;
    safe_area = Zemble::Rect(notch, 0.0f, width - 2.0f * notch, height);
}

void DeviceTool::GetScreenSafeAreaFix(Zemble::Rect& safe_area, std::int32_t& resolution_width,
                                      std::int32_t& resolution_height) {
    resolution_width = 0;
    resolution_height = 0;
    const std::string info = GetDeviceTool().CallStatic<std::string>("getNotchScreenInfo");
    const std::vector<std::string_view> fields = NumberText::Split(info, '_');
    if (fields.size() < 6) {
        safe_area = Zemble::Rect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // Everything is read before anything is written, so a bad field leaves the outputs as
    // they stand.
    const Zemble::Rect area(FloatField(fields[0]), FloatField(fields[1]), FloatField(fields[2]), FloatField(fields[3]));
    const std::int32_t width = IntField(fields[4]);
    const std::int32_t height = IntField(fields[5]);
    resolution_width = width;
    resolution_height = height;
    safe_area = area;
}

std::string DeviceTool::GetObbFilePath() { return GetDeviceTool().CallStatic<std::string>("getObbFilePath"); }
bool DeviceTool::IsEmulator() { return GetDeviceTool().CallStatic<bool>("isEmulator"); }
std::string DeviceTool::IsEmulator2(const JavaText& data) { return GetDeviceTool().CallStatic<std::string>("isEmulator2", data); }
bool DeviceTool::IsAndroid64() { return GetDeviceTool().CallStatic<bool>("isART64"); }
void DeviceTool::RestartApplication() { GetDeviceTool().CallStatic("restartApplication"); }
bool DeviceTool::UpdateApk(const JavaText& data) { return GetDeviceTool().CallStatic<bool>("UpdateApk", data); }

void DeviceTool::OpenWebView(const std::string& url, int type, const std::string& title) {
    GetDeviceTool().CallStatic("openWeb", url, static_cast<std::int32_t>(type), title);
}

} // namespace Takrel
