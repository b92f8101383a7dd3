#include "platform/ui/RectTransform.h"

#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/core/GameObject.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(RectTransform,
    ::Zemble::MakeAccessorField<Self, const Vector2&>("anchorMin", &Self::anchorMin, &Self::SetAnchorMin),
    ::Zemble::MakeAccessorField<Self, const Vector2&>("anchorMax", &Self::anchorMax, &Self::SetAnchorMax),
    ::Zemble::MakeAccessorField<Self, const Vector2&>("pivot", &Self::pivot, &Self::SetPivot),
    ::Zemble::MakeAccessorField<Self, const Vector2&>("sizeDelta", &Self::sizeDelta, &Self::SetSizeDelta),
    ::Zemble::MakeAccessorField<Self, const Vector2&>("anchoredPosition", &Self::anchoredPosition, &Self::SetAnchoredPosition))


void RectTransform::SendReapplyDrivenProperties(RectTransform* driven) {
    if (reapplyDrivenProperties) reapplyDrivenProperties(driven);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = Vector2(v.x, v.y);
    localPosition_.z = v.z;
    Apply();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    Apply();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (Vector2::one - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Apply();
}

Rect RectTransform::ParentRect() const {
    // The parent's last applied rectangle: every write that moves a rectangle applies it (and
    // then its children), so it is the parent's rectangle without walking every one above.
    if (const RectTransform* p = RectTransform::Of(parent())) return p->lastRect_;
    return Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 lo = pr.position() + anchorMin_ * pr.size();
    Vector2 hi = pr.position() + anchorMax_ * pr.size();
    return lo + (hi - lo) * pivot_;
}

namespace {
// The rectangle in local space laid out against the parent's rectangle `pr`.
Rect RectIn(const Rect& pr, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta, const Vector2& pivot) {
    Vector2 size = pr.size() * (anchorMax - anchorMin) + sizeDelta;
    return Rect(-pivot * size, size);
}
} // namespace

Rect RectTransform::rect() const { return RectIn(ParentRect(), anchorMin_, anchorMax_, sizeDelta_, pivot_); }

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

std::vector<Vector3> RectTransform::GetLocalCorners() const {
    std::vector<Vector3> out(4);
    GetLocalCorners(out.data());
    return out;
}

std::vector<Vector3> RectTransform::GetWorldCorners() const {
    std::vector<Vector3> out(4);
    GetWorldCorners(out.data());
    return out;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRect().size();
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = far ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Apply();
}

void RectTransform::Apply() {
    // The parent's rectangle once, for both the position and the new rectangle.
    const Rect pr = ParentRect();
    Vector2 p = AnchorReference(pr) + anchoredPosition_;
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    readOffValid_ = false;
    Touch();
    Rect now = RectIn(pr, anchorMin_, anchorMax_, sizeDelta_, pivot_);
    if (now == lastRect_) return;
    lastRect_ = now;
    SendDimensionsChanged(gameObject());
    // The children's anchors hang on this rectangle.
    for (Transform* child : children())
        if (RectTransform* rt = RectTransform::Of(child)) rt->Apply();
}

void RectTransform::LocalPositionWritten() {
    // Bit for bit: a float compare would take -0 for 0 and never match a NaN.
    const Vector2 local(localPosition_.x, localPosition_.y);
    if (readOffValid_ && readOffParent_ == parent() && std::memcmp(&local, &readOff_, sizeof local) == 0) return;
    Vector2 ref = AnchorReference(ParentRect());
    anchoredPosition_ = local - ref;
    readOff_ = local;
    readOffParent_ = parent();
    readOffValid_ = true;
}

void RectTransform::ParentLinked(bool worldPositionStays) {
    // With the world placement kept the anchored position was re-derived already; otherwise
    // it is kept and the local position follows the new parent.
    (void)worldPositionStays;
    Apply();
}

void RectTransform::TookPlace() {
    // The local placement stays: the anchored position is read off it, and the children that
    // are rectangles keep theirs the same way. The parent may have just taken a plain
    // transform's place, so what was read off before counts for nothing.
    readOffValid_ = false;
    LocalPositionWritten();
    lastRect_ = rect();
    for (Transform* child : children())
        if (RectTransform* rt = RectTransform::Of(child)) rt->TookPlace();
}

void DrivenRectTransformTracker::Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties properties) {
    if (!rectTransform) return;
    rectTransform->drivenBy_ = Ref<Object>(driver);
    rectTransform->driven_ = static_cast<DrivenTransformProperties>(static_cast<int>(rectTransform->driven_) |
                                                                    static_cast<int>(properties));
    driven_.emplace_back(rectTransform);
}

void DrivenRectTransformTracker::Clear() {
    for (auto& ref : driven_) {
        if (!ref) continue;
        ref->drivenBy_ = Ref<Object>();
        ref->driven_ = DrivenTransformProperties::None;
    }
    driven_.clear();
}

} // namespace Zemble
