#pragma once
// A drop-down that reports when its list opens or closes and shows one set of objects while it
// is open and another while it is closed.
#include <functional>
#include <vector>

#include "framework/core/CallbackList.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/Dropdown.h"

class DropdownEx : public Zemble::UI::Dropdown {
    ZEMBLE_COMPONENT(DropdownEx, Zemble::UI::Dropdown)
public:
    using ShowStatusCallback = std::function<void(bool)>;
    using ShowStatusList = Takrel::detail::CallbackList<ShowStatusCallback>;
    using Handle = std::shared_ptr<ShowStatusList::Node>;

    bool ListShowStatus() const { return listShown; }
    // A change calls OnShowStatusChange, then ShowGameObject, then stores the value.
    void SetListShowStatus(bool shown);
    void ShowGameObject(bool shown);
    Handle AddListChangeListener(ShowStatusCallback callback);
    void RemoveListChangeListener(const Handle& handle);

    std::vector<Zemble::Ref<Zemble::GameObject>> activeGameObject;
    std::vector<Zemble::Ref<Zemble::GameObject>> inactiveGameObject;
    ShowStatusList OnShowStatusChange;

protected:
    Zemble::GameObject* CreateDropdownList(Zemble::GameObject* templateObject) override;
    void DestroyDropdownList(Zemble::GameObject* dropdownList) override;

private:
    bool listShown = false;
};
