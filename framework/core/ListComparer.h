#pragma once
// Equality and hashing of whole lists, element by element in order; usable as both the hasher
// and the key-equality of an unordered map keyed by lists.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Takrel {

template <class T>
class ListComparer {
public:
    static const ListComparer& Default() {
        static const ListComparer* shared = new ListComparer();
        return *shared;
    }

    bool Equals(const std::vector<T>& x, const std::vector<T>& y) const {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!(x[i] == y[i])) return false;
        return true;
    }

    // Bitwise exclusive-or of the elements' hash codes; 0 for an empty list. An empty element
    // (a null pointer) has no hash code.
    std::size_t GetHashCode(const std::vector<T>& list) const {
        std::size_t hash = 0;
        for (const T& element : list) {
            if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value) {
                if (element == nullptr) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
            }
            hash ^= std::hash<T>{}(element);
        }
        return hash;
    }

    bool operator()(const std::vector<T>& x, const std::vector<T>& y) const { return Equals(x, y); }
    std::size_t operator()(const std::vector<T>& list) const { return GetHashCode(list); }

private:
    template <class U> struct IsSmartPointer : std::false_type {};
    template <class U> struct IsSmartPointer<std::shared_ptr<U>> : std::true_type {};
    template <class U, class D> struct IsSmartPointer<std::unique_ptr<U, D>> : std::true_type {};
};

} // namespace Takrel
