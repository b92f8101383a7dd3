#pragma once
// UIEvent<A...>: the event a UI control raises (a click, a changed value). Listeners are
// UIAction delegates, so script functions made into delegates can subscribe. Invoke calls the
// listeners as they were when it began: adding or removing during a call takes effect for the
// next one. Only listeners added at run time exist here (none come from saved scenes).
#include <algorithm>
#include <vector>

#include "platform/ui/UIActions.h"

namespace Zemble::Events {

// What every UI event is (the scripts see one base).
class UIEventBase {
public:
    virtual ~UIEventBase() = default;
};

template <class... A>
class UIEvent : public UIEventBase {
public:
    using Action = UIAction<A...>;

    void AddListener(const Action& call) {
        if (call) listeners_.push_back(call);
    }
    // Removes every subscription equal to `call`.
    void RemoveListener(const Action& call) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), call), listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // A listener that throws ends the call; the exception goes on to the caller.
    void Invoke(A... args) const {
        if (listeners_.empty()) return;
        std::vector<Action> snapshot = listeners_;
        for (const Action& call : snapshot) call(args...);
    }

private:
    std::vector<Action> listeners_;
};

// The kinds the scripts know by name.
using UIEvent_bool = UIEvent<bool>;
using UIEvent_int = UIEvent<int>;
using UIEvent_float = UIEvent<float>;
using UIEvent_string = UIEvent<std::string>;
using UIEvent_Vector2 = UIEvent<Vector2>;

} // namespace Zemble::Events
