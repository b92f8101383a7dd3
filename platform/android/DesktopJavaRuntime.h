#pragma once
// The Java runtime of desktop builds and tests. It records every class look-up and call, and
// answers each call with the result type's default (false, 0, null) unless a FakeJavaClass
// registered for the class scripts the method. Classes are found unless marked missing, or
// unless unknown classes are set to be missing.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/JavaValue.h"

namespace Zemble::Android {

struct JavaCall {
    enum class Kind { FindClass, Static, Instance, ToString, GetStaticField, GetField, SetField, Construct };
    Kind kind = Kind::Static;
    std::string className;
    std::int64_t objectId = 0;  // instance and toString calls
    std::string method;         // the field for field access; empty for FindClass and ToString
    JavaType returnType = JavaType::Void;
    JavaArgs args;
};

class DesktopJavaRuntime : public JavaRuntime {
public:
    DesktopJavaRuntime() = default;

    // Makes a fresh desktop runtime the current one and returns it (the usual first line of a test).
    static std::shared_ptr<DesktopJavaRuntime> Install();

    void RegisterClass(std::shared_ptr<FakeJavaClass> fake);
    std::shared_ptr<FakeJavaClass> FakeClass(const std::string& className) const;
    void SetClassMissing(const std::string& className, bool missing = true);
    void SetUnknownClassesMissing(bool missing);
    // Unscripted calls with an object result answer a new "java.lang.Object" instead of null
    // (a desktop run then gets past factories such as getInstance; later calls answer defaults).
    void SetAnswerNewObjects(bool answer);

    // A new object of the class, as a Java constructor or factory would make it.
    JavaObject NewObject(const std::string& className);

    std::vector<JavaCall> Calls() const;
    std::vector<JavaCall> CallsTo(const std::string& method) const;
    int FindClassCount(const std::string& className) const;
    void ClearCalls();

    void FindClass(const std::string& className) override;
    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType returnType,
                         const JavaArgs& args) override;
    JavaValue CallMethod(const JavaObject& target, const std::string& method, JavaType returnType,
                         const JavaArgs& args) override;
    std::optional<std::string> ObjectToString(const JavaObject& target) override;

    // Fields hold what was set, else the type's default; static fields are set by the test.
    void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
    JavaValue GetStaticField(const std::string& className, const std::string& field, JavaType type) override;
    JavaValue GetField(const JavaObject& target, const std::string& field, JavaType type) override;
    void SetField(const JavaObject& target, const std::string& field, const JavaValue& value) override;
    // Recorded as a "<init>" call; a fake class's static "<init>" handler may answer the object.
    JavaObject Construct(const std::string& className, const JavaArgs& args) override;

private:
    void Record(JavaCall call);
    bool IsMissing(const std::string& className) const;
    JavaValue DefaultAnswer(JavaType returnType);
    static JavaValue CheckResult(const std::string& where, JavaType returnType, JavaValue result);

    mutable std::mutex mutex_;
    std::vector<JavaCall> calls_;
    std::map<std::string, std::shared_ptr<FakeJavaClass>> fakes_;
    std::set<std::string> missing_;
    bool unknownMissing_ = false;
    bool answerNewObjects_ = false;
    std::int64_t nextObjectId_ = 1;
    std::map<std::pair<std::string, std::string>, JavaValue> staticFields_;
    std::map<std::pair<std::int64_t, std::string>, JavaValue> fields_;
};

} // namespace Zemble::Android
