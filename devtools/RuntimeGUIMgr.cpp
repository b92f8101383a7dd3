#include "devtools/RuntimeGUIMgr.h"

void RuntimeGUIMgr::StartFromLoginWindow() {
    auto onStart = std::move(pendingLogin_);
    pendingLogin_ = nullptr;
    if (onStart) onStart();
}
