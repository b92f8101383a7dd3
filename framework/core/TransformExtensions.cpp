/*
 * Places transforms from three numbers and finds descendants by path or by name. The setters
 * ignore a null transform, and the look-ups return null for one. FindHard goes down one level per
 * path segment, while the FindByName overloads share the recursive FindAny, which relies on them
 * for the null check.
 */
#include "framework/core/TransformExtensions.h"

#include <initializer_list>

#include "platform/engine/core/GameObject.h"

namespace Takrel {

void TransformExtensions::SetPosition(Zemble::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetPosition(Zemble::Vector3(x, y, z));
}

void TransformExtensions::SetLocalPosition(Zemble::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetLocalPosition(Zemble::Vector3(x, y, z));
}

void TransformExtensions::SetLocalScale(Zemble::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetLocalScale(Zemble::Vector3(x, y, z));
}

Zemble::Transform* TransformExtensions::FindHard(Zemble::Transform* transform, std::string_view path) {
    if (!transform || path.empty()) return transform;
    Zemble::Transform* current = transform;
    for (;;) {
        std::size_t slash = path.find('/');
        // On the last segment slash is npos and substr takes all that is left. For "a/b" the first
        // segment is "a", and removing two characters leaves "b".
        std::string_view segment = path.substr(0, slash);
        Zemble::Transform* next = nullptr;
        for (Zemble::Transform* child : current->children()) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        // There is no going back to try a sibling: with two children named "a", of which only the
        // second holds "b", "a/b" gives null.
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) return current;
        path.remove_prefix(slash + 1);
    }
}

namespace {
Zemble::Transform* FindAny(Zemble::Transform* transform, std::initializer_list<std::string_view> names) {
    // The order of the names gives no priority. The first transform in the walk that bears any of
    // them wins, even if a later one bears name1.
    for (std::string_view name : names)
        if (transform->name() == name) return transform;
    for (Zemble::Transform* child : transform->children())
        if (Zemble::Transform* found = FindAny(child, names)) return found;
    return nullptr;
}
} // namespace

Zemble::Transform* TransformExtensions::FindByName(Zemble::Transform* transform, std::string_view name) {
    return transform ? FindAny(transform, {name}) : nullptr;
}

Zemble::Transform* TransformExtensions::FindByName(Zemble::Transform* transform, std::string_view name1,
                                                   std::string_view name2) {
    return transform ? FindAny(transform, {name1, name2}) : nullptr;
}

Zemble::Transform* TransformExtensions::FindByName(Zemble::Transform* transform, std::string_view name1,
                                                   std::string_view name2, std::string_view name3) {
    return transform ? FindAny(transform, {name1, name2, name3}) : nullptr;
}

} // namespace Takrel
