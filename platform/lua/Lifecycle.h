#pragma once
// Lifecycle members: a binding may register a component's engine-called steps as Lua methods
// under the engine's own names; calling one from Lua runs that step once more, at that moment,
// without the engine's bookkeeping.
#include <type_traits>

#include "platform/engine/core/ScriptBehaviour.h"

namespace ZLua {

enum class LifecycleStep { Awake, Start, OnEnable, OnDisable, OnDestroy, Update, LateUpdate };

constexpr const char* LifecycleName(LifecycleStep step) {
    switch (step) {
    case LifecycleStep::Awake: return "Awake";
    case LifecycleStep::Start: return "Start";
    case LifecycleStep::OnEnable: return "OnEnable";
    case LifecycleStep::OnDisable: return "OnDisable";
    case LifecycleStep::OnDestroy: return "OnDestroy";
    case LifecycleStep::Update: return "Update";
    case LifecycleStep::LateUpdate: return "LateUpdate";
    }
    return "";
}

namespace detail {
// Reaches the engine's protected step functions through a derived class's name (the steps stay
// virtual, so the component's own override runs).
struct LifecycleAccess : Zemble::ScriptBehaviour {
    static void Run(Zemble::Component* c, LifecycleStep step) {
        switch (step) {
        case LifecycleStep::Awake: (c->*(&LifecycleAccess::Awake))(); break;
        case LifecycleStep::OnEnable: (c->*(&LifecycleAccess::OnEnable))(); break;
        case LifecycleStep::OnDisable: (c->*(&LifecycleAccess::OnDisable))(); break;
        case LifecycleStep::OnDestroy: (c->*(&LifecycleAccess::OnDestroy))(); break;
        default: break;
        }
    }
    static void Run(Zemble::ScriptBehaviour* b, LifecycleStep step) {
        switch (step) {
        case LifecycleStep::Start: (b->*(&LifecycleAccess::Start))(); break;
        case LifecycleStep::Update: (b->*(&LifecycleAccess::Update))(); break;
        case LifecycleStep::LateUpdate: (b->*(&LifecycleAccess::LateUpdate))(); break;
        default: Run(static_cast<Zemble::Component*>(b), step); break;
        }
    }
};
} // namespace detail

} // namespace ZLua
