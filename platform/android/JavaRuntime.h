#pragma once
// The Java side of the bridge. On a device it is the Java VM; on the desktop it is
// DesktopJavaRuntime, which records every call and answers with defaults or with what a test
// scripted. Handles (JavaClass, JavaObject) belong to the runtime that made them.
#include <memory>
#include <optional>
#include <string>

#include "platform/android/JavaValue.h"

namespace Zemble::Android {

class JavaObject;

class JavaRuntime : public std::enable_shared_from_this<JavaRuntime> {
public:
    virtual ~JavaRuntime() = default;

    // Finds a class by its full name ("com.example.Tool"); raises JavaException if there is none.
    virtual void FindClass(const std::string& className) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method, JavaType returnType,
                                 const JavaArgs& args) = 0;
    virtual JavaValue CallMethod(const JavaObject& target, const std::string& method, JavaType returnType,
                                 const JavaArgs& args) = 0;
    virtual std::optional<std::string> ObjectToString(const JavaObject& target) = 0;
    // Field access. A runtime without fields raises JavaException (NoSuchFieldError).
    virtual JavaValue GetStaticField(const std::string& className, const std::string& field, JavaType type);
    virtual JavaValue GetField(const JavaObject& target, const std::string& field, JavaType type);
    virtual void SetField(const JavaObject& target, const std::string& field, const JavaValue& value);
    // A new object of the class from its constructor's arguments. A runtime that cannot make
    // objects raises JavaException.
    virtual JavaObject Construct(const std::string& className, const JavaArgs& args);

    // The runtime every new handle uses. Made on first use: a DesktopJavaRuntime that answers
    // object results with new objects (SetAnswerNewObjects), as a desktop run needs.
    static std::shared_ptr<JavaRuntime> Current();
    // Replaces the current runtime; handles made by the previous one become stale. Passing
    // null puts a fresh default runtime (as made on first use) in place.
    static void SetCurrent(std::shared_ptr<JavaRuntime> runtime);
};

} // namespace Zemble::Android
