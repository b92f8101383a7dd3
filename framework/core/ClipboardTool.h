#pragma once
// The device's text clipboard, through the helper class of the maker's Android library.
// Main thread only. Errors of the Java bridge pass to the caller.
#include <memory>
#include <optional>
#include <string>

#include "platform/android/JavaClass.h"

namespace Takrel {

class ClipboardTool {
public:
    static constexpr const char* ClassName = "com.takrel.android.ClipboardTool";

    static void CopyTextToClipboard(const std::optional<std::string>& text);
    // The clipboard's text as the Java side gives it; std::nullopt stands for Java null.
    static std::optional<std::string> GetTextClipboard();

    // The class handle, opened on first use and kept; a failed open leaves it unset so that
    // the next call tries again. A handle of a replaced Java runtime is opened anew.
    static const Zemble::Android::JavaClass& GetClipboardTool();

private:
    static std::unique_ptr<Zemble::Android::JavaClass> clipboardToolClass;
};

} // namespace Takrel
