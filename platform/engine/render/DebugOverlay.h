#pragma once
// DebugOverlay: the pass that draws debug overlays for objects (the scene view's, in tools).
// Components register a callback while enabled; Draw calls every live one, telling it whether
// its object is the selected one, and the callbacks draw into DebugLines. A player's frame
// never runs it.
#include <functional>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace Zemble {

class Component;
class GameObject;

class DebugOverlay {
public:
    using Callback = std::function<void(bool selected)>;
    // One callback per component (a second registration replaces the first).
    static void Register(Component* owner, Callback callback);
    static void Unregister(Component* owner);
    // Runs the callbacks of live components in registration order; selected may be null.
    static void Draw(GameObject* selected = nullptr);
    static std::size_t count();
    static void Reset();

private:
    struct Entry {
        Ref<Component> owner;
        Callback callback;
    };
    static std::vector<Entry>& Entries();
};

} // namespace Zemble
