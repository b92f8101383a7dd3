#pragma once
// RectTransform: the transform of a UI element. Its rectangle is laid out against the parent's
// rectangle: the anchors pick a region of the parent (a point when min equals max, a stretch
// otherwise), sizeDelta is the size beyond that region, and anchoredPosition places the pivot
// relative to the anchors' reference point. The local position follows from those and is
// kept in step whenever they or the parent's rectangle change.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

// Which properties of a rectangle transform another component drives (bit flags).
enum class DrivenTransformProperties : int {
    None = 0,
    All = -1,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPositionZ = 8,
    Rotation = 16,
    ScaleX = 32,
    ScaleY = 64,
    ScaleZ = 128,
    AnchorMinX = 256,
    AnchorMinY = 512,
    AnchorMaxX = 1024,
    AnchorMaxY = 2048,
    SizeDeltaX = 4096,
    SizeDeltaY = 8192,
    PivotX = 16384,
    PivotY = 32768,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchoredPosition3D = AnchoredPositionX | AnchoredPositionY | AnchoredPositionZ,
    Scale = ScaleX | ScaleY | ScaleZ,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    Anchors = AnchorMinX | AnchorMinY | AnchorMaxX | AnchorMaxY,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<int>(a) | static_cast<int>(b));
}

class RectTransform : public Transform {
    ZEMBLE_COMPONENT(RectTransform, Transform)
public:
    // The transform as a rectangle, or null. Placement writes and layout marks ask this of every
    // parent and child: the two classes met in practice are told by their type descriptors, and
    // only a class derived from them needs the cast.
    template <class T>
    static auto* Of(T* t);

    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Asks the components that drive this rectangle's properties to apply them again.
    using ReapplyDrivenProperties = NamedDelegate<struct ReapplyDrivenPropertiesTag, void(RectTransform* driven)>;
    static inline ReapplyDrivenProperties reapplyDrivenProperties;
    // Raises reapplyDrivenProperties for `driven`.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& v);
    // anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
    void SetAnchoredPosition3D(const Vector3& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    // Moves the rectangle around the kept anchored position (nothing compensates).
    void SetPivot(const Vector2& v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one - pivot_); }
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right; in local space, or through the world matrix.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    std::vector<Vector3> GetLocalCorners() const;
    std::vector<Vector3> GetWorldCorners() const;

    // Makes the size along `axis` equal `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it and `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Set through DrivenRectTransformTracker.
    Object* drivenByObject() const { return drivenBy_.get(); }
    DrivenTransformProperties drivenProperties() const { return driven_; }

protected:
    void LocalPositionWritten() override;
    void ParentLinked(bool worldPositionStays) override;
    void TookPlace() override;

private:
    friend class DrivenRectTransformTracker;
    // The parent's rectangle, or an empty one at the origin without a rectangle parent.
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Local position from the properties; tells this and the children when the rectangle moved.
    void Apply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Rect lastRect_{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local x and y the anchored position was last read off, and under which parent: a
    // follower writes the same local position frame after frame, and reading it off again
    // would give the same anchored position as long as nothing it hangs on changed (Apply,
    // a new parent and a replaced parent forget it).
    Vector2 readOff_;
    const Transform* readOffParent_ = nullptr;
    bool readOffValid_ = false;
    Ref<Object> drivenBy_;
    DrivenTransformProperties driven_ = DrivenTransformProperties::None;
};

// Records which rectangle transforms a component drives, so they can be released together.
class DrivenRectTransformTracker {
public:
    void Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties properties);
    void Clear();

private:
    std::vector<Ref<RectTransform>> driven_;
};

template <class T>
auto* RectTransform::Of(T* t) {
    using R = std::conditional_t<std::is_const_v<T>, const RectTransform, RectTransform>;
    if (!t) return static_cast<R*>(nullptr);
    // The descriptors are compared by address: a name comparison on every miss costs more than
    // the shortcut saves, and a descriptor met twice under two addresses still gets the cast.
    const std::type_info* type = &typeid(*t);
    if (type == &typeid(RectTransform)) return static_cast<R*>(t);
    if (type == &typeid(Transform)) return static_cast<R*>(nullptr);
    return dynamic_cast<R*>(t);
}

} // namespace Zemble
