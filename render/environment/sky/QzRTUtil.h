#pragma once
// Temporary render textures kept while their shape fits, and arrays kept while their length fits.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"

namespace Vesk::Rendering::Environment {

class QzRTUtil {
public:
    // True when a new temporary was taken; a kept texture has its contents discarded.
    static bool EnsureTemporary(Zemble::Ref<Zemble::RenderTexture>& texture, int width, int height,
                                Zemble::RenderTextureFormat format, Zemble::FilterMode filter, const std::string& name,
                                int depthBits, int antiAliasing);
    template <class T>
    static void EnsureArray(std::vector<T>& array, std::size_t length, const T& value) {
        if (array.size() == length) return;
        array.assign(length, value);
    }
};

} // namespace Vesk::Rendering::Environment
