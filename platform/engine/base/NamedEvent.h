#pragma once
// An event whose handlers are of one named delegate type: the calls and identity of
// Event<Args...>, but the delegate type it takes is D itself, so where types are told apart (the
// script bridges check a delegate's exact type) a D made for this event is the one accepted.
//
//   using ReceiveDelegate = Zemble::NamedDelegate<struct ReceiveTag, void(int length)>;
//   Zemble::NamedEvent<ReceiveDelegate> ReceiveEvent;
#include <cstddef>
#include <utility>

#include "platform/engine/base/Event.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Zemble {

template <class D>
class NamedEvent;

template <class Tag, class... Args>
class NamedEvent<NamedDelegate<Tag, void(Args...)>> {
public:
    using DelegateType = NamedDelegate<Tag, void(Args...)>;

    void Add(const DelegateType& handler) { list_.Add(handler); }
    bool Remove(const DelegateType& handler) { return list_.Remove(handler); }
    void Clear() { list_.Clear(); }
    std::size_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    DelegateType AsDelegate() const { return list_.AsDelegate(); }
    void Invoke(Args... args) const { list_.Invoke(std::forward<Args>(args)...); }
    void operator()(Args... args) const { list_.Invoke(std::forward<Args>(args)...); }
    NamedEvent& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }
    NamedEvent& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

private:
    // A named delegate is its plain delegate under another name: the list keeps the plain form.
    Event<Args...> list_;
};

} // namespace Zemble
