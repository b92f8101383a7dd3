#include "framework/native/DialogManager.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(DialogManager::ClassName);
    return *s;
}

} // namespace

DialogManager::DialogListener::DialogListener(Zemble::Action callback)
    : JavaProxy(InterfaceName), callback_(std::move(callback)) {
    // The task holds the callback itself: the proxy may be gone once Java lets it go.
    AddMethod("onPick", std::function<void()>([callback = callback_] {
        SdkScheduler::PostTask([callback] {
            if (callback) callback();
        });
    }));
}

const Zemble::Android::JavaClass& DialogManager::GetDialogManager() { return slot().Get(); }

void DialogManager::ShowMessage(const JavaText& title, const JavaText& message, const JavaText& buttonLabel,
                                const Zemble::Action& buttonListener) {
    const auto& dialogs = GetDialogManager();
    SdkScheduler::CheckInstance();
    auto listener = std::make_shared<DialogListener>(buttonListener);
    dialogs.CallStatic("showMessage", title, message, buttonLabel, listener);
}

void DialogManager::ShowConfirm(const JavaText& title, const JavaText& message, const JavaText& confirmLabel,
                                const Zemble::Action& confirmListener, const JavaText& cancelLabel,
                                const Zemble::Action& cancelListener) {
    const auto& dialogs = GetDialogManager();
    SdkScheduler::CheckInstance();
    auto confirm = std::make_shared<DialogListener>(confirmListener);
    auto cancel = std::make_shared<DialogListener>(cancelListener);
    dialogs.CallStatic("showConfirm", title, message, confirmLabel, confirm, cancelLabel, cancel);
}

} // namespace Takrel
