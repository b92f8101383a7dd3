#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy
// (parent and ordered children). Every game object has exactly one, its first component;
// it cannot be destroyed on its own. A derived transform type (the UI's rectangle transform)
// added with AddComponent takes the plain one's place, keeping parent, children, sibling
// index and local placement.
#include <string_view>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
    ZEMBLE_COMPONENT(Transform, Component)
public:
    Transform() = default;

    // ---- hierarchy -----------------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws IndexOutOfRangeException ("Transform child out of bounds") for a bad index.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Puts this under `parent` (null: the scene root), last among its siblings. With
    // worldPositionStays the world placement is kept, otherwise the local one. Parenting
    // under itself or a descendant is refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by path "a/b/c" of child names (first match at each step); null if none.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // ---- placement -----------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
        LocalPositionWritten();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Touch(); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale read off the world matrix (approximate under skew).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up, u)); }
    void SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right, r)); }

    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Local to world: points get position, rotation and scale; directions rotation only;
    // vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Set whenever placement or parent changed since last cleared (renderers may use it).
    bool hasChanged = true;
    // Counts placement and parent changes of every transform, so a world copy of poses (the
    // physics world's) can tell cheaply that nothing moved.
    static unsigned long long PlacementEpoch() { return placementEpoch_; }

protected:
    // Derived transforms keep their own placement state in step: after the local position
    // was written from outside, after the transform was linked under a new parent, and once
    // after it took a plain transform's place.
    virtual void LocalPositionWritten() {}
    virtual void ParentLinked(bool worldPositionStays) { (void)worldPositionStays; }
    virtual void TookPlace() {}
    // Sends OnRectTransformDimensionsChange to the components of `go`.
    static void SendDimensionsChanged(GameObject* go);

    Vector3 localPosition_ = Vector3::zero;
    // Marks the placement changed (hasChanged and the epoch).
    void Touch() {
        hasChanged = true;
        ++placementEpoch_;
    }

private:
    friend class GameObject;
    friend class ObjectCloner;
    // Hierarchy change without placement or callback work: out of the parent's children (or
    // the scene's roots), and in at `index` (-1: last) under `parent` (or the scene's roots).
    void Unlink();
    void Link(Transform* parent, int index = -1);
    std::vector<Transform*>& Siblings() const;
    // Sends OnTransformChildrenChanged to the components of `parent` (none for null).
    static void SendChildrenChanged(Transform* parent);

    static inline unsigned long long placementEpoch_ = 0;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
};

} // namespace Zemble
