#pragma once
// Draws the underlines of "line" groups during one mesh build: the glyph rectangles of the
// current group are collected and one quad per laid-out line is added in the colour of the
// group's first glyph. State lives only inside one build.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {
class VertexHelper;
}

namespace EmojiTextSpace {

class EmojiText;

class EmojiTextUnderLineBuilder {
public:
    static void Reset();
    // After the quad of the text glyph whose last vertex is lastVertex.
    static void Feed(int handle, EmojiText* owner, int lastVertex, const std::vector<Zemble::UIVertex>& verts, Zemble::VertexHelper& output);

private:
    static void Draw(Zemble::VertexHelper& output);
    static inline std::vector<Zemble::Rect> rects;
    static inline Zemble::Color32 lineColor{255, 255, 255, 255};
    static inline bool captureColor = true;
    static inline int handle = 0;
    // The text being built; a handle, as the builder outlives every text it serves.
    static inline Zemble::Ref<EmojiText> owner;
};

} // namespace EmojiTextSpace
