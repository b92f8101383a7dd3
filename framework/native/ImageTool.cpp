#include "framework/native/ImageTool.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

std::shared_ptr<ImageTool::ImageToolListener>& listenerRef() {
    static auto* listener =
        new std::shared_ptr<ImageTool::ImageToolListener>(std::make_shared<ImageTool::ImageToolListener>());
    return *listener;
}

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(ImageTool::ClassName);
    return *s;
}

} // namespace

ImageTool::ImageToolListener::ImageToolListener() : JavaProxy(InterfaceName) {
    AddMethod("onCallback", std::function<void(bool, JavaText)>([](bool status, JavaText json) {
        SdkScheduler::PostTask([status, json = std::move(json)] {
            Complete handler = std::move(Listener().CompleteDelegate);
            Listener().CompleteDelegate = nullptr;
            if (handler) handler(status, json);
        });
    }));
}

ImageTool::ImageToolListener& ImageTool::Listener() { return *listenerRef(); }

const Zemble::Android::JavaClass& ImageTool::GetImageTool() { return slot().Get(); }

bool ImageTool::IsPhotoPurview() { return GetImageTool().CallStatic<bool>("isPhotoPurview"); }

void ImageTool::RequestPhotoPurview(const Complete& callBack) {
    Listener().CompleteDelegate = callBack;
    const auto& tool = GetImageTool();
    SdkScheduler::CheckInstance();
    tool.CallStatic("requestPhotoPurview", listenerRef());
}

void ImageTool::AddToPhoto(const JavaText& filePath, const Complete& callBack) {
    Listener().CompleteDelegate = callBack;
    const auto& tool = GetImageTool();
    SdkScheduler::CheckInstance();
    tool.CallStatic("addToPhoto", filePath, listenerRef());
}

} // namespace Takrel
