/*
 * Reaches the window's layout attributes through the current activity. The setter packs its work
 * into a Runnable for the UI thread and returns without waiting, while the getter walks the same
 * chain directly on the calling thread. An absent object anywhere in the chain ends either one
 * quietly.
 */
#include "framework/native/ApplicationBrightness.h"

#include <memory>

#include "platform/android/JavaClass.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace {

using Zemble::Android::JavaClass;
using Zemble::Android::JavaObject;
using Zemble::Android::JavaProxy;

JavaObject CurrentActivity() { return JavaClass(ApplicationBrightness::PlayerClass).GetStatic<JavaObject>("currentActivity"); }

// The task posted to the UI thread; it holds the activity until it has run.
class BrightnessTask : public JavaProxy {
public:
    BrightnessTask(JavaObject activity, float brightness)
        : JavaProxy("java.lang.Runnable"), activity_(std::move(activity)), brightness_(brightness) {
        // Binds the Java interface's "run" to Run; the name must match the method of
        // java.lang.Runnable.
        AddMethod("run", &BrightnessTask::Run);
    }
    void Run() {
        if (!activity_) return;
        // Moving the activity into a local lets its reference go when Run returns, even if the
        // task object lives on. A second run finds the member empty and does nothing.
        JavaObject activity = std::move(activity_);  // released once used
        activity_ = JavaObject();
        JavaObject window = activity.Call<JavaObject>("getWindow");
        if (!window) return;
        JavaObject attributes = window.Call<JavaObject>("getAttributes");
        if (!attributes) return;
        attributes.Set("screenBrightness", brightness_);
        // Changing the field alone does not reach the window; handing the attributes back applies
        // it.
        window.Call("setAttributes", attributes);
    }

private:
    JavaObject activity_;
    float brightness_;
};

} // namespace

void ApplicationBrightness::SetApplicationBrightnessTo(float brightness) {
    JavaObject activity = CurrentActivity();
    if (!activity) return;
    // Shared ownership lets the task outlive this function, which returns before the task need
    // have run.
    auto task = std::make_shared<BrightnessTask>(activity, brightness);
    activity.Call("runOnUiThread", std::shared_ptr<JavaProxy>(task));
}

float ApplicationBrightness::GetApplicationBrightness() {
    JavaObject activity = CurrentActivity();
    // Returns 0 when the activity, the window or its attributes are absent.
    if (!activity) return 0.0f;
    JavaObject window = activity.Call<JavaObject>("getWindow");
    if (!window) return 0.0f;
    JavaObject attributes = window.Call<JavaObject>("getAttributes");
    return attributes ? attributes.Get<float>("screenBrightness") : 0.0f;
}
