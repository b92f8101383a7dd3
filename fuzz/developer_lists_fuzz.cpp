// What the developer login and resource manager read from the developer server: the Lua bundle
// list ("lua_md5_list.txt"), the version list ("md5_list.txt") and the query answer. The first
// byte picks which.
#include "devtools/RuntimeGUIResMgr.h"
#include "devtools/RuntimeLoginView.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: RuntimeLoginView::ParseBundleList(text); break;
    case 1: RuntimeGUIResMgr::ParseVersionList(text); break;
    default: RuntimeLoginView::ParseQueryAnswer(text); break;
    }
    return 0;
}
