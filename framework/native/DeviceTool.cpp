#include "framework/native/DeviceTool.h"

#include <optional>

namespace Takrel {

const Zemble::Android::JavaClass& DeviceTool::GetDeviceTool() {
    if (!deviceToolClass_ || !deviceToolClass_->IsValid()) {
        deviceToolClass_.reset();
        deviceToolClass_ = std::make_unique<Zemble::Android::JavaClass>(ClassName);
    }
    return *deviceToolClass_;
}

std::string DeviceTool::GetDeviceID() {
    return GetDeviceTool().CallStatic<std::optional<std::string>>("getDeviceID").value_or(std::string());
}

void DeviceTool::OpenWebView(const std::string& url, int type, const std::string& title) {
    GetDeviceTool().CallStatic("openWeb", url, static_cast<int32_t>(type), title);
}

} // namespace Takrel
