#pragma once
// The picture setters of images and raw images: a dynamic-atlas image takes the picture with
// its path (and asks its atlas for it); any other image gets the picture directly.
#include <string>

namespace Zemble {
class Sprite;
class Texture;
namespace UI {
class Image;
class RawImage;
}
}

class DynamicImageExtensions {
public:
    static void SetSprite(Zemble::UI::Image* image, const std::string& path, Zemble::Sprite* sprite);
    static void SetTexture(Zemble::UI::RawImage* rawImage, const std::string& path, Zemble::Texture* texture);
};
