/*
 * Keeps a temporary texture as long as its size, format, filter and sample count match the
 * request, and otherwise hands it back and takes another.
 */
#include "render/environment/sky/QzRTUtil.h"

namespace Vesk::Rendering::Environment {

bool QzRTUtil::EnsureTemporary(Zemble::Ref<Zemble::RenderTexture>& texture, int width, int height,
                               Zemble::RenderTextureFormat format, Zemble::FilterMode filter, const std::string& name,
                               int depthBits, int antiAliasing) {
    if (texture && (texture->width() != width || texture->height() != height || texture->format() != format ||
                    texture->filterMode() != filter || texture->antiAliasing() != antiAliasing)) {
        Zemble::RenderTexture::ReleaseTemporary(texture.get());
        // Clearing the reference sends control past the reuse branch to the allocation below.
        texture = {};
    }
    if (texture) {
        texture->DiscardContents();
        return false;
    }
    Zemble::RenderTextureDescriptor d(width, height, format, depthBits);
    d.msaaSamples = antiAliasing;
    texture = Zemble::RenderTexture::GetTemporary(d);
    // The descriptor carries no name, filter or wrap mode, so they are set on the texture
    // afterwards.
    texture->SetName(name);
    texture->SetFilterMode(filter);
    texture->SetWrapMode(Zemble::TextureWrapMode::Repeat);
    return true;
}

} // namespace Vesk::Rendering::Environment
