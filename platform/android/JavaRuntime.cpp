#include "platform/android/JavaRuntime.h"

#include <mutex>

#include "platform/android/DesktopJavaRuntime.h"

namespace Zemble::Android {

namespace {
std::mutex currentMutex;
std::shared_ptr<JavaRuntime> current;
} // namespace

std::shared_ptr<JavaRuntime> JavaRuntime::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_shared<DesktopJavaRuntime>();
    return current;
}

void JavaRuntime::SetCurrent(std::shared_ptr<JavaRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    current = runtime ? std::move(runtime) : std::make_shared<DesktopJavaRuntime>();
}

} // namespace Zemble::Android
