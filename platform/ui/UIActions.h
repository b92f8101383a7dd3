#pragma once
// The UI's event actions: callbacks of the UI events and scene notices, one type per argument
// list (their own types, apart from the general-purpose delegates of the same signature).
#include <string>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {
class Object;
}

namespace Zemble::Events {

template <class... A>
struct UIActionTag;

template <class... A>
using UIAction = NamedDelegate<UIActionTag<A...>, void(A...)>;

} // namespace Zemble::Events
