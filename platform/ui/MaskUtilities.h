#pragma once
// Helpers the masks share: stencil depth counting, the nearest canvas that sorts on its own,
// the rectangle masks above an element, and telling elements below that masking changed.
#include <vector>

namespace Zemble {
class Component;
class Transform;
}

namespace Zemble::UI {

class IClippable;
class RectMask2D;

// An element that masks act on.
class IMaskable {
public:
    virtual ~IMaskable() = default;
    virtual void RecalculateMasking() = 0;
};

class MaskUtilities {
public:
    // Every masked element below `mask`'s object (its own included) recalculates its stencil.
    static void NotifyStencilStateChanged(Component* mask);
    // Every clippable below recalculates its clip parent.
    static void Notify2DMaskStateChanged(Component* mask);
    // The transform of the nearest canvas above (or on) start that is a root or sorts on its own.
    static Transform* FindRootSortOverrideCanvas(Transform* start);
    // Enabled masks (with an active graphic) strictly above transform, up to stopAfter.
    static int GetStencilDepth(Transform* transform, Transform* stopAfter);
    // The nearest enabled rectangle mask above the clippable's object (its own object excluded
    // when the element is the mask's own graphic), up to the sorting canvas.
    static RectMask2D* GetRectMaskForClippable(IClippable* clippable);
    // Enabled rectangle masks on clipper's object and above, nearest first, up to the sorting canvas.
    static void GetRectMasksForClip(RectMask2D* clipper, std::vector<RectMask2D*>& masks);
};

} // namespace Zemble::UI
