/*
 * Funnels the logging calls into one Emit, which stamps the item and passes it to the destination
 * on the calling thread.
 */
#include "framework/core/Logger.h"

#include <chrono>

#include "framework/core/LogItem.h"
#include "platform/engine/base/Debug.h"

namespace Takrel {

void Logger::LogError(const std::exception& error) const { Emit(LogSeverity::Error, nullptr, Zemble::Debug::ExceptionText(error)); }

void Logger::LogError(const Zemble::Object* context, const std::exception& error) const {
    Emit(LogSeverity::Error, context, Zemble::Debug::ExceptionText(error));
}

void Logger::Emit(LogSeverity severity, const Zemble::Object* context, std::string_view message) const {
    // The temporary string selects the rvalue overload; passing the view on would call this
    // overload again without end.
    Emit(severity, context, std::string(message));
}

void Logger::Emit(LogSeverity severity, const Zemble::Object* context, std::string&& message) const {
    LogItem item;
    item.ModuleName = moduleName_;
    item.Severity = severity;
    // Taken after the message was formatted, just before delivery.
    item.RecordTime = std::chrono::system_clock::now();
    item.Message = std::move(message);
    item.Context = context;
    destination_.Log(item);
}

} // namespace Takrel
