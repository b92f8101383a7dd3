#include "platform/android/JavaRuntime.h"

#include <mutex>

#include "platform/android/DesktopJavaRuntime.h"

namespace Zemble::Android {

namespace {
std::mutex currentMutex;
std::shared_ptr<JavaRuntime> current;

// The runtime of a desktop run: factories such as getInstance answer an object, so the game
// gets past them; the calls on that object answer defaults.
std::shared_ptr<JavaRuntime> MakeDefault() {
    auto runtime = std::make_shared<DesktopJavaRuntime>();
    runtime->SetAnswerNewObjects(true);
    return runtime;
}
} // namespace

std::shared_ptr<JavaRuntime> JavaRuntime::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = MakeDefault();
    return current;
}

void JavaRuntime::SetCurrent(std::shared_ptr<JavaRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    current = runtime ? std::move(runtime) : MakeDefault();
}

} // namespace Zemble::Android
