#pragma once
// Where modules would register an update with the editing tools; the running game has none,
// so both calls do nothing.
#include <functional>

namespace Vesk::Rendering::SRP {

class EditorEventUtility {
public:
    static void AddEditorUpdate(const std::function<void()>&) {}
    static void RemoveEditorUpdate(const std::function<void()>&) {}
};

} // namespace Vesk::Rendering::SRP
