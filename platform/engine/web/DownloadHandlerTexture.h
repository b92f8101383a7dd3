#pragma once
// Keeps the body and decodes it into a texture (PNG or JPEG) when the download ends. An
// image that cannot be decoded fails the request (a data-processing error).
#include "platform/engine/web/DownloadHandler.h"
#include "platform/engine/assets/Texture2D.h"

namespace Zemble {

class DownloadHandlerTexture : public DownloadHandlerBuffer {
public:
    // Null until the request succeeded.
    Texture2D* texture() const { return texture_.get(); }

protected:
    void CompleteContent() override;

private:
    Ref<Texture2D> texture_;
};

} // namespace Zemble
