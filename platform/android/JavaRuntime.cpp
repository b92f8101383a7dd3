/*
 * Holds the process-wide current runtime and the fallbacks for optional runtime operations.
 * Current and SetCurrent guard the pointer with one mutex, and handles compare their own runtime
 * with it to learn whether they are stale. The base versions of construction and field access
 * throw, so a runtime overrides just the ones it supports.
 */
#include "platform/android/JavaRuntime.h"

#include "platform/android/JavaObject.h"

#include <mutex>

#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/JavaException.h"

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
    // Created under the lock, so threads racing on the first call get the same runtime. Nothing
    // MakeDefault runs may call Current(), as currentMutex is not recursive.
    if (!current) current = MakeDefault();
    return current;
}

JavaObject JavaRuntime::Construct(const std::string& className, const JavaArgs&) {
    throw JavaException("java.lang.InstantiationException: " + className);
}

JavaValue JavaRuntime::GetStaticField(const std::string& className, const std::string& field, JavaType) {
    throw JavaException("java.lang.NoSuchFieldError: static " + className + "." + field);
}

JavaValue JavaRuntime::GetField(const JavaObject& target, const std::string& field, JavaType) {
    throw JavaException("java.lang.NoSuchFieldError: " + target.ClassName() + "." + field);
}

void JavaRuntime::SetField(const JavaObject& target, const std::string& field, const JavaValue&) {
    throw JavaException("java.lang.NoSuchFieldError: " + target.ClassName() + "." + field);
}

void JavaRuntime::SetCurrent(std::shared_ptr<JavaRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    // Null builds a new runtime object, so existing handles go stale in that case too.
    current = runtime ? std::move(runtime) : MakeDefault();
}

} // namespace Zemble::Android
