#pragma once
// A Java class that a test stands in for on the desktop: scripted static and instance methods,
// fixed replies, thrown Java exceptions and toString texts. Register it with
// DesktopJavaRuntime::RegisterClass. A handler may keep proxy arguments and call them back
// later, from the test's thread or from a thread of its own, as Java would.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaValue.h"

namespace Zemble::Android {

class FakeJavaClass {
public:
    using StaticMethod = std::function<JavaValue(const JavaArgs& args)>;
    using InstanceMethod = std::function<JavaValue(const JavaObject& self, const JavaArgs& args)>;
    using ToStringMethod = std::function<std::optional<std::string>(const JavaObject& self)>;

    explicit FakeJavaClass(std::string className);

    const std::string& Name() const { return className_; }

    FakeJavaClass& OnStatic(const std::string& method, StaticMethod handler);
    FakeJavaClass& OnCall(const std::string& method, InstanceMethod handler);
    FakeJavaClass& ReplyStatic(const std::string& method, JavaValue reply);
    FakeJavaClass& ReplyCall(const std::string& method, JavaValue reply);
    // The method raises a Java exception with this message.
    FakeJavaClass& ThrowStatic(const std::string& method, std::string message);
    FakeJavaClass& ThrowCall(const std::string& method, std::string message);
    FakeJavaClass& OnToString(ToStringMethod handler);
    // A strict class raises NoSuchMethodError for a method it was not given; a lenient one
    // (the default) answers the result type's default, as unknown classes do.
    FakeJavaClass& SetStrict(bool strict);

    std::optional<StaticMethod> FindStatic(const std::string& method) const;
    std::optional<InstanceMethod> FindCall(const std::string& method) const;
    std::optional<ToStringMethod> FindToString() const;
    bool Strict() const;

private:
    std::string className_;
    mutable std::mutex mutex_;
    std::map<std::string, StaticMethod> statics_;
    std::map<std::string, InstanceMethod> methods_;
    std::optional<ToStringMethod> toString_;
    bool strict_ = false;
};

} // namespace Zemble::Android
