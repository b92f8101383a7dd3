#pragma once
// Notifications that the maker's Android library shows at a given time, once or repeating:
// static calls on "com.takrel.android.LocalNotification". The message is passed twice, as the
// library's set calls expect. Main thread only; errors of the Java bridge pass to the caller.
#include <cstdint>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"

namespace Takrel {

class LocalNotification {
public:
    static constexpr const char* ClassName = "com.takrel.android.LocalNotification";

    enum class CalendarUnit : std::int32_t {
        Era = 0,
        Year = 1,
        Month = 2,
        Day = 3,
        Hour = 4,
        Minute = 5,
        Second = 6,
        Week = 7,
        Quarter = 8,
    };

    // The repeat interval in milliseconds. The library and the scripts count a month as 30
    // days and a quarter as 15 minutes; any other value gives 0.
    static std::int64_t RepeatInterval(CalendarUnit unit);

    static void SendNotification(std::int32_t id, std::int64_t triggerAtMillis, const JavaText& title,
                                 const JavaText& message);
    static void SendRepeatingNotification(std::int32_t id, std::int64_t triggerAtMillis, CalendarUnit repeatInterval,
                                          const JavaText& title, const JavaText& message);
    static void CancelNotification(std::int32_t id);
    static void CancelAllNotifications(std::int32_t maxID = 50);

private:
    static const Zemble::Android::JavaClass& GetLocalNotification();
};

} // namespace Takrel
