#pragma once
// The scroller's pool of small working lists (integers, objects, floats): Get hands out a list,
// Release empties it and keeps it for the next Get. Main thread only.
#include <memory>
#include <vector>

namespace Reel::Scrolling {

template <class T>
class SmallListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() {
        auto& free = Free();
        if (free.empty()) return std::make_shared<std::vector<T>>();
        auto list = std::move(free.back());
        free.pop_back();
        return list;
    }
    static void Release(std::shared_ptr<std::vector<T>> list) {
        if (!list) return;
        list->clear();
        Free().push_back(std::move(list));
    }
    static size_t FreeCount() { return Free().size(); }

private:
    static std::vector<std::shared_ptr<std::vector<T>>>& Free() {
        static std::vector<std::shared_ptr<std::vector<T>>> free;
        return free;
    }
};

} // namespace Reel::Scrolling
