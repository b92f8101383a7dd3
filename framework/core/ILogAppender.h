/*
 * Receives log items one by one from whoever holds it.
 */
#pragma once
#include "framework/core/LogItem.h"

namespace Takrel {

class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void AppendLog(const LogItem& item) = 0;
};

} // namespace Takrel
