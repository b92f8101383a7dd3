/*
 * Turns marked-up text, embedded objects and line breaks into children of a flow layout. AddText
 * measures the string glyph by glyph and passes row-sized pieces to AddTextObject; that method,
 * AddNewLine and AddObject parent their result to the layout and record it in childrens.
 * lastRowWidth is the group's own running width of the current row, and it decides where the next
 * text is cut, so content has to be added in reading order. Clear resets the widths, then sends
 * the recorded children to the class's pool if it has a transform, or destroys them.
 */
#include "framework/ui/views/RichTextBase.h"

#include <algorithm>

#include "framework/core/LogSystem.h"
#include "framework/core/TransformExtensions.h"
#include "platform/engine/base/Utf16.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/LayoutElement.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RichTextBase, ZEMBLE_FIELD(textPrefab))

namespace Takrel {

namespace {
Logger& Log() {
    static Logger& logger = LogSystem::GetLogger("RichTextGroup");
    return logger;
}

// The code point that starts at `k` (a surrogate pair counts as one), and how many units it takes.
char32_t CodePointAt(const std::u16string& s, std::size_t k, std::size_t& units) {
    char16_t c = s[k];
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < s.size() && s[k + 1] >= 0xDC00 && s[k + 1] <= 0xDFFF) {
        units = 2;
        // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. A surrogate without its partner falls through and is returned as a single unit.
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(s[k + 1]) - 0xDC00);
    }
    units = 1;
    return c;
}
} // namespace

// Items already cached stay in the caches; only the transform and the callback are replaced.
void RichTextBase::Pool::Set(Zemble::Transform* transform, std::function<void(Zemble::GameObject*)> callback) {
    PoolTransform = transform;
    BackPoolCallback = std::move(callback);
}

void RichTextBase::Pool::Clear() {
    PoolTransform = nullptr;
    BackPoolCallback = nullptr;
    TextChache.clear();
    TextItemCacheCount = 0;
    NewLineCache.clear();
    NewLineCacheCount = 0;
}

// Looks up whatever is not held at the moment, so a layout that has gone away is searched for
// again on the next call. The result depends on the layout alone; rectTransform may still be null
// when this returns true.
bool RichTextBase::Prepare() {
    if (!rectTransform) rectTransform = GetComponent<Zemble::RectTransform>();
    if (!flowLayout) flowLayout = FindFlowLayout();
    return flowLayout != nullptr;
}

int RichTextBase::Advance(Zemble::Font* font, char32_t ch, int size, Zemble::FontStyle style) {
    Zemble::CharacterInfo info;
    if (!font || !font->GetCharacterInfo(ch, info, size, style)) {
        std::u16string one;
        if (ch >= 0x10000) {
            // The reverse of CodePointAt, needed only to print the character: 0x1F600 becomes
            // 0xD83D 0xDE00.
            one.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
            one.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        } else {
            one.push_back(static_cast<char16_t>(ch));
        }
        Log().Log(LogSeverity::Warning, this, "Can not get character info: {0}, {1}", Zemble::Utf16::ToUtf8(one),
                  font ? font->name() : std::string("null"));
    }
    return info.advance;
}

void RichTextBase::AddText(const std::string& text) {
    if (!Prepare() || !textPrefab) {
        Log().Log(LogSeverity::Error, this, "The rich text group needs a text template and a flow layout group.");
        return;
    }
    Zemble::Font* font = textPrefab->font();
    const int size = textPrefab->fontSize();
    const Zemble::FontStyle style = textPrefab->fontStyle();
    const std::u16string s = Zemble::Utf16::FromUtf8(text);
    // The whole string is requested at the template's size and style before Advance asks for
    // single glyphs with the same settings.
    if (font) font->RequestCharactersInTexture(s, size, style);
    const float W = flowLayout->WorkingRowWidth();

    std::u16string builder;
    int width = 0;
    std::u16string tag;
    std::u16string tagName;
    // A closing tag carries the name alone, while reopening needs the full text: "color=red" is
    // closed as "</color>" and opened again as "<color=red>".
    auto closeTag = [&] {
        if (!tagName.empty()) builder += u"</" + tagName + u">";
    };
    auto reopenTag = [&] {
        if (!tag.empty()) builder += u"<" + tag + u">";
    };
    std::size_t k = 0;
    while (k < s.size()) {
        const char16_t c = s[k];
        if (c == u'\n') {
            closeTag();
            // An empty line has width 0, so AddTextObject adds nothing and the spacer alone makes
            // the break.
            AddTextObject(Zemble::Utf16::ToUtf8(builder), width);
            lastRowWidth = 0.0f;
            AddNewLine();
            builder.clear();
            width = 0;
            reopenTag();
            ++k;
            continue;
        }
        if (c == u'<' && k + 1 < s.size()) {
            const std::size_t j = s.find(u'>', k + 1);
            // A "<" with no ">" after it is an ordinary character.
            if (j != std::u16string::npos) {
                // Tags go into the piece but add nothing to width, because they are not drawn.
                if (s[k + 1] != u'/') {
                    tag = s.substr(k + 1, j - k - 1);
                    tagName = tag.substr(0, tag.find(u'='));
                    builder += u"<" + tag + u">";
                } else {
                    builder += u"</" + s.substr(k + 2, j - k - 2) + u">";
                    tag.clear();
                    tagName.clear();
                }
                k = j + 1;
                continue;
            }
        }
        std::size_t units = 1;
        const char32_t ch = CodePointAt(s, k, units);
        const int advance = Advance(font, ch, size, style);
        float available = W - lastRowWidth;
        // A row that is exactly full counts as a fresh one, so the text continues at full width
        // without a cut.
        if (Zemble::Mathf::Approximately(available, 0.0f)) {
            lastRowWidth = 0.0f;
            available = W;
        }
        // A character that would exactly fill the row also moves on. With W = 100 and lastRowWidth
        // = 60, 40 is available; at width 30 an advance of 10 cuts here, and the character starts
        // the next piece with width 10.
        if (available <= static_cast<float>(advance + width)) {
            closeTag();
            AddTextObject(Zemble::Utf16::ToUtf8(builder), width);
            // Has to follow AddTextObject, which adds the finished piece's width to lastRowWidth;
            // the next piece starts on a new row.
            lastRowWidth = 0.0f;
            builder.clear();
            reopenTag();
            width = 0;
        }
        if (units == 1) builder.push_back(c);
        else builder.append(s, k, units);
        width += advance;
        k += units;
    }
    if (!builder.empty()) AddTextObject(Zemble::Utf16::ToUtf8(builder), width);
}

void RichTextBase::AddTextObject(const std::string& text, int width) {
    // Width 0 means that nothing visible was measured, so a builder holding only tags makes no
    // child.
    if (width <= 0 || text.empty() || !Prepare() || !textPrefab) return;
    Zemble::UI::Text* piece = nullptr;
    Zemble::GameObject* pooled = TakeFromPool(kTextItemName);
    if (pooled) {
        piece = pooled->GetComponent<Zemble::UI::Text>();
        if (piece) {
            // The pool is shared by the whole class, so a reused piece may have been made from
            // another group's template; its size and font settings are set again from this one.
            if (auto* rt = pooled->GetComponent<Zemble::RectTransform>()) rt->SetSizeDelta(textPrefab->rectTransform()->sizeDelta());
            piece->SetFontSize(textPrefab->fontSize());
            piece->SetAlignment(textPrefab->alignment());
            piece->SetFont(textPrefab->font());
        }
    }
    if (!piece) {
        piece = dynamic_cast<Zemble::UI::Text*>(Zemble::Object::Instantiate(textPrefab.get(), transform(), false));
        if (!piece) return;
        piece->gameObject()->SetName(kTextItemName);
    }
    // The row fit was already worked out in AddText, so the piece must not wrap or truncate by
    // itself.
    piece->SetHorizontalOverflow(Zemble::HorizontalWrapMode::Overflow);
    piece->SetVerticalOverflow(Zemble::VerticalWrapMode::Overflow);
    piece->SetText(text);
    piece->transform()->SetParent(flowLayout->transform(), false);
    if (pooled) pooled->SetActive(true);
    childrens.push_back(piece->gameObject());
    UpdateRowLastWidth(static_cast<float>(width));
}

void RichTextBase::AddNewLine() {
    if (!Prepare()) return;
    // The spacer takes up what is left of the row by the layout's own LastRowWidth, not this
    // group's lastRowWidth field. It stays 0.001 short of the full rest, and a full row gives 0: a
    // working width of 300 with 120 used gives 179.999.
    const float w = std::max(flowLayout->WorkingRowWidth() - flowLayout->LastRowWidth() - 0.001f, 0.0f);
    Zemble::GameObject* spacer = TakeFromPool(kNewLineName);
    const bool pooledSpacer = spacer != nullptr;
    if (!spacer) {
        spacer = Zemble::GameObject::Create(NewLineName());
        spacer->AddComponent<Zemble::RectTransform>();
    }
    // A reused spacer keeps its one layout element.
    auto* element = spacer->GetComponent<Zemble::UI::LayoutElement>();
    if (!element) element = spacer->AddComponent<Zemble::UI::LayoutElement>();
    element->SetPreferredWidth(w);
    spacer->transform()->SetParent(flowLayout->transform(), true);
    if (pooledSpacer) spacer->SetActive(true);
    childrens.push_back(spacer);
}

void RichTextBase::AddObject(Zemble::GameObject* object) {
    if (!object || !Prepare()) return;
    Zemble::AliveCheck alive(this);
    Zemble::AliveCheck added(object);
    // The new parent's scripts hear of it and may destroy either.
    object->transform()->SetParent(flowLayout->transform(), false);
    if (!alive || !added) return;
    // The object is recorded once whatever KeepsZeroWidthObjects returns; the flag only decides
    // whether that happens before or after measuring.
    if (KeepsZeroWidthObjects()) childrens.push_back(object);
    float width = 0.0f;
    if (auto* rt = object->GetComponent<Zemble::RectTransform>()) width = rt->rect().width;
    // The wider of the rect and the measured text counts: a rect of 40 with text advances of 50
    // gives max(40, 10 + 50) = 60.
    if (auto* text = object->GetComponentInChildren<Zemble::UI::Text>()) width = std::max(width, GetTextBtnWidth(text, 10.0f));
    // An object without width leaves the running row width alone, so it does not add spacing
    // either.
    if (width > 0.0f) {
        UpdateRowLastWidth(width);
        if (!KeepsZeroWidthObjects()) childrens.push_back(object);
    } else if (!KeepsZeroWidthObjects()) {
        // Still recorded, so Clear gives it back like any other piece.
        childrens.push_back(object);
    }
}

// Adds up the advances on top of start as if the text were on one line. Complete tags are skipped,
// and a "<" with no ">" after it is measured as a character, as in AddText.
float RichTextBase::GetTextBtnWidth(Zemble::UI::Text* text, float start) {
    Zemble::Font* font = text->font();
    const std::u16string s = Zemble::Utf16::FromUtf8(text->text());
    if (font) font->RequestCharactersInTexture(s, text->fontSize(), text->fontStyle());
    float result = start;
    std::size_t k = 0;
    while (k < s.size()) {
        if (s[k] == u'<' && k + 1 < s.size()) {
            const std::size_t j = s.find(u'>', k + 1);
            if (j != std::u16string::npos) {
                k = j + 1;
                continue;
            }
        }
        std::size_t units = 1;
        const char32_t ch = CodePointAt(s, k, units);
        result += static_cast<float>(Advance(font, ch, text->fontSize(), text->fontStyle()));
        k += units;
    }
    return result;
}

void RichTextBase::UpdateRowLastWidth(float width) {
    if (!flowLayout) return;
    lastRowWidth += flowLayout->Spacing().x + width;
    // An item that does not fit starts the next row, where it counts without spacing. With a row
    // of 300, spacing 5 and 250 used, a width of 60 makes 315, so the row width becomes 60; a sum
    // of exactly 300 stays on the row.
    if (lastRowWidth > flowLayout->WorkingRowWidth()) lastRowWidth = width;
}

void RichTextBase::Clear() {
    // The widths start again first: a script run below (the pool's callback, an item's
    // OnDisable) may already add the group's next objects.
    if (Prepare()) flowLayout->SetLastRowWidth(0.0f);
    lastRowWidth = 0.0f;
    Pool& pool = ClassPool();
    if (pool.PoolTransform) {
        PushPool(childrens);
        return;
    }
    std::vector<Zemble::Ref<Zemble::GameObject>> taken = std::move(childrens);
    childrens.clear();
    for (const Zemble::Ref<Zemble::GameObject>& child : taken) {
        Zemble::GameObject* go = child.get();
        if (!go) continue;
        // Detached first, so the layout no longer has it as a child. The handle is tested again
        // afterwards because the parent change can run scripts that destroy the object.
        go->transform()->SetParent(nullptr);
        if (child) Zemble::Object::Destroy(go);
    }
}

// Both names count: new spacers are named by NewLineName(), which a derived class may override,
// while the pool is always asked for kNewLineName.
bool RichTextBase::IsSpacer(const Zemble::GameObject* go) const { return go->name() == kNewLineName || go->name() == NewLineName(); }

void RichTextBase::PushPool(std::vector<Zemble::Ref<Zemble::GameObject>>& objects) {
    Pool& pool = ClassPool();
    if (!pool.PoolTransform) return;
    // Taken out before any script runs: the pool's callback or an item's OnDisable may add to
    // the list (reallocating it), clear the pool or close the group's panel.
    std::vector<Zemble::Ref<Zemble::GameObject>> taken = std::move(objects);
    objects.clear();
    // A group closed under the walk stops: the pieces not yet given back went with it.
    Zemble::AliveCheck alive(this);
    for (const Zemble::Ref<Zemble::GameObject>& object : taken) {
        if (!alive) return;
        // Destroyed behind the group's back (or by a callback for an earlier item): nothing to pool.
        Zemble::GameObject* go = object.get();
        if (!go) continue;
        // Read again for each item, since a script run for an earlier one may have cleared the
        // pool.
        Zemble::Transform* poolTransform = pool.PoolTransform.get();
        if (!poolTransform) {
            // The pool was cleared under the walk: the rest go as they do without one.
            Zemble::Object::Destroy(go);
            continue;
        }
        const bool text = go->name() == kTextItemName;
        if (text || IsSpacer(go)) {
            auto& cache = text ? pool.TextChache : pool.NewLineCache;
            auto& count = text ? pool.TextItemCacheCount : pool.NewLineCacheCount;
            // The limit holds for each cache separately: with 30 text pieces held, the next one is
            // destroyed while spacers may still be taken in.
            if (count >= kCacheLimit) {
                Zemble::Object::Destroy(go);
                continue;
            }
            ++count;
            cache.emplace_back(go);
            go->SetActive(false);
            // The item is counted and cached before SetActive runs its scripts, which may destroy
            // it or clear the pool, so both handles are tested again before the move.
            if (object && pool.PoolTransform) go->transform()->SetParent(pool.PoolTransform.get(), false);
        } else if (pool.BackPoolCallback) {
            // Called from a copy: the callback may clear the pool, which frees the one it runs in.
            auto callback = pool.BackPoolCallback;
            callback(go);
        } else {
            Zemble::Object::Destroy(go);
        }
    }
}

// The object is woken while it still has the parent it was pooled under; the caller has to move
// it.
Zemble::GameObject* RichTextBase::PopPool(const std::string& kind) {
    Zemble::GameObject* go = TakeFromPool(kind);
    if (go) go->SetActive(true);
    return go;
}

// Hands out the piece cached last, still inactive and with its local position reset. Null means an
// unknown kind or an empty cache, and the caller then creates a new object.
Zemble::GameObject* RichTextBase::TakeFromPool(const std::string& kind) {
    Pool& pool = ClassPool();
    const bool text = kind == kTextItemName;
    if (!text && kind != kNewLineName) return nullptr;
    auto& cache = text ? pool.TextChache : pool.NewLineCache;
    auto& count = text ? pool.TextItemCacheCount : pool.NewLineCacheCount;
    while (count > 0 && !cache.empty()) {
        // Lowered for dead entries too, so that the count stays in step with the cache.
        --count;
        Zemble::GameObject* go = cache.back().get();
        cache.pop_back();
        // A pooled object destroyed elsewhere (its pool's parent went away) is skipped.
        if (!go) continue;
        TransformExtensions::SetLocalPosition(go->transform(), 0.0f, 0.0f, 0.0f);
        return go;
    }
    return nullptr;
}

} // namespace Takrel
