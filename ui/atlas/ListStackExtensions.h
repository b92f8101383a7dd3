#pragma once
// A list used as a stack (pools and queues take from the end).
#include <utility>
#include <vector>

namespace Vesk::Rendering::SRP::DynamicAtlas {

class ListStackExtensions {
public:
    // Removes and returns the last element; the list must not be empty.
    template <class T>
    static T Pop(std::vector<T>& list) {
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
