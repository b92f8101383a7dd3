#include "framework/native/JavaClassSlot.h"

#include "framework/native/SdkScheduler.h"

namespace Takrel {

JavaClassSlot::JavaClassSlot(std::string className, Registration registration)
    : className_(std::move(className)), registration_(std::move(registration)) {}

const Zemble::Android::JavaClass& JavaClassSlot::Get() {
    if (!handle_ || !handle_->IsValid()) {
        auto opened = std::make_unique<Zemble::Android::JavaClass>(className_);
        handle_ = std::move(opened);
        registered_ = false;
    }
    if (registration_ && !registered_) {
        // The pump must be alive before Java can call the listener back.
        SdkScheduler::CheckInstance();
        registration_(*handle_);
        registered_ = true;
    }
    return *handle_;
}

} // namespace Takrel
