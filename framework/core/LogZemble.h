#pragma once
// The console appender: "[module][time]: message" to the engine console, at the item's level.
#include "framework/core/ILogAppender.h"

namespace Takrel {

class LogZemble : public ILogAppender {
public:
    void AppendLog(const LogItem& item) override;

    // The console line of an item.
    static std::string FormatLine(const LogItem& item);
};

} // namespace Takrel
