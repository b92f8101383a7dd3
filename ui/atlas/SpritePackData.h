#pragma once
// One live request of a dynamic atlas: the source, the rectangles derived from it, its place
// in the atlas, its state and the receivers waiting for it (in the order they came).
#include <algorithm>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "ui/atlas/ISpritePackCallbackReceiver.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

enum class SpritePackState { None = 1, WaitingRectPack = 2, WaitingSpritePack = 3, WaitingNotify = 4 };

class SpritePackData {
public:
    int spritePackID = 0;
    Zemble::Ref<Zemble::Texture> sourceTexture;
    int alignSize = 0;
    Zemble::Rect sourceRect;
    Zemble::Rect alignedRect;
    Zemble::Rect copyRect;
    Zemble::Rect packedRect;
    SpritePackState state = SpritePackState::None;
    std::vector<ISpritePackCallbackReceiver*> receivers;

    void AddReceiver(ISpritePackCallbackReceiver* receiver) {
        if (std::find(receivers.begin(), receivers.end(), receiver) == receivers.end()) receivers.push_back(receiver);
    }
    void RemoveReceiver(ISpritePackCallbackReceiver* receiver) { std::erase(receivers, receiver); }
    // Widens the source rectangle to the align grid and clips the copy to the texture.
    void CalculateAlignedRects();
    // Where the pixels are copied to: the place's origin with the copy's size.
    Zemble::Rect CopyDestination() const { return Zemble::Rect(packedRect.x, packedRect.y, copyRect.width, copyRect.height); }
    // The sprite's own rectangle inside its place.
    Zemble::Rect NotifyRect() const;
    void Reset() { *this = SpritePackData{}; }
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
