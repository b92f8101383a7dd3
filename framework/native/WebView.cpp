#include "framework/native/WebView.h"

#include "framework/native/JavaClassSlot.h"

namespace Takrel {

const Zemble::Android::JavaClass& WebView::GetWebView() {
    static auto* slot = new JavaClassSlot(ClassName);
    return slot->Get();
}

void WebView::Open(const JavaText& url) { GetWebView().CallStatic("open", url); }

} // namespace Takrel
