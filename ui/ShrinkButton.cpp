/*
 * Animates a row of items between an expanded and a collapsed state as the toggle changes. Start
 * applies the toggle's present state and subscribes; each later change kills the old tweens and
 * has Apply build two per item, one for the width and one for the slide. Update drives them by
 * hand, so they advance only while this component is updated. The fade has no tween of its own:
 * the width tween derives it from the slide's position.
 */
#include "ui/ShrinkButton.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/tween/UITweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using Twine::Tweening::UITweens;

// How an item of the row is stored in templates: its three object references by name.
template <>
struct Zemble::FieldCodec<ShrinkTransList> {
    using R = FieldCodec<Ref<GameObject>>;
    static nlohmann::json Write(const ShrinkTransList& v, const SerializeContext& c) {
        return {{"gameObj", R::Write(v.gameObj, c)}, {"move", R::Write(v.move, c)}, {"redPoint", R::Write(v.redPoint, c)}};
    }
    // A member absent from the JSON leaves its reference as it was, and anything but an object
    // leaves the whole item untouched.
    static void Read(const nlohmann::json& j, ShrinkTransList& v, const SerializeContext& c) {
        if (!j.is_object()) return;
        Zemble::SkipUnknownMembers(j, {"gameObj", "move", "redPoint"});
        if (j.contains("gameObj")) R::Read(j["gameObj"], v.gameObj, c);
        if (j.contains("move")) R::Read(j["move"], v.move, c);
        if (j.contains("redPoint")) R::Read(j["redPoint"], v.redPoint, c);
    }
    static void Copy(const ShrinkTransList& from, ShrinkTransList& to, const CloneContext& c) {
        R::Copy(from.gameObj, to.gameObj, c);
        R::Copy(from.move, to.move, c);
        R::Copy(from.redPoint, to.redPoint, c);
    }
};

namespace {
// Adding and removing both build the action here, so that RemoveListener is given the same object
// and member as AddListener.
Zemble::UI::Toggle::ToggleEvent::Action Listener(ShrinkButton* self) {
    return Zemble::UI::Toggle::ToggleEvent::Action::FromMember(self, &ShrinkButton::OnToggleChanged);
}
} // namespace

void ShrinkButton::Start() {
    if (auto* toggle = GetComponent<Zemble::UI::Toggle>()) {
        Apply(toggle->isOn());
        toggle->onValueChanged.AddListener(Listener(this));
        listening_ = true;
    }
}

void ShrinkButton::OnDestroy() {
    if (!listening_) return;
    if (auto* toggle = GetComponent<Zemble::UI::Toggle>()) toggle->onValueChanged.RemoveListener(Listener(this));
    listening_ = false;
}

void ShrinkButton::OnToggleChanged(bool on) {
    // The old tweens must go first: a collapse still running would otherwise deactivate the items
    // at its end, after the row had been expanded again.
    ClearTween();
    Apply(on);
    if (on) CheckRedPoint();
}

void ShrinkButton::ClearTween() {
    for (auto& t : tweens_) t->Kill();
    tweens_.clear();
}

int ShrinkButton::GetRedPoint() const {
    // An item whose object is hidden does not count, even if its own dot is active.
    for (const ShrinkTransList& item : transList)
        if (item.redPoint && item.redPoint->activeSelf() && item.gameObj && item.gameObj->activeInHierarchy()) return 1;
    return 0;
}

void ShrinkButton::CheckRedPoint() {
    if (redPoint) redPoint->SetActive(GetRedPoint() == 1);
}

void ShrinkButton::Apply(bool on) {
    // Integer division: a normalWidth of 101 gives 50. A width of 0 or 1 gives 0, which the fade
    // below has to guard against.
    const int half = normalWidth / 2;
    for (const ShrinkTransList& item : transList) {
        if (!item.gameObj || !item.move) continue;
        auto* width = item.gameObj->GetComponent<Zemble::RectTransform>();
        auto* slide = item.move->GetComponent<Zemble::RectTransform>();
        if (!width || !slide) continue;
        // With normalWidth 100 and spaceing 10, an item goes to width 100 and x -50 when on, and
        // to width -10 and x 0 when off.
        const float targetWidth = on ? static_cast<float>(normalWidth) : static_cast<float>(-spaceing);
        const float targetX = on ? static_cast<float>(-half) : 0.0f;

        auto grow = UITweens::Width(width, targetWidth, changeTime);
        grow->ease = Twine::Tweening::Ease::InOutQuad;
        grow->isIndependentUpdate = true;
        Zemble::Ref<Zemble::GameObject> fadeOf = item.gameObj;
        Zemble::Ref<Zemble::RectTransform> slideRef = slide;
        // Holds references and checks them on each call, since the objects may be destroyed while
        // the tween runs. Alpha follows the slide: at x -25 with half 50 it is 0.5.
        grow->onUpdate = [fadeOf, slideRef, half] {
            if (!fadeOf || !slideRef || half == 0) return;
            if (auto* group = fadeOf->GetComponent<Zemble::CanvasGroup>())
                group->SetAlpha(std::fabs(slideRef->anchoredPosition().x) / static_cast<float>(half));
        };
        auto move = UITweens::AnchoredX(slide, targetX, changeTime);
        move->isIndependentUpdate = true;
        if (on) {
            // Shown at once so that the slide in is visible; when collapsing, the object is hidden
            // only after the slide has ended.
            item.move->SetActive(true);
        } else {
            Zemble::Ref<Zemble::GameObject> moved = item.move;
            move->onComplete = [moved] {
                if (moved) moved->SetActive(false);
            };
        }
        // The slide first: the fade of the same frame reads where it has got to.
        tweens_.push_back(move);
        tweens_.push_back(grow);
    }
}

void ShrinkButton::Update() {
    // A tween's callback may clear the list: run over a copy.
    auto running = tweens_;
    // Entries stay in tweens_ until ClearTween, so those no longer active are skipped, including
    // any killed by a callback earlier in this loop.
    for (auto& t : running)
        if (t->IsActive()) t->Tick();
}

ZEMBLE_REGISTER_COMPONENT(ShrinkButton, ZEMBLE_FIELD(normalWidth), ZEMBLE_FIELD(spaceing), ZEMBLE_FIELD(changeTime),
                          ZEMBLE_FIELD(redPoint), ZEMBLE_FIELD(transList))
