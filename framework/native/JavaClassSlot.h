#pragma once
// The Java class handle of a bridge class: opened on first use and kept, with the class's
// listener registered after it. A registration that fails reaches the caller and is tried
// again by the next use, so one bad moment at start-up does not lose every later answer.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/android/JavaClass.h"

namespace Takrel {

class JavaClassSlot {
public:
    using Registration = std::function<void(const Zemble::Android::JavaClass&)>;

    // `registration` (may be empty) hands the listener to the opened class.
    JavaClassSlot(std::string className, Registration registration = {});

    const std::string& ClassName() const { return className_; }

    // The handle; opens the class when there is none (or the runtime that opened it was
    // replaced), then registers the listener if that has not succeeded yet. Errors of the Java
    // bridge pass to the caller; a handle already held is kept.
    const Zemble::Android::JavaClass& Get();

    bool Registered() const { return registered_; }

private:
    std::string className_;
    Registration registration_;
    std::unique_ptr<Zemble::Android::JavaClass> handle_;
    bool registered_ = false;
};

} // namespace Takrel
