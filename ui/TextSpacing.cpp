#include "ui/TextSpacing.h"

#include <vector>

#include "platform/ui/UIVertex.h"
#include "platform/ui/VertexHelper.h"

ZEMBLE_REGISTER_COMPONENT(TextSpacing, ZEMBLE_FIELD(_textSpacing))

void TextSpacing::Modify(Zemble::VertexHelper& vh) {
    if (vh.currentVertCount() == 0 || vh.currentIndexCount() <= 6) return;
    std::vector<Zemble::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Stream vertex k of quad q is corner 0, 1, 2, 2, 3, 0; corners 0-2 come from k mod 6 of 0-2,
    // corner 3 from k mod 6 = 4. Quads past the mesh's own vertices are left alone.
    for (std::size_t k = 6; k < stream.size(); ++k) {
        const int q = static_cast<int>(k / 6);
        const int r = static_cast<int>(k % 6);
        int target = -1;
        if (r <= 2) target = 4 * q + r;
        else if (r == 4) target = 4 * q + 3;
        if (target < 0 || target >= vh.currentVertCount()) continue;
        Zemble::UIVertex v = stream[k];
        v.position.x += static_cast<float>(q) * _textSpacing;
        vh.SetUIVertex(v, target);
    }
}
