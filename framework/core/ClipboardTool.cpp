/*
 * Both clipboard calls fetch the shared class handle through GetClipboardTool and forward to a
 * static Java method.
 */
#include "framework/core/ClipboardTool.h"

namespace Takrel {

std::unique_ptr<Zemble::Android::JavaClass> ClipboardTool::clipboardToolClass;

const Zemble::Android::JavaClass& ClipboardTool::GetClipboardTool() {
    if (!clipboardToolClass || !clipboardToolClass->IsValid()) {
        // Lets the stale handle go before the new one is opened; otherwise it would stay in place
        // if the constructor threw.
        clipboardToolClass.reset();
        clipboardToolClass = std::make_unique<Zemble::Android::JavaClass>(ClassName);
    }
    return *clipboardToolClass;
}

void ClipboardTool::CopyTextToClipboard(const std::optional<std::string>& text) {
    GetClipboardTool().CallStatic("copyTextToClipboard", text);
}

std::optional<std::string> ClipboardTool::GetTextClipboard() {
    return GetClipboardTool().CallStatic<std::optional<std::string>>("getTextClipboard");
}

} // namespace Takrel
