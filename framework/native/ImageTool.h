#pragma once
// The photo album of the maker's Android library: static calls on
// "com.takrel.android.ImageTool" with one shared ImageToolListener. Java's answer names no
// request, so it goes to the handler of the latest request, once: the task takes the handler
// and clears it before calling, so a handler that starts a new request keeps the new one. Main
// thread only; errors of the Java bridge pass to the caller.
#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class ImageTool {
public:
    static constexpr const char* ClassName = "com.takrel.android.ImageTool";

    using Complete = Zemble::Delegate<void(bool status, JavaText json)>;

    class ImageToolListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.CallBack";
        ImageToolListener();
        Complete CompleteDelegate;
    };

    static bool IsPhotoPurview();
    static void RequestPhotoPurview(const Complete& callBack);
    static void AddToPhoto(const JavaText& filePath, const Complete& callBack);

    static ImageToolListener& Listener();

private:
    static const Zemble::Android::JavaClass& GetImageTool();
};

} // namespace Takrel
