#pragma once
// The error type of the binding layer: a Lua error seen by host code (a failed protected call,
// a disposed function) and the layer's own argument errors raised inside bridges.
#include <exception>
#include <string>

#include "platform/engine/base/Errors.h"

namespace ZLua {

class LuaException : public Zemble::Exception {
public:
    explicit LuaException(const std::string& message, std::exception_ptr inner = nullptr)
        : Zemble::Exception(message), inner_(std::move(inner)) {}
    const char* TypeName() const noexcept override { return "LuaException"; }
    // The host exception that started the failure inside the Lua call, when there was one.
    const std::exception_ptr& Inner() const noexcept { return inner_; }

private:
    std::exception_ptr inner_;
};

// A call of a function whose Lua state has been disposed (the state's link tells the state).
class LuaDisposedException : public LuaException, public Zemble::TargetDisposed {
public:
    LuaDisposedException(const std::string& message, const void* state)
        : LuaException(message), Zemble::TargetDisposed(state) {}
};

// The host runtime's cast error: a value of one host type used where another is required.
class InvalidCastException : public Zemble::Exception {
public:
    using Zemble::Exception::Exception;
    const char* TypeName() const noexcept override { return "InvalidCastException"; }
};

} // namespace ZLua
