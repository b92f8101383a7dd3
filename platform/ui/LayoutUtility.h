#pragma once
// LayoutUtility: what the layout elements of an object ask for, per axis. Among the enabled
// elements the highest layoutPriority wins; among equals the largest value; negative values
// (no opinion) are passed over. The preferred size is never below the minimum.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);
    // Minimum, preferred and flexible size along an axis in one look at the elements.
    static void GetLayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    // The winning value of `property` (defaultValue when no element has an opinion); `source`
    // is the element it came from.
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(ILayoutElement*)>& property,
                                   float defaultValue, ILayoutElement** source = nullptr);

    // `c` as a T (a layout interface or a component class), or null. Whether a class is a T,
    // and where its T lies in it, is worked out once per class: a failed cast walks the whole
    // class hierarchy, and every rebuild and every mark asks it of each component of each
    // rectangle on the way.
    template <class T>
    static T* As(Component* c);
    // Calls f(T*) (or f(T*, Component*)) for each enabled T of the rectangle's object, in
    // component order (a T that is no Behaviour counts as enabled). Builds no list; f must not
    // add or remove components.
    template <class T, class F>
    static void ForEachEnabled(const RectTransform* rect, F&& f);
    // Whether the object has an enabled T.
    template <class T>
    static bool HasEnabled(const RectTransform* rect);
    // Whether the object has a live T, enabled or not.
    template <class T>
    static bool HasAny(const RectTransform* rect);

private:
    template <class T>
    struct Kind {
        bool implements = false;
        // Whether the class is a Behaviour (which can be disabled), asked in the same look-up.
        bool behaviour = false;
        // Where the T lies from the start of the component (the same for every object of one
        // class: its layout is fixed).
        std::ptrdiff_t offset = 0;
    };
    // What c's class is, for T (c not null).
    template <class T>
    static const Kind<T>& KindOf(Component* c);
    template <class T>
    struct Recent {
        const std::type_info* type = nullptr;
        Kind<T> kind;
    };
    // The few classes met most recently answer without the map.
    template <class T>
    static std::array<Recent<T>, 64>& RecentKinds() {
        thread_local std::array<Recent<T>, 64> recent;
        return recent;
    }
    // A class not met recently: from the map, worked out on first sight.
    template <class T>
    [[gnu::noinline]] static const Kind<T>& LearnKind(Component* c, Recent<T>& slot);
    template <class T>
    static T* Cast(Component* c, const Kind<T>& kind) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + kind.offset);
    }
};

template <class T>
inline const LayoutUtility::Kind<T>& LayoutUtility::KindOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    // Class descriptors lie a few dozen bytes apart: the address is mixed so that neighbours
    // do not share a slot.
    const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Recent<T>& slot = RecentKinds<T>()[static_cast<std::size_t>(mixed >> 58)];
    if (slot.type == type) return slot.kind;
    return LearnKind<T>(c, slot);
}

template <class T>
const LayoutUtility::Kind<T>& LayoutUtility::LearnKind(Component* c, Recent<T>& slot) {
    const std::type_info* type = &typeid(*c);
    thread_local std::unordered_map<const std::type_info*, Kind<T>> kinds;
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        Kind<T> kind;
        if (T* t = dynamic_cast<T*>(c)) {
            kind.implements = true;
            kind.behaviour = dynamic_cast<Behaviour*>(c) != nullptr;
            kind.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
        }
        it = kinds.emplace(type, kind).first;
    }
    slot = Recent<T>{type, it->second};
    return slot.kind;
}

template <class T>
T* LayoutUtility::As(Component* c) {
    if (!c) return nullptr;
    const Kind<T>& kind = KindOf<T>(c);
    return kind.implements ? Cast<T>(c, kind) : nullptr;
}

template <class T, class F>
void LayoutUtility::ForEachEnabled(const RectTransform* rect, F&& f) {
    if (!rect || !rect->gameObject()) return;
    rect->gameObject()->AnyComponent([&](Component* c) {
        const Kind<T>& kind = KindOf<T>(c);
        if (!kind.implements) return false;
        if (kind.behaviour && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) return false;
        if constexpr (std::is_invocable_v<F&, T*, Component*>) f(Cast<T>(c, kind), c);
        else f(Cast<T>(c, kind));
        return false;
    });
}

template <class T>
bool LayoutUtility::HasEnabled(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return false;
    return rect->gameObject()->AnyComponent([](Component* c) {
        const Kind<T>& kind = KindOf<T>(c);
        return kind.implements && (!kind.behaviour || static_cast<Behaviour*>(c)->isActiveAndEnabled());
    });
}

template <class T>
bool LayoutUtility::HasAny(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return false;
    return rect->gameObject()->AnyComponent([](Component* c) { return As<T>(c) != nullptr; });
}

} // namespace Zemble::UI
