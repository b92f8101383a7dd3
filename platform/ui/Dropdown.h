#pragma once
// Dropdown: a choice among `options` (a text and an image each). The caption shows the chosen
// option; a click or submit opens the list, made from `template` (which must hold a toggle,
// the item, with itemText / itemImage inside it): one item per option under the item's parent,
// the chosen one on, and a full-screen blocker behind the list that closes it. Clicking an
// item chooses it and closes the list. Subclasses may make and remove the list differently
// (CreateDropdownList / DestroyDropdownList).
#include <string>
#include <vector>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Zemble {
class Canvas;
class RectTransform;
}

namespace Zemble::UI {

class Text;
class Toggle;

// On each item of an open list: the pointer entering selects it, cancel closes the list.
class DropdownItem : public ScriptBehaviour, public EventSystems::IPointerEnterHandler, public EventSystems::ICancelHandler {
    ZEMBLE_COMPONENT(DropdownItem, ScriptBehaviour)
public:
    Ref<Text> text;
    Ref<Image> image;
    Ref<RectTransform> rectTransform;
    Ref<Toggle> toggle;

    void OnPointerEnter(EventSystems::PointerEventData& eventData) override;
    void OnCancel(EventSystems::BaseEventData& eventData) override;
};

class Dropdown : public Selectable,
                 public EventSystems::IPointerClickHandler,
                 public EventSystems::ISubmitHandler,
                 public EventSystems::ICancelHandler {
    ZEMBLE_COMPONENT(Dropdown, Selectable)
public:
    struct OptionData {
        OptionData() = default;
        OptionData(std::string t, Sprite* i = nullptr) : text(std::move(t)), image(i) {}
        std::string text;
        Ref<Sprite> image;
    };
    using DropdownEvent = Events::UIEvent<int>;

    ~Dropdown() override;

    RectTransform* templateRect() const;
    void SetTemplate(RectTransform* value);
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;
    Ref<Image> itemImage;
    std::vector<OptionData> options;
    DropdownEvent onValueChanged;

    int value() const { return value_; }
    // Kept within the options; raises onValueChanged when it changed.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();
    void AddOptions(const std::vector<OptionData>& added);
    void AddOptions(const std::vector<std::string>& added);
    void AddOptions(const std::vector<Sprite*>& added);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list (none while closed).
    GameObject* dropdownList() const { return dropdown_.get(); }
    GameObject* blocker() const { return blocker_.get(); }

    void OnPointerClick(EventSystems::PointerEventData& eventData) override;
    void OnSubmit(EventSystems::BaseEventData& eventData) override;
    void OnCancel(EventSystems::BaseEventData& eventData) override;

    // Serialised.
    Ref<RectTransform> template_;
    int value_ = 0;

protected:
    void OnDisable() override;
    virtual GameObject* CreateDropdownList(GameObject* templateObject);
    virtual void DestroyDropdownList(GameObject* dropdownList);
    virtual GameObject* CreateBlocker(Canvas* rootCanvas);
    virtual void DestroyBlocker(GameObject* blocker);
    virtual DropdownItem* CreateItem(DropdownItem* itemTemplate);
    virtual void DestroyItem(DropdownItem* item);

private:
    void Set(int value, bool sendCallback);
    bool SetupTemplate();
    void OnSelectItem(Toggle* toggle);
    void ImmediateDestroyDropdownList();

    Ref<GameObject> dropdown_;
    Ref<GameObject> blocker_;
    std::vector<Ref<DropdownItem>> items_;
    bool validTemplate_ = false;
};

} // namespace Zemble::UI
