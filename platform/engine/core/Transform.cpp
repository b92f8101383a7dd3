/*
 * Keeps the transform hierarchy and derives world placement from it. Only local position, rotation
 * and scale are stored; world values are computed on request by walking up the parents, and world
 * setters convert back to local ones. A transform sits in exactly one ordered list while linked,
 * its parent's children or its scene's roots, and parent_ must agree with that list. Hierarchy
 * changes run callbacks that may alter or destroy objects, so the component lists are copied first
 * and liveness is tested again afterwards.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneRoots.h"

namespace Zemble {

// The fields go through the setters, so a write by way of them also marks the placement changed
// and, for the position, informs derived transforms.
ZEMBLE_REGISTER_COMPONENT(Transform,
    ::Zemble::MakeAccessorField<Self, const Vector3&>("localPosition", &Self::localPosition, &Self::SetLocalPosition),
    ::Zemble::MakeAccessorField<Self, const Quaternion&>("localRotation", &Self::localRotation, &Self::SetLocalRotation),
    ::Zemble::MakeAccessorField<Self, const Vector3&>("localScale", &Self::localScale, &Self::SetLocalScale))

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
    return children_[index];
}

// Picks the list by parent_, or by the game object's scene handle when there is no parent, so both
// must be current when this is called.
std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : SceneRoots::Of(gameObject()->sceneHandle_);
}

void Transform::Unlink() {
    // The list is fetched before parent_ is cleared; afterwards Siblings() would return the
    // scene's roots instead of the old parent's children.
    auto& list = Siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void Transform::Link(Transform* parent, int index) {
    // Set first, because Siblings() chooses the list to insert into by parent_.
    parent_ = parent;
    auto& list = Siblings();
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(this);
    else list.insert(list.begin() + index, this);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!IsAlive() || !gameObject()->IsAlive()) return;
    // Setting the current parent again does nothing: no callbacks run and the sibling index stays.
    if (parent == parent_) return;
    // As IsChildOf includes the transform itself, this refuses both parenting to itself and
    // parenting to a descendant.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot set the parent of '" + name() + "' to '" + parent->name() +
                        "': it would become its own ancestor.");
        return;
    }
    if (parent && !parent->IsAlive()) return;
    GameObject* go = gameObject();
    // The components of the whole subtree, gathered once for the callbacks before and after the
    // move. They are held as Refs and tested before each call, since a handler may destroy some of
    // them.
    std::vector<GameObject*> tree;
    go->CollectTree(tree, true);
    std::vector<Ref<Component>> comps;
    for (GameObject* g : tree)
        for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) c->DispatchBeforeParentChanged();
    // The handlers above may have destroyed this object or the new parent, so both are checked
    // again before the hierarchy is touched.
    if (!IsAlive() || !go->IsAlive() || (parent && !parent->IsAlive())) return;
    // World placement has to be read while the old parent is still linked; after Unlink the same
    // calls would return the local values.
    Transform* oldParent = parent_;
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    Unlink();
    // The scene changes only after Unlink, which finds a root's list by the old scene handle.
    // Without a parent the object becomes a root of the scene it is already in.
    int targetScene = parent ? parent->gameObject()->sceneHandle_ : go->sceneHandle_;
    if (targetScene != go->sceneHandle_) go->SetSceneRecursive(targetScene);
    Link(parent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Scale is divided out per axis: a world scale of 6 under a parent scale of 3 becomes 2.
        // An axis on which the parent's scale is 0 cannot be solved and keeps its local value.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        Vector3 s = localScale_;
        if (parentScale.x != 0) s.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) s.y = worldScale.y / parentScale.y;
        if (parentScale.z != 0) s.z = worldScale.z / parentScale.z;
        localScale_ = s;
    }
    // Needed also when the local placement is kept, since the world placement may still change
    // with the parent, and for the scale written directly above.
    Touch();
    ParentLinked(worldPositionStays);
    // Activity may change with the new parent (and a template moving into a scene wakes up).
    go->PropagateActivity(true);
    for (auto& c : comps)
        if (c) c->DispatchParentChanged();
    // A null parent is skipped inside. The second call reads parent_ anew, as a handler may have
    // moved this transform again.
    SendChildrenChanged(oldParent);
    SendChildrenChanged(parent_);
}

void Transform::SendChildrenChanged(Transform* parent) {
    if (!parent || !parent->IsAlive()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : parent->gameObject()->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) c->DispatchChildrenChanged();
}

void Transform::SendDimensionsChanged(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    // The components as they were when the change came: a handler may add or remove some. One
    // buffer for the thread (every placement write comes here): each call appends its own and
    // cuts back when it leaves, so a handler that moves another rectangle keeps ours in place.
    thread_local std::vector<Ref<Component>> comps;
    // For example, an outer call with 3 components owns entries 0 to 2; a nested call with 2
    // appends entries 3 and 4 and cuts back to 3. The destructor of CutBack does this also when a
    // handler throws.
    const std::size_t begin = comps.size();
    for (auto& c : go->components_) comps.emplace_back(c.get());
    const std::size_t end = comps.size();
    struct CutBack {
        std::vector<Ref<Component>>& comps;
        std::size_t begin;
        ~CutBack() { comps.resize(begin); }
    } cut{comps, begin};
    // By index: a nested call may move the buffer.
    for (std::size_t i = begin; i < end; ++i)
        if (Component* c = comps[i].get()) c->DispatchDimensionsChanged();
}

int Transform::GetSiblingIndex() const {
    if (!gameObject()) return 0;
    auto& list = Siblings();
    auto it = std::find(list.begin(), list.end(), this);
    // A transform missing from its list reports 0, the same as a first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    int old = static_cast<int>(it - list.begin());
    list.erase(it);
    // The limit is taken after the removal, so the index means the final position: in A, B, C,
    // moving A to 2 gives B, C, A, and a larger index is clamped to 2. SetAsLastSibling relies on
    // this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (index != old) SendChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// Resolves one name per round without backtracking: for "a/b", if the first living child "a" has
// no "b", a second "a" is not tried. Empty parts are skipped, so "a//b" equals "a/b", and an empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->IsAlive() && child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Iterates over a copy, because each SetParent removes the child from children_.
    auto kids = children_;
    for (Transform* child : kids) child->SetParent(nullptr, true);
}

// Multiplies up the parent chain at every call with nothing cached, so the cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
    Touch();
    LocalPositionWritten();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse is applied on the left to get
    // the local part.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Take the world rotation out of the world matrix; the diagonal left is the scale.
    Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
    return {m.m00, m.m11, m.m22};
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target practically at this position gives no direction to look in, so the rotation stays
    // as it is.
    if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(position() + translation);
    else SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // The order decides the axes: multiplying on the right turns about the transform's own axes,
    // on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

} // namespace Zemble
