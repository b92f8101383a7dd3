#pragma once
// The frame of the UI's vertex effects. A rebuild hands each active effect the graphic's
// triangle stream (quads as a, b, c, c, d, a) in the shared pooled list; the effect changes it
// in place (or returns another list, or none to keep the graphic's own) and the result
// replaces the graphic's vertices. Also: the two extents an effect can span, the quad corner
// sets of texts and images, and the change rule of the effects' parameters.
#include <vector>

#include "framework/ui/effects/UIEffectMath.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {
class RectTransform;
namespace UI {
class Text;
}
} // namespace Zemble

namespace Takrel {

class UIMeshEffect : public Zemble::UI::BaseMeshEffect {
    ZEMBLE_COMPONENT(UIMeshEffect, Zemble::UI::BaseMeshEffect)
public:
    // The area an effect spans: xMin, yMin, xMax, yMax in the graphic's local space.
    struct Extent {
        float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
        float width() const { return xMax - xMin; }
        float height() const { return yMax - yMin; }
    };
    // The rectangle of a UI transform (zeros without one).
    static Extent FullRectExtent(const Zemble::RectTransform* rect);
    // The bounds of the vertices' positions (zeros for an empty list).
    static Extent TextAreaExtent(const std::vector<Zemble::UIVertex>& verts);

    // Quad corners by index mod 6: a text writes top-left, top-right, bottom-right, bottom-left,
    // an image bottom-left, top-left, top-right, bottom-right.
    static bool IsTop(int k, bool text) { return text ? (k == 0 || k == 1 || k == 5) : (k == 1 || k == 2 || k == 3); }
    static bool IsLeft(int k, bool text) { return text ? (k == 0 || k == 4 || k == 5) : (k == 0 || k == 1 || k == 5); }

    // The effect's own work on the list; null keeps the vertices as the graphic built them.
    virtual std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) { return &list; }

    // The text on the object, or null.
    Zemble::UI::Text* text() const;
    // The object's transform when it is a UI transform, or null.
    Zemble::RectTransform* rectTransform() const;

protected:
    using Zemble::UI::BaseMeshEffect::Modify;
    // Steps 2 to 5 of a rebuild; subclasses with checks of their own call it after them.
    void Modify(Zemble::VertexHelper& vh) override;
    void RunOnPooledList(Zemble::VertexHelper& vh);

    // Stores a changed parameter and asks for a vertex rebuild; an equal value does nothing.
    template <class T>
    bool SetVertexParameter(T& field, const T& value) {
        if (UIEffectMath::Same(field, value)) return false;
        field = value;
        MarkGraphicDirty();
        return true;
    }
};

} // namespace Takrel
