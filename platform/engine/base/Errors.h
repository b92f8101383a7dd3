#pragma once
// The usage errors that host code raises. The binding layer turns these (and only these)
// into Lua errors; nothing else should be caught generically.
#include <stdexcept>
#include <string>

namespace Zemble {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The .NET-style type name, used in log lines and Lua error texts.
    virtual const char* TypeName() const noexcept { return "Exception"; }
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "InvalidOperationException"; }
};

class ArgumentException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "ArgumentException"; }
};

class ArgumentNullException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
    const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

class NullReferenceException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "NullReferenceException"; }
};

class IndexOutOfRangeException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "IndexOutOfRangeException"; }
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "KeyNotFoundException"; }
};

class FormatException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "FormatException"; }
};

class NotSupportedException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "NotSupportedException"; }
};

class IOException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "IOException"; }
};

class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
    const char* TypeName() const noexcept override { return "FileNotFoundException"; }
};

class MissingReferenceException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "MissingReferenceException"; }
};

class DivideByZeroException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "DivideByZeroException"; }
};

// The mark of an error raised because a callback's target is gone for good (a Lua function
// of a disposed state): services that hold callbacks drop such a callback instead of logging
// it as a failure. `owner` tells one disposed target (a whole Lua state) from another.
class TargetDisposed {
public:
    explicit TargetDisposed(const void* owner) : owner_(owner) {}
    virtual ~TargetDisposed() = default;
    const void* Owner() const noexcept { return owner_; }

private:
    const void* owner_;
};

// The mark of `error`, or null when it is an ordinary failure.
inline const TargetDisposed* AsTargetDisposed(const std::exception& error) {
    return dynamic_cast<const TargetDisposed*>(&error);
}

} // namespace Zemble
