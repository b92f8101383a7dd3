#pragma once
// An error of the bridge to Java: a class or method that cannot be found, a Java exception,
// a call with arguments or a result of the wrong type, or a handle of a runtime that is gone.
#include <string>

#include "platform/engine/base/Errors.h"

namespace Zemble::Android {

class JavaException : public Zemble::Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "JavaException"; }
};

} // namespace Zemble::Android
