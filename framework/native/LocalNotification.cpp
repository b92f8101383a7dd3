#include "framework/native/LocalNotification.h"

#include "framework/native/JavaClassSlot.h"
#include "platform/engine/base/Debug.h"

namespace Takrel {

std::int64_t LocalNotification::RepeatInterval(CalendarUnit unit) {
    constexpr std::int64_t second = 1000, minute = 60 * second, hour = 60 * minute, day = 24 * hour;
    switch (unit) {
    case CalendarUnit::Era: return 36500 * day;
    case CalendarUnit::Year: return 365 * day;
    case CalendarUnit::Month: return 30 * day;
    case CalendarUnit::Day: return day;
    case CalendarUnit::Hour: return hour;
    case CalendarUnit::Minute: return minute;
    case CalendarUnit::Second: return second;
    case CalendarUnit::Week: return 7 * day;
    case CalendarUnit::Quarter: return 15 * minute;
    }
    return 0;
}

const Zemble::Android::JavaClass& LocalNotification::GetLocalNotification() {
    static auto* slot = new JavaClassSlot(ClassName);
    return slot->Get();
}

void LocalNotification::SendNotification(std::int32_t id, std::int64_t triggerAtMillis, const JavaText& title,
                                         const JavaText& message) {
    GetLocalNotification().CallStatic("SetNotification", id, triggerAtMillis, title, message, message);
}

void LocalNotification::SendRepeatingNotification(std::int32_t id, std::int64_t triggerAtMillis,
                                                  CalendarUnit repeatInterval, const JavaText& title,
                                                  const JavaText& message) {
    // An interval of 0 would make the device repeat the notification without pause.
    const std::int64_t interval = RepeatInterval(repeatInterval);
    if (interval <= 0) {
        Zemble::Debug::LogErrorFormat("[LocalNotification] unknown calendar unit {0}; repeating notification {1} is not scheduled.",
                                      static_cast<std::int32_t>(repeatInterval), id);
        return;
    }
    GetLocalNotification().CallStatic("SetRepeatingNotification", id, triggerAtMillis, interval, title, message, message);
}

void LocalNotification::CancelNotification(std::int32_t id) {
    GetLocalNotification().CallStatic("CancelNotification", id);
}

void LocalNotification::CancelAllNotifications(std::int32_t maxID) {
    GetLocalNotification().CallStatic("CancelAllNotifications", maxID);
}

} // namespace Takrel
