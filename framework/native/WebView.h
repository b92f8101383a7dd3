#pragma once
// The web view of the maker's Android library: static "open" on
// "com.takrel.android.GameWebView". Main thread only; errors of the Java bridge pass to the
// caller.
#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"

namespace Takrel {

class WebView {
public:
    static constexpr const char* ClassName = "com.takrel.android.GameWebView";

    static void Open(const JavaText& url);

private:
    static const Zemble::Android::JavaClass& GetWebView();
};

} // namespace Takrel
