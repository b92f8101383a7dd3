/*
 * Builds a text widget's content from a list of variables. Binding fills one slot per entry of
 * paramBinds, and OnValueChanged turns the slots into format arguments and writes the result in
 * one go. With a format, all slots take part by position; with an empty one, only the first slot
 * is shown. SetFormat, a fresh binding and the variables' change handler all end in that same
 * refresh.
 */
#include "framework/ui/binding/UIVariableBindText.h"

#include <any>
#include <array>
#include <span>
#include <exception>
#include <new>
#include <optional>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindText, ZEMBLE_FIELD(format), ZEMBLE_FIELD(paramBinds))

namespace Takrel {

namespace {

// A variable's value as a format argument. A float without a format text keeps the
// variables' own text (up to 7 significant digits).
Zemble::FormatArg Argument(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only: an integer must be held as std::int64_t to be recognised here.
    if (const bool* b = std::any_cast<bool>(&value)) return Zemble::FormatArg(*b);
    if (const std::int64_t* i = std::any_cast<std::int64_t>(&value)) return Zemble::FormatArg(*i);
    if (const float* f = std::any_cast<float>(&value)) {
        const float v = *f;
        // The choice is put off until formatting, when the placeholder's own format is known: {0}
        // passes an empty one and gets FloatText, while {0:F2} passes F2 on to the number
        // formatter.
        return Zemble::FormatArg::FromCustom([v](std::string_view format) {
            return format.empty() ? UIVariable::FloatText(v) : Zemble::FormatArg(v).ToString(format);
        });
    }
    if (const auto* s = std::any_cast<std::optional<std::string>>(&value)) return *s ? Zemble::FormatArg(**s) : Zemble::FormatArg();
    if (const AssetID* a = std::any_cast<AssetID>(&value)) return Zemble::FormatArg(a->ToString());
    return Zemble::FormatArg();
}

// The same as Argument(variable.ValueObject()), read from the variable's own field (failed
// std::any casts compare type names).
Zemble::FormatArg Argument(const UIVariable& variable) {
    switch (variable.type) {
    case UIVariableType::Boolean: return Zemble::FormatArg(variable.booleanValue);
    case UIVariableType::Integer: return Zemble::FormatArg(variable.integerValue);
    // Goes through the std::any overload so that both paths share the one rule for floats.
    case UIVariableType::Float: return Argument(std::any(variable.floatValue));
    case UIVariableType::String: return variable.stringValue ? Zemble::FormatArg(*variable.stringValue) : Zemble::FormatArg();
    case UIVariableType::Asset: return Zemble::FormatArg(variable.assetValue.ToString());
    }
    return Zemble::FormatArg();
}

// Up to four arguments made in place, each once from its variable (a full array would be
// cleared and assigned over on every refresh).
class FewArguments {
public:
    static constexpr std::size_t kRoom = 4;

    FewArguments(std::size_t count, const std::vector<std::shared_ptr<UIVariable>>& slots) : count_(count) {
        // Beyond four parameters nothing is constructed: made_ stays 0, the destructor has nothing
        // to do, and the caller fills a vector instead.
        if (!fits()) return;
        for (; made_ < count_; ++made_) {
            if (made_ < slots.size() && slots[made_])
                new (&items_[made_]) Zemble::FormatArg(Argument(*slots[made_]));
            else
                new (&items_[made_]) Zemble::FormatArg();
        }
    }
    ~FewArguments() {
        for (std::size_t i = 0; i < made_; ++i) items_[i].~FormatArg();
    }
    // A member-wise copy would be wrong for items_, whose live elements are known only through
    // made_.
    FewArguments(const FewArguments&) = delete;
    FewArguments& operator=(const FewArguments&) = delete;

    bool fits() const { return count_ <= kRoom; }
    std::span<const Zemble::FormatArg> args() const { return {items_, made_}; }

private:
    std::size_t count_;
    std::size_t made_ = 0;  // constructed so far: a throwing Argument leaves only these to destroy
    // Inside a union the elements are not constructed or destroyed automatically, so the
    // constructor's placement new and the destructor's loop must both go by made_.
    union {
        Zemble::FormatArg items_[kRoom];
    };
};

} // namespace

void UIVariableBindText::Awake() {
    Initialize();
    TextWidget();
}

Zemble::UI::Text* UIVariableBindText::TextWidget() {
    if (!text) text = Zemble::Ref<Zemble::UI::Text>(GetComponent<Zemble::UI::Text>());
    return text.get();
}

void UIVariableBindText::SetFormat(const std::string& value) {
    if (format == value) return;
    format = value;
    OnValueChanged();
}

void UIVariableBindText::BindVariables() {
    BeginBind(paramVariables != nullptr);
    if (paramBinds.empty()) return;
    // Sized up front so that slot i belongs to paramBinds[i] and feeds placeholder {i}, even when
    // a name yields no variable.
    paramVariables = std::make_unique<std::vector<std::shared_ptr<UIVariable>>>(paramBinds.size());
    for (std::size_t i = 0; i < paramBinds.size(); ++i) (*paramVariables)[i] = BindOne(paramBinds[i], Handler(), "UIVariableBindText");
    OnValueChanged();
}

void UIVariableBindText::UnbindVariables() {
    if (!paramVariables) return;
    for (auto& variable : *paramVariables) UnbindOne(variable, Handler());
    paramVariables.reset();
}

void UIVariableBindText::OnValueChanged() {
    Zemble::UI::Text* widget = TextWidget();
    if (!widget || paramBinds.empty() || !paramVariables) return;
    const auto& slots = *paramVariables;
    if (!format.empty()) {
        // Texts take a few arguments: those need no list of their own.
        FewArguments few(paramBinds.size(), slots);
        std::vector<Zemble::FormatArg> many;
        if (!few.fits()) {
            many.resize(paramBinds.size());
            for (std::size_t i = 0; i < many.size() && i < slots.size(); ++i)
                if (slots[i]) many[i] = Argument(*slots[i]);
        }
        // The span only borrows from few or many, so both must outlive the FormatList call.
        const std::span<const Zemble::FormatArg> args = few.fits() ? few.args() : std::span<const Zemble::FormatArg>(many);
        try {
            widget->SetText(Zemble::FormatList(format, args));
        } catch (const std::exception& error) {
            if (Zemble::Application::isPlaying()) Zemble::Debug::LogError(error.what(), this);
        }
        return;
    }
    if (slots.empty() || !slots[0]) return;
    const std::any value = slots[0]->ValueObject();
    if (!value.has_value()) return;
    // A null string leaves the shown text alone here, whereas in the format path it becomes an
    // empty argument and the text is rebuilt.
    if (const auto* s = std::any_cast<std::optional<std::string>>(&value); s && !*s) return;
    widget->SetText(Argument(value).ToString());
}

} // namespace Takrel
