#pragma once
// Camera and photo-library picks of the maker's Android library: static calls on
// "com.takrel.android.ImagePicker", each with a PickListener of its own. The answer gives two
// paths: the picked image and a scaled copy. Main thread only; errors of the Java bridge pass
// to the caller.
#include <cstdint>

#include "framework/native/JavaText.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Delegate.h"

namespace Takrel {

class ImagePicker {
public:
    static constexpr const char* ClassName = "com.takrel.android.ImagePicker";

    using Complete = Zemble::Delegate<void(JavaText pickedPath, JavaText scaledPath)>;

    // The proxy of "com.takrel.android.ImagePickListener". Java answers onPick with two texts
    // or with two objects; objects are turned into texts (toString) inside the main-thread
    // task, and an absent object gives an absent text.
    class PickListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.android.ImagePickListener";
        explicit PickListener(Complete callback);

    private:
        Complete callback_;
    };

    static void PickFromCamera(std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete);
    static void PickFromPhoto(std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete);

private:
    static const Zemble::Android::JavaClass& GetImagePicker();
    static void Pick(const char* method, std::int32_t pickSize, std::int32_t scaleSize, const Complete& complete);
};

} // namespace Takrel
