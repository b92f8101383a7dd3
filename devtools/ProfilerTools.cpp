/*
 * Walks from the current Android activity to the system's activity manager, asks it for this
 * process's memory and converts the result. Each step needs the object from the one before, so a
 * null handle ends the walk with 0.
 */
#include "devtools/ProfilerTools.h"

#include <string>

#include "platform/android/JavaClass.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"

using namespace Zemble::Android;

int32_t ProfilerTools::GetUsedMemory() {
    try {
        // The handles release their Java objects as they go out of scope.
        JavaObject activity = JavaClass(PlayerClass).CallStatic<JavaObject>("currentActivity");
        if (!activity) return 0;
        JavaObject application = activity.Call<JavaObject>("getApplication");
        if (!application) return 0;
        JavaObject manager = application.Call<JavaObject>("getSystemService", std::string("activity"));
        if (!manager) return 0;
        int32_t pid = JavaClass(ProcessClass).CallStatic<int32_t>("myPid");
        JavaObject infos = manager.Call<JavaObject>("getProcessMemoryInfo", pid);
        if (!infos) return 0;
        // The answer is a Java array, so its first element, the one for this process, is fetched
        // through Java reflection.
        JavaObject first = JavaClass(ArrayClass).CallStatic<JavaObject>("get", infos, int32_t(0));
        if (!first) return 0;
        // Android reports the size in kilobytes; the integer division drops the fraction, so 2047
        // gives 1.
        return first.Call<int32_t>("getTotalPss") / 1024;
    } catch (const JavaException&) {
        // Bridge failures also become 0, so a caller cannot tell them from a real size below one
        // megabyte.
        return 0;
    } catch (const Zemble::Exception&) {
        return 0;
    }
}
