/*
 * Reports list changes by wrapping the base class's creation and destruction of the list. Opening
 * is reported once the list has been made, closing before it is destroyed. Both go through
 * SetListShowStatus, which ignores a state that is already set.
 */
#include "ui/DropdownEx.h"

#include <exception>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(DropdownEx, ZEMBLE_FIELD(activeGameObject), ZEMBLE_FIELD(inactiveGameObject))

void DropdownEx::SetListShowStatus(bool shown) {
    if (shown == listShown) return;
    // The listeners are the scripts': one may destroy the dropdown.
    Zemble::AliveCheck alive(this);
    // During the walk ListShowStatus still returns the old value, so a listener has to take the
    // new state from its argument.
    OnShowStatusChange.Walk([&](ShowStatusList::Node& node) {
        // One failing listener is logged; the others and the switch still run.
        try {
            node.callback(shown);
        } catch (const std::exception& e) {
            Zemble::Debug::LogException(e, alive ? this : nullptr);
        }
    });
    // After a listener has destroyed the dropdown, no member may be touched.
    if (!alive) return;
    ShowGameObject(shown);
    listShown = shown;
}

// Null entries are skipped. A direct call switches the objects but leaves listShown as it was.
void DropdownEx::ShowGameObject(bool shown) {
    for (auto& go : activeGameObject)
        if (go) go->SetActive(shown);
    for (auto& go : inactiveGameObject)
        if (go) go->SetActive(!shown);
}

DropdownEx::Handle DropdownEx::AddListChangeListener(ShowStatusCallback callback) {
    return OnShowStatusChange.Append(std::move(callback));
}

void DropdownEx::RemoveListChangeListener(const Handle& handle) {
    // An empty handle or one already removed is ignored.
    if (handle && OnShowStatusChange.Contains(handle.get())) OnShowStatusChange.Remove(handle.get());
}

Zemble::GameObject* DropdownEx::CreateDropdownList(Zemble::GameObject* templateObject) {
    Zemble::GameObject* list = Dropdown::CreateDropdownList(templateObject);
    SetListShowStatus(true);
    return list;
}

void DropdownEx::DestroyDropdownList(Zemble::GameObject* dropdownList) {
    SetListShowStatus(false);
    Dropdown::DestroyDropdownList(dropdownList);
}
