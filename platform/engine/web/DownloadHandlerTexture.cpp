/*
 * Decodes the buffered body when the download ends, hands the texture to Object and sets texture_
 * only after a successful decode.
 */
#include "platform/engine/web/DownloadHandlerTexture.h"

namespace Zemble {

void DownloadHandlerTexture::CompleteContent() {
    auto texture = std::make_unique<Texture2D>(0, 0);
    if (!texture->LoadImage(data())) {
        SetError("Failed to decode the downloaded image");
        return;
    }
    Texture2D* raw = texture.get();
    Object::Adopt(std::move(texture));
    texture_ = raw;
}

} // namespace Zemble
