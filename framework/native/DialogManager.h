#pragma once
// Message and confirmation boxes of the maker's Android library: static calls on
// "com.takrel.android.DialogManager". Every button gets a DialogListener of its own, so an
// older dialog's answer still reaches that dialog's callback. Main thread only; errors of the
// Java bridge pass to the caller.
#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class DialogManager {
public:
    static constexpr const char* ClassName = "com.takrel.android.DialogManager";

    // The proxy of "com.takrel.android.DialogListener": onPick posts a task that calls the
    // button's callback (an absent one is skipped).
    class DialogListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.DialogListener";
        explicit DialogListener(Zemble::Action callback);
        const Zemble::Action& Callback() const { return callback_; }

    private:
        Zemble::Action callback_;
    };

    static void ShowMessage(const JavaText& title, const JavaText& message, const JavaText& buttonLabel,
                            const Zemble::Action& buttonListener);
    static void ShowConfirm(const JavaText& title, const JavaText& message, const JavaText& confirmLabel,
                            const Zemble::Action& confirmListener, const JavaText& cancelLabel,
                            const Zemble::Action& cancelListener);

private:
    static const Zemble::Android::JavaClass& GetDialogManager();
};

} // namespace Takrel
