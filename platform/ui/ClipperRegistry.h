#pragma once
// Clippers (rectangle masks) and the clippable graphics they cut: each update, before the
// graphics are rebuilt, every registered clipper works out its clip rectangle.
#include <vector>

namespace Zemble {
class Transform;
class RectTransform;
struct Rect;
}

namespace Zemble::UI {

class IClipper {
public:
    virtual ~IClipper();
    virtual void PerformClipping() = 0;
};

class IClippable {
public:
    virtual ~IClippable() = default;
    virtual void RecalculateClipping() = 0;
    virtual RectTransform* GetRectTransform() const = 0;
    // Culls the element when it lies outside clipRect (or validRect is false).
    virtual void Cull(const Rect& clipRect, bool validRect) = 0;
    virtual void SetClipRect(const Rect& clipRect, bool validRect) = 0;
};

class ClipperRegistry {
public:
    static void Register(IClipper* clipper);
    static void Unregister(IClipper* clipper);
    static void Cull();
};

} // namespace Zemble::UI
