#include "framework/native/LocalNotification.h"

#include "framework/native/JavaClassSlot.h"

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
    GetLocalNotification().CallStatic("SetRepeatingNotification", id, triggerAtMillis, RepeatInterval(repeatInterval),
                                      title, message, message);
}

void LocalNotification::CancelNotification(std::int32_t id) {
    GetLocalNotification().CallStatic("CancelNotification", id);
}

void LocalNotification::CancelAllNotifications(std::int32_t maxID) {
    GetLocalNotification().CallStatic("CancelAllNotifications", maxID);
}

} // namespace Takrel
