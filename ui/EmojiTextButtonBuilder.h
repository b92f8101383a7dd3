#pragma once
// Per button id, the rectangles the button's glyphs cover in the text's local units (y the top
// edge, height downwards), one per laid-out line, rebuilt by every mesh build; answers hit
// tests with the owner's ButtonScale.
#include <map>
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace EmojiTextSpace {

class EmojiText;

class EmojiTextButtonBuilder {
public:
    void Init(int handle, EmojiText* owner) {
        handle_ = handle;
        owner_ = owner;
    }
    // The glyph of vertexIndex / 4 covers topLeft..bottomRight (generator units).
    void AddRegion(int vertexIndex, const Zemble::Vector3& topLeft, const Zemble::Vector3& bottomRight);
    // The first button whose widened rectangle holds the local point, or -1.
    int HitTest(const Zemble::Vector2& localPoint, const Zemble::Vector2& buttonScale) const;
    void Clear();
    const std::map<int, std::vector<Zemble::Rect>>& regions() const { return regions_; }

private:
    int handle_ = -1;
    EmojiText* owner_ = nullptr;
    std::map<int, std::vector<Zemble::Rect>> regions_;
};

} // namespace EmojiTextSpace
