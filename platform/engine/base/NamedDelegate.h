#pragma once
// A delegate type of its own name: the same calls and identity as Delegate<Sig>, but a type of
// its own, so two callback types of one signature (a tween callback and a UI action) stay apart
// where types are told apart (the script bridges check a delegate's exact type).
//
//   using TweenCallback = Zemble::NamedDelegate<struct TweenCallbackTag, void()>;
#include <utility>

#include "platform/engine/base/Delegate.h"

namespace Zemble {

template <class Tag, class Signature>
class NamedDelegate : public Delegate<Signature> {
public:
    using Base = Delegate<Signature>;
    using Base::Base;
    NamedDelegate() = default;
    // Back from the plain form (Combine and Remove give plain delegates).
    NamedDelegate(const Base& plain) : Base(plain) {}
    NamedDelegate(Base&& plain) : Base(std::move(plain)) {}

    static NamedDelegate Combine(const NamedDelegate& a, const NamedDelegate& b) { return Base::Combine(a, b); }
    static NamedDelegate Remove(const NamedDelegate& a, const NamedDelegate& b) { return Base::Remove(a, b); }
    NamedDelegate& operator+=(const NamedDelegate& other) { return *this = Base::Combine(*this, other); }
    NamedDelegate& operator-=(const NamedDelegate& other) { return *this = Base::Remove(*this, other); }
};

} // namespace Zemble
