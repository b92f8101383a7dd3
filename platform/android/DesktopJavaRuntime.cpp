/*
 * Answers Java calls from in-memory tables instead of a virtual machine. A call is first recorded,
 * then matched to a fake class by name, and its handler's answer is checked against the expected
 * type before it is returned. One mutex guards the log, the tables and the id counter. It is not
 * recursive, so the methods hold it only for short steps and release it before they call a helper
 * that locks it or run a handler.
 */
#include "platform/android/DesktopJavaRuntime.h"

#include <algorithm>

#include "platform/android/JavaException.h"

namespace Zemble::Android {

std::shared_ptr<DesktopJavaRuntime> DesktopJavaRuntime::Install() {
    auto runtime = std::make_shared<DesktopJavaRuntime>();
    JavaRuntime::SetCurrent(runtime);
    return runtime;
}

void DesktopJavaRuntime::RegisterClass(std::shared_ptr<FakeJavaClass> fake) {
    if (!fake) throw Zemble::ArgumentNullException("fake");
    std::lock_guard lock(mutex_);
    // IsMissing looks at this set before the fakes, so a mark left behind would hide the class
    // being registered. A second fake of the same name replaces the first.
    missing_.erase(fake->Name());
    fakes_[fake->Name()] = std::move(fake);
}

std::shared_ptr<FakeJavaClass> DesktopJavaRuntime::FakeClass(const std::string& className) const {
    std::lock_guard lock(mutex_);
    auto it = fakes_.find(className);
    return it == fakes_.end() ? nullptr : it->second;
}

// A mark set after RegisterClass wins over the fake, which stays registered and answers again once
// the mark is removed.
void DesktopJavaRuntime::SetClassMissing(const std::string& className, bool missing) {
    std::lock_guard lock(mutex_);
    if (missing)
        missing_.insert(className);
    else
        missing_.erase(className);
}

void DesktopJavaRuntime::SetUnknownClassesMissing(bool missing) {
    std::lock_guard lock(mutex_);
    unknownMissing_ = missing;
}

void DesktopJavaRuntime::SetAnswerNewObjects(bool answer) {
    std::lock_guard lock(mutex_);
    answerNewObjects_ = answer;
}

JavaValue DesktopJavaRuntime::DefaultAnswer(JavaType returnType) {
    bool answerObject;
    {
        // The flag is copied in its own scope because NewObject locks the same mutex; holding it
        // across that call would deadlock.
        std::lock_guard lock(mutex_);
        answerObject = answerNewObjects_;
    }
    if (returnType == JavaType::Object && answerObject) return JavaValue(NewObject("java.lang.Object"));
    return JavaValue::DefaultOf(returnType);
}

// Ids count up from 1, so 0 in a recorded call means that there was no target object. The runtime
// must be owned by a shared_ptr, as Install arranges, or shared_from_this throws.
JavaObject DesktopJavaRuntime::NewObject(const std::string& className) {
    std::int64_t id;
    {
        std::lock_guard lock(mutex_);
        id = nextObjectId_++;
    }
    return JavaObject(shared_from_this(), id, className);
}

// Returns a copy, so a test can walk the calls while other threads go on recording.
std::vector<JavaCall> DesktopJavaRuntime::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<JavaCall> DesktopJavaRuntime::CallsTo(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<JavaCall> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [&](const JavaCall& call) { return call.method == method; });
    return result;
}

// Counts explicit FindClass calls only; a static call or a construction is recorded under its own
// kind and adds nothing here.
int DesktopJavaRuntime::FindClassCount(const std::string& className) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const JavaCall& call) {
        return call.kind == JavaCall::Kind::FindClass && call.className == className;
    }));
}

void DesktopJavaRuntime::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void DesktopJavaRuntime::Record(JavaCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

bool DesktopJavaRuntime::IsMissing(const std::string& className) const {
    std::lock_guard lock(mutex_);
    if (missing_.count(className)) return true;
    // With unknown classes set to be missing, a registered fake is what makes a class known.
    return unknownMissing_ && !fakes_.count(className);
}

// A void call drops whatever the handler returned. For other types a mismatch is raised as a
// JavaException, so a wrongly scripted fake shows up at the call that used it.
JavaValue DesktopJavaRuntime::CheckResult(const std::string& where, JavaType returnType, JavaValue result) {
    if (returnType == JavaType::Void) return JavaValue();
    if (!JavaTypeAccepts(returnType, result.Type()))
        throw JavaException(where + " answered " + result.Describe() + " where " + JavaTypeName(returnType) +
                            " was expected");
    return result;
}

void DesktopJavaRuntime::FindClass(const std::string& className) {
    // Recorded before the check, so failed look-ups also appear in the log.
    Record(JavaCall{JavaCall::Kind::FindClass, className, 0, {}, JavaType::Void, {}});
    if (IsMissing(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
}

// The order decides the outcome: a missing class throws, then a handler answers, then a strict
// fake throws for the unscripted method, and only then does the default apply. The handler runs
// without the runtime's mutex, so it may call back into this runtime.
JavaValue DesktopJavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                         JavaType returnType, const JavaArgs& args) {
    Record(JavaCall{JavaCall::Kind::Static, className, 0, method, returnType, args});
    if (IsMissing(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
    auto fake = FakeClass(className);
    if (fake) {
        if (auto handler = fake->FindStatic(method)) return CheckResult(className + "." + method, returnType, (*handler)(args));
        if (fake->Strict()) throw JavaException("java.lang.NoSuchMethodError: static " + className + "." + method);
    }
    return DefaultAnswer(returnType);
}

JavaObject DesktopJavaRuntime::Construct(const std::string& className, const JavaArgs& args) {
    Record(JavaCall{JavaCall::Kind::Construct, className, 0, "<init>", JavaType::Object, args});
    if (IsMissing(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
    if (auto fake = FakeClass(className))
        if (auto handler = fake->FindStatic("<init>")) {
            JavaValue made = (*handler)(args);
            // A null object from the handler counts as no answer, and a new object is made
            // instead. Strictness is not consulted here, so a strict fake without an "<init>"
            // handler can still be constructed.
            if (JavaObject object = made.As<JavaObject>(); !object.IsNull()) return object;
        }
    return NewObject(className);
}

// Missing marks are not checked here, so an object that already exists keeps answering after its
// class is marked missing.
JavaValue DesktopJavaRuntime::CallMethod(const JavaObject& target, const std::string& method, JavaType returnType,
                                         const JavaArgs& args) {
    Record(JavaCall{JavaCall::Kind::Instance, target.ClassName(), target.Id(), method, returnType, args});
    auto fake = FakeClass(target.ClassName());
    if (fake) {
        if (auto handler = fake->FindCall(method))
            return CheckResult(target.ClassName() + "." + method, returnType, (*handler)(target, args));
        if (fake->Strict()) throw JavaException("java.lang.NoSuchMethodError: " + target.ClassName() + "." + method);
    }
    return DefaultAnswer(returnType);
}

std::optional<std::string> DesktopJavaRuntime::ObjectToString(const JavaObject& target) {
    Record(JavaCall{JavaCall::Kind::ToString, target.ClassName(), target.Id(), {}, JavaType::String, {}});
    auto fake = FakeClass(target.ClassName());
    if (fake) {
        if (auto handler = fake->FindToString()) return (*handler)(target);
    }
    // Without a handler the text is the class name and the id, such as "java.lang.Object@1".
    // Strict fakes get this text too.
    return target.ClassName() + "@" + std::to_string(target.Id());
}

// Test setup rather than a Java call, so it is not recorded. The value's type is checked only when
// GetStaticField reads it.
void DesktopJavaRuntime::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
    std::lock_guard lock(mutex_);
    staticFields_[{className, field}] = std::move(value);
}

JavaValue DesktopJavaRuntime::GetStaticField(const std::string& className, const std::string& field, JavaType type) {
    Record(JavaCall{JavaCall::Kind::GetStaticField, className, 0, field, type, {}});
    if (IsMissing(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
    JavaValue value;
    {
        std::lock_guard lock(mutex_);
        auto it = staticFields_.find({className, field});
        // A field that was never set answers the default even when the class has a strict fake.
        if (it == staticFields_.end()) return JavaValue::DefaultOf(type);
        value = it->second;
    }
    return CheckResult(className + "." + field, type, value);
}

JavaValue DesktopJavaRuntime::GetField(const JavaObject& target, const std::string& field, JavaType type) {
    Record(JavaCall{JavaCall::Kind::GetField, target.ClassName(), target.Id(), field, type, {}});
    JavaValue value;
    {
        std::lock_guard lock(mutex_);
        // The key is the object's id, not its class, so two objects of one class keep separate
        // values.
        auto it = fields_.find({target.Id(), field});
        if (it == fields_.end()) return JavaValue::DefaultOf(type);
        value = it->second;
    }
    return CheckResult(target.ClassName() + "." + field, type, value);
}

void DesktopJavaRuntime::SetField(const JavaObject& target, const std::string& field, const JavaValue& value) {
    // Record takes the mutex itself, so it must come before the lock below; the other way round
    // would deadlock.
    Record(JavaCall{JavaCall::Kind::SetField, target.ClassName(), target.Id(), field, JavaType::Void, {value}});
    std::lock_guard lock(mutex_);
    fields_[{target.Id(), field}] = value;
}

} // namespace Zemble::Android
