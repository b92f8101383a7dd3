/*
 * Tests an image's run-time type to choose between the setter that takes a path and the plain one,
 * so callers need only a base pointer; a null image is ignored.
 */
#include "ui/atlas/DynamicImageExtensions.h"

#include "ui/atlas/UIDynamicImage.h"
#include "ui/atlas/UIDynamicRawImage.h"

using Vesk::Rendering::SRP::DynamicAtlas::UIDynamicImage;
using Vesk::Rendering::SRP::DynamicAtlas::UIDynamicRawImage;

void DynamicImageExtensions::SetSprite(Zemble::UI::Image* image, const std::string& path, Zemble::Sprite* sprite) {
    if (!image) return;
    // For any other image the path goes unused.
    if (auto* dynamic = dynamic_cast<UIDynamicImage*>(image))
        dynamic->SetSprite(path, sprite);
    else
        image->SetSprite(sprite);
}

void DynamicImageExtensions::SetTexture(Zemble::UI::RawImage* rawImage, const std::string& path, Zemble::Texture* texture) {
    if (!rawImage) return;
    if (auto* dynamic = dynamic_cast<UIDynamicRawImage*>(rawImage))
        dynamic->SetTexture(path, texture);
    else
        rawImage->SetTexture(texture);
}
