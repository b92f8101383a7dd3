#pragma once
// Helpers over arrays (std::vector used as a fixed-length array: results are new arrays).
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/math/Random.h"

namespace Takrel {

class ArrayExtensions {
public:
    // Each element converted by a checked type test; an element that is not a TOut becomes null.
    template <class TOut, class TIn>
    static std::vector<std::shared_ptr<TOut>> Cast(const std::vector<std::shared_ptr<TIn>>& array) {
        std::vector<std::shared_ptr<TOut>> result;
        result.reserve(array.size());
        for (const auto& element : array) result.push_back(std::dynamic_pointer_cast<TOut>(element));
        return result;
    }
    template <class TOut, class TIn>
    static std::vector<TOut*> Cast(const std::vector<TIn*>& array) {
        std::vector<TOut*> result;
        result.reserve(array.size());
        for (TIn* element : array) result.push_back(dynamic_cast<TOut*>(element));
        return result;
    }

    // The distinct elements (operator==) in order of first occurrence.
    template <class T>
    static std::vector<T> RemoveDuplicate(const std::vector<T>& array) {
        std::vector<T> result;
        for (const auto& element : array)
            if (std::find(result.begin(), result.end(), element) == result.end()) result.push_back(element);
        return result;
    }

    // In place: element i is swapped with the one at range(0, length), for each i in turn.
    // range(min, max) draws an int in min..max-1, as the engine's random generator does.
    template <class T, class Range>
    static void Shuffle(std::vector<T>& array, Range&& range) {
        int length = static_cast<int>(array.size());
        for (int i = 0; i < length; ++i) {
            int j = range(0, length);
            std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        }
    }
    // With the engine's random generator.
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        Shuffle(array, [](int min, int max) { return Zemble::Random::Range(min, max); });
    }
};

} // namespace Takrel
