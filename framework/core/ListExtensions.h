#pragma once
// Helpers over lists (std::vector changed in place).
#include <vector>

#include "framework/core/ArrayExtensions.h"

namespace Takrel {

class ListExtensions {
public:
    template <class T, class Range>
    static void Shuffle(std::vector<T>& list, Range&& range) {
        ArrayExtensions::Shuffle(list, std::forward<Range>(range));
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ArrayExtensions::Shuffle(list);
    }

    // Keeps the first occurrence of each element (operator==), in order.
    template <class T>
    static void RemoveDuplicate(std::vector<T>& list) {
        std::vector<T> distinct = ArrayExtensions::RemoveDuplicate(list);
        list.clear();
        for (auto& element : distinct) list.push_back(std::move(element));
    }
};

} // namespace Takrel
