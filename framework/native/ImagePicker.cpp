#include "framework/native/ImagePicker.h"

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"
#include "platform/android/JavaObject.h"

namespace Takrel {

namespace {

using Zemble::Android::JavaArgs;
using Zemble::Android::JavaObject;
using Zemble::Android::JavaType;
using Zemble::Android::JavaValue;

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(ImagePicker::ClassName);
    return *s;
}

// A path as Java gave it: a text stays, an object gives its toString (main thread only).
JavaText PathText(const JavaValue& value) {
    switch (value.Type()) {
    case JavaType::Null: return std::nullopt;
    case JavaType::String: return value.As<JavaText>();
    default: return value.As<JavaObject>().ToString();
    }
}

} // namespace

ImagePicker::PickListener::PickListener(Complete callback) : JavaProxy(InterfaceName), callback_(std::move(callback)) {
    AddMethod("onPick", std::function<void(JavaText, JavaText)>([callback = callback_](JavaText picked, JavaText scaled) {
        SdkScheduler::PostTask([callback, picked = std::move(picked), scaled = std::move(scaled)] {
            if (callback) callback(picked, scaled);
        });
    }));
    AddMethod("onPick", {JavaType::Object, JavaType::Object}, [callback = callback_](const JavaArgs& args) {
        SdkScheduler::PostTask([callback, picked = args[0], scaled = args[1]] {
            JavaText pickedText = PathText(picked);
            JavaText scaledText = PathText(scaled);
            if (callback) callback(pickedText, scaledText);
        });
        return JavaValue();
    });
}

const Zemble::Android::JavaClass& ImagePicker::GetImagePicker() { return slot().Get(); }

void ImagePicker::Pick(const char* method, std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete) {
    const auto& picker = GetImagePicker();
    SdkScheduler::CheckInstance();
    picker.CallStatic(method, pickSize, scaleSize, std::make_shared<PickListener>(complete));
}

void ImagePicker::PickFromCamera(std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete) {
    Pick("pickFromCamera", pickSize, scaleSize, complete);
}

void ImagePicker::PickFromPhoto(std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete) {
    Pick("pickFromPhoto", pickSize, scaleSize, complete);
}

} // namespace Takrel
