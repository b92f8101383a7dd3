/*
 * Opens, fills and closes the option list, and keeps the caption in step with the chosen index.
 * Show prepares the template once, copies it, clones one row per option and puts a blocker just
 * behind the list. A row's toggle leads to OnSelectItem, which goes through SetValue and then
 * Hide. The handles dropdown_, blocker_ and items_ hold the open state; Hide and OnDisable both
 * take it down, and a second Show does nothing while dropdown_ is set.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(DropdownItem, ZEMBLE_FIELD(text), ZEMBLE_FIELD(image), ZEMBLE_FIELD(rectTransform), ZEMBLE_FIELD(toggle))
ZEMBLE_REGISTER_COMPONENT(Dropdown, ZEMBLE_FIELD_NAMED("m_Template", template_), ZEMBLE_FIELD_NAMED("m_CaptionText", captionText),
                          ZEMBLE_FIELD_NAMED("m_CaptionImage", captionImage), ZEMBLE_FIELD_NAMED("m_ItemText", itemText),
                          ZEMBLE_FIELD_NAMED("m_ItemImage", itemImage), ZEMBLE_FIELD_NAMED("m_Value", value_))

void DropdownItem::OnPointerEnter(EventSystems::PointerEventData&) {
    // Hovering moves the event system's selection, so the pointer and key navigation share one
    // current row. Without an event system nothing happens.
    if (auto* system = EventSystems::EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

// Finds the dropdown by walking up the parents, so the open list has to stay somewhere below the
// dropdown in the hierarchy.
void DropdownItem::OnCancel(EventSystems::BaseEventData&) {
    if (Dropdown* dropdown = GetComponentInParent<Dropdown>(true)) dropdown->Hide();
}

Dropdown::~Dropdown() = default;

RectTransform* Dropdown::templateRect() const { return template_.get(); }

// Clearing the flag makes the next Show run SetupTemplate on the new template. A list that is
// already open is left as it is.
void Dropdown::SetTemplate(RectTransform* value) {
    template_ = value;
    validTemplate_ = false;
}

// Clamps into the option range: with three options, 7 becomes 2 and -1 becomes 0. Without options,
// or when the clamped index is already current, nothing changes and no event is raised.
void Dropdown::Set(int value, bool sendCallback) {
    if (options.empty()) return;
    int clamped = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is updated before the event, so listeners see the new value and the new caption
    // together.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

// Works on a default OptionData when there are no options, which blanks the caption text and turns
// the caption image off. The index is clamped for reading only; value_ is not written here.
void Dropdown::RefreshShownValue() {
    OptionData shown;
    if (!options.empty()) shown = options[static_cast<std::size_t>(std::clamp(value_, 0, static_cast<int>(options.size()) - 1))];
    if (Text* caption = captionText.get()) caption->SetText(shown.text);
    if (Image* picture = captionImage.get()) {
        picture->SetSprite(shown.image.get());
        picture->SetEnabled(shown.image.get() != nullptr);
    }
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& added) {
    for (const std::string& t : added) options.emplace_back(t);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Sprite*>& added) {
    for (Sprite* s : added) options.emplace_back("", s);
    RefreshShownValue();
}

// Resets value_ directly rather than through Set, so onValueChanged is not raised.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

bool Dropdown::IsExpanded() const { return dropdown_.get() != nullptr; }

// Checks the template and adds what a copy of it needs to work as a list. Components are added
// only where missing, so running it again on the same template does not double them. On success
// validTemplate_ lets later Show calls skip this.
bool Dropdown::SetupTemplate() {
    validTemplate_ = false;
    RectTransform* tmpl = template_.get();
    if (!tmpl) {
        Debug::LogError("The dropdown template is not assigned. The template needs to be assigned and must have a child GameObject with a Toggle component serving as the item.", this);
        return false;
    }
    Toggle* itemToggle = tmpl->gameObject()->GetComponentInChildren<Toggle>(true);
    // A toggle on the template root does not count: the item is cloned once per option, and the
    // root is the whole list.
    if (!itemToggle || itemToggle->transform() == tmpl) {
        Debug::LogError("The dropdown template is not valid. The template must have a child GameObject with a Toggle component serving as the item.", tmpl);
        tmpl->gameObject()->SetActive(false);
        return false;
    }
    DropdownItem* item = itemToggle->GetComponent<DropdownItem>();
    if (!item) item = itemToggle->gameObject()->AddComponent<DropdownItem>();
    // Kept on the item so that each clone carries its own set: Show fills and places a row through
    // these fields.
    item->text = itemText;
    item->image = itemImage;
    item->toggle = itemToggle;
    item->rectTransform = dynamic_cast<RectTransform*>(itemToggle->transform());
    // The open list draws and catches input above the rest of the canvas.
    Canvas* popup = tmpl->gameObject()->GetComponent<Canvas>();
    if (!popup) popup = tmpl->gameObject()->AddComponent<Canvas>();
    // CreateBlocker reads this order from the copied list and places the blocker one below it.
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(30000);
    if (!tmpl->gameObject()->GetComponent<GraphicRaycaster>()) tmpl->gameObject()->AddComponent<GraphicRaycaster>();
    if (!tmpl->gameObject()->GetComponent<CanvasGroup>()) tmpl->gameObject()->AddComponent<CanvasGroup>();
    // The template itself stays hidden; only its copies are shown.
    tmpl->gameObject()->SetActive(false);
    validTemplate_ = true;
    return true;
}

// Does nothing if the dropdown is inactive, not interactable or already open, or if no canvas is
// found.
void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || dropdown_) return;
    Graphic* own = GetComponent<Graphic>();
    Canvas* rootCanvas = own ? own->canvas() : GetComponentInParent<Canvas>();
    // The blocker is parented to the root canvas, so that it covers more than a nested canvas
    // around the dropdown.
    if (rootCanvas) rootCanvas = rootCanvas->rootCanvas();
    if (!rootCanvas) return;
    if (!validTemplate_ && !SetupTemplate()) return;
    RectTransform* tmpl = template_.get();

    tmpl->gameObject()->SetActive(true);
    GameObject* list = CreateDropdownList(tmpl->gameObject());
    // Switched off before the null check, so a failed copy does not leave the template showing.
    tmpl->gameObject()->SetActive(false);
    if (!list) return;
    // Stored early because both the error path below and CreateBlocker look the list up through
    // dropdown_.
    dropdown_ = list;
    list->SetName("Dropdown List");
    list->SetActive(true);
    list->transform()->SetParent(tmpl->parent(), false);

    DropdownItem* itemTemplate = list->GetComponentInChildren<DropdownItem>(true);
    // No blocker exists yet at this point, so removing the list undoes everything.
    if (!itemTemplate || !itemTemplate->rectTransform) {
        ImmediateDestroyDropdownList();
        return;
    }
    RectTransform* itemRect = itemTemplate->rectTransform.get();
    auto* content = dynamic_cast<RectTransform*>(itemRect->parent());
    // The item stays active while it is measured and cloned, and is switched off after the loop so
    // that only the clones show.
    itemRect->gameObject()->SetActive(true);
    float itemHeight = itemRect->rect().height;

    items_.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        DropdownItem* item = CreateItem(itemTemplate);
        if (!item) continue;
        item->gameObject()->SetActive(true);
        item->transform()->SetParent(content, false);
        item->gameObject()->SetName("Item " + std::to_string(i) + (options[i].text.empty() ? "" : ": " + options[i].text));
        if (Text* t = item->text.get()) t->SetText(options[i].text);
        if (Image* img = item->image.get()) {
            img->SetSprite(options[i].image.get());
            img->SetEnabled(options[i].image.get() != nullptr);
        }
        // One below the other from the template's place.
        if (RectTransform* r = item->rectTransform.get()) {
            Vector2 pos = itemRect->anchoredPosition();
            // With a height of 20 and a template position of -10, the rows land at -10, -30 and
            // -50.
            pos.y -= itemHeight * static_cast<float>(i);
            r->SetAnchoredPosition(pos);
        }
        items_.emplace_back(item);
        if (Toggle* toggle = item->toggle.get()) {
            // Set silently, since marking the current option is not a choice by the user.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
            // The listener holds handles instead of raw pointers, so it does nothing once the
            // dropdown is gone, and OnSelectItem ignores a null toggle.
            Ref<Toggle> ref(toggle);
            Ref<Dropdown> self(this);
            toggle->onValueChanged.AddListener(Events::UIAction<bool>([self, ref](bool) {
                if (Dropdown* d = self.get()) d->OnSelectItem(ref.get());
            }));
            if (toggle->isOn()) toggle->Select();
        }
    }
    if (content) {
        Vector2 size = content->sizeDelta();
        // Five options of height 20 give 100; the width is kept.
        size.y = itemHeight * static_cast<float>(options.size());
        content->SetSizeDelta(size);
    }
    itemTemplate->gameObject()->SetActive(false);
    // Made last, because its sorting order is derived from the finished list.
    blocker_ = CreateBlocker(rootCanvas);
}

GameObject* Dropdown::CreateDropdownList(GameObject* templateObject) { return Object::Instantiate(templateObject); }

void Dropdown::DestroyDropdownList(GameObject* dropdownList) { Object::Destroy(dropdownList); }

DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate) { return Object::Instantiate(itemTemplate); }

// Empty because the rows are children of the list and go with it. Subclasses that create rows
// differently can release them here.
void Dropdown::DestroyItem(DropdownItem*) {}

// Anchors from zero to one with no extra size stretch the blocker over the whole root canvas. It
// sorts one below the list, for example 29999 under 30000, so clicks on the list reach the rows
// and clicks elsewhere reach the blocker.
GameObject* Dropdown::CreateBlocker(Canvas* rootCanvas) {
    GameObject* blocker = GameObject::Create("Blocker");
    auto* rt = blocker->AddComponent<RectTransform>();
    rt->SetParent(rootCanvas->transform(), false);
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::one);
    rt->SetSizeDelta(Vector2::zero);
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    Canvas* listCanvas = dropdown_ ? dropdown_->GetComponent<Canvas>() : nullptr;
    canvas->SetSortingOrder(listCanvas ? listCanvas->sortingOrder() - 1 : 29999);
    blocker->AddComponent<GraphicRaycaster>();
    auto* image = blocker->AddComponent<Image>();
    // Invisible, but still a graphic for the raycaster to hit.
    image->SetColor(Color::clear);
    auto* button = blocker->AddComponent<Button>();
    Ref<Dropdown> self(this);
    button->onClick.AddListener(Events::UIAction<>([self] {
        if (Dropdown* d = self.get()) d->Hide();
    }));
    return blocker;
}

void Dropdown::DestroyBlocker(GameObject* blocker) { Object::Destroy(blocker); }

void Dropdown::OnSelectItem(Toggle* toggle) {
    if (!toggle) return;
    // Clicking the row that is already chosen switches its toggle off. It is put back on silently,
    // so this listener is not entered again; SetValue then finds no change and the list just
    // closes.
    if (!toggle->isOn()) toggle->SetIsOnWithoutNotify(true);
    int selected = -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] && items_[i]->toggle.get() == toggle) selected = static_cast<int>(i);
    if (selected < 0) return;
    // The change's scripts may close the dropdown's panel; its OnDisable already took the list
    // down then.
    AliveCheck alive(this);
    SetValue(selected);
    if (!alive) return;
    Hide();
}

void Dropdown::Hide() {
    ImmediateDestroyDropdownList();
    if (GameObject* b = blocker_.get()) DestroyBlocker(b);
    blocker_ = nullptr;
    // Opening the list moved the selection to a row that is now being removed, so it returns to
    // the dropdown itself.
    if (IsActive()) Select();
}

// Empties items_ and dropdown_ before calling the overridable hooks, so a hook that closes the
// dropdown again finds nothing left to remove twice.
void Dropdown::ImmediateDestroyDropdownList() {
    std::vector<Ref<DropdownItem>> items = std::move(items_);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
    items_.clear();
    for (const Ref<DropdownItem>& item : items)
        if (item) DestroyItem(item.get());
    if (GameObject* list = dropdown_.get()) {
        dropdown_ = nullptr;
        DestroyDropdownList(list);
    }
}

void Dropdown::OnPointerClick(EventSystems::PointerEventData& eventData) {
    if (eventData.button != EventSystems::PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(EventSystems::BaseEventData&) { Show(); }

void Dropdown::OnCancel(EventSystems::BaseEventData&) { Hide(); }

// Same teardown as Hide, but without selecting a dropdown that is being disabled. The blocker sits
// under the root canvas, so it would otherwise stay behind and keep catching clicks.
void Dropdown::OnDisable() {
    ImmediateDestroyDropdownList();
    if (GameObject* b = blocker_.get()) DestroyBlocker(b);
    blocker_ = nullptr;
    Selectable::OnDisable();
}

} // namespace Zemble::UI
