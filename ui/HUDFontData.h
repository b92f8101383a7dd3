/*
 * Holds the font settings and the codec that turns them into a JSON object and back. Writing and
 * reading both walk Fields, so they use the same keys, and a new setting takes part in both once
 * it is listed there.
 */
#pragma once
// The font settings of a HUD text, serialised as one block under the text's m_FontData.
#include <nlohmann/json.hpp>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"

class HUDFontData {
public:
    Zemble::Ref<Zemble::Font> m_Font;
    int m_FontSize = 14;
    Zemble::FontStyle m_FontStyle = Zemble::FontStyle::Normal;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    Zemble::TextAnchor m_Alignment = Zemble::TextAnchor::UpperLeft;
    bool m_AlignByGeometry = false;
    bool m_RichText = true;
    Zemble::HorizontalWrapMode m_HorizontalOverflow = Zemble::HorizontalWrapMode::Wrap;
    Zemble::VerticalWrapMode m_VerticalOverflow = Zemble::VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;

    // Calls f(name, field) for every field, in order.
    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        // The strings are the stored keys: after a rename, values saved under the old key are no
        // longer read.
        f("m_Font", s.m_Font);
        f("m_FontSize", s.m_FontSize);
        f("m_FontStyle", s.m_FontStyle);
        f("m_BestFit", s.m_BestFit);
        f("m_MinSize", s.m_MinSize);
        f("m_MaxSize", s.m_MaxSize);
        f("m_Alignment", s.m_Alignment);
        f("m_AlignByGeometry", s.m_AlignByGeometry);
        f("m_RichText", s.m_RichText);
        f("m_HorizontalOverflow", s.m_HorizontalOverflow);
        f("m_VerticalOverflow", s.m_VerticalOverflow);
        f("m_LineSpacing", s.m_LineSpacing);
    }
};

namespace Zemble {

template <>
struct FieldCodec<HUDFontData> {
    static nlohmann::json Write(const HUDFontData& v, const SerializeContext& context) {
        nlohmann::json j = nlohmann::json::object();
        // Fields arrive as const references, so std::decay_t is needed to reach the codec of the
        // plain type: const int& becomes FieldCodec<int>.
        HUDFontData::Fields(v, [&](const char* name, const auto& field) {
            j[name] = FieldCodec<std::decay_t<decltype(field)>>::Write(field, context);
        });
        return j;
    }
    // Absent keys leave their field alone. Reading {"m_FontSize": 20} into a new object sets 20
    // and keeps m_MinSize at 10; a value that is no object changes nothing.
    static void Read(const nlohmann::json& j, HUDFontData& v, const SerializeContext& context) {
        if (!j.is_object()) return;
        HUDFontData::Fields(v, [&](const char* name, auto& field) {
            if (j.contains(name)) FieldCodec<std::decay_t<decltype(field)>>::Read(j[name], field, context);
        });
    }
    static void Copy(const HUDFontData& from, HUDFontData& to, const CloneContext&) { to = from; }
};

} // namespace Zemble
