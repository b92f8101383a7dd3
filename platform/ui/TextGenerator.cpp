/*
 * Turns UTF-8 text into positioned glyph quads in three stages: conversion to UTF-16, an optional
 * search for the best font size, and the layout itself. Populate is the entry point and keeps its
 * last text and settings, so a repeated request costs only a comparison. Layout writes the shared
 * result members, and its widestLine_ and fullHeight_ are what Fits and the two preferred-size
 * methods read afterwards, so those reads are meaningful only after a layout. Inside Layout
 * everything is indexed by UTF-16 unit and measured in pixels; division by the scale factor
 * happens only as results are stored.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace Zemble {

namespace {

// Tags longer than this are text: the scan for ">" stays bounded on long inputs.
constexpr size_t kMaxTagLength = 128;

// None means the characters are not a recognised tag, so they stay in the text and are drawn as
// written.
enum class TagKind { None, Bold, Italic, Size, Color, Material };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    size_t begin = 0, end = 0; // [begin, end) in UTF-16 units
    int size = 0;
    Color color;
};

// Accepts plain digits only, so a sign, a quote or a space fails. The limit of six digits keeps
// the value at 999999 or below, which cannot overflow the int.
std::optional<int> ParseInt(std::u16string_view s) {
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + int(c - u'0');
    }
    return v;
}

int Hex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads a colour tag's value, either hexadecimal or a name, and gives nullopt for anything else,
// which leaves the whole tag as visible text.
std::optional<Color> ParseColor(std::u16string_view s) {
    // Quotes are stripped only as a pair; a single leading or trailing quote stays in the value
    // and makes it fail to match.
    if (!s.empty() && s.front() == u'"' && s.size() >= 2 && s.back() == u'"') s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == u'#') {
        s.remove_prefix(1);
        if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
        int v[8];
        for (size_t i = 0; i < s.size(); ++i)
            if ((v[i] = Hex(s[i])) < 0) return std::nullopt;
        // With three or four digits each one is doubled by the factor 17, so "#f80" gives 255, 136
        // and 0 before the division by 255. With six or eight, two digits form a channel: "80" is
        // 8 * 16 + 0 = 128.
        auto ch = [&](int i) {
            return s.size() <= 4 ? (v[i] * 17) / 255.0f : (v[2 * i] * 16 + v[2 * i + 1]) / 255.0f;
        };
        bool alpha = s.size() == 4 || s.size() == 8;
        return Color(ch(0), ch(1), ch(2), alpha ? ch(3) : 1.0f);
    }
    struct Named { const char16_t* name; Color color; };
    static const Named names[] = {
        {u"red", Color::red}, {u"green", Color(0, 0.5f, 0, 1)}, {u"blue", Color::blue}, {u"white", Color::white},
        {u"black", Color::black}, {u"yellow", Color(1, 1, 0, 1)}, {u"cyan", Color::cyan}, {u"aqua", Color::cyan},
        {u"magenta", Color::magenta}, {u"fuchsia", Color::magenta}, {u"grey", Color(0.5f, 0.5f, 0.5f, 1)},
        {u"gray", Color(0.5f, 0.5f, 0.5f, 1)}, {u"orange", Color(1, 0.647f, 0, 1)}, {u"purple", Color(0.5f, 0, 0.5f, 1)},
        {u"brown", Color(0.647f, 0.165f, 0.165f, 1)}, {u"lime", Color::green}, {u"navy", Color(0, 0, 0.5f, 1)},
        {u"olive", Color(0.5f, 0.5f, 0, 1)}, {u"teal", Color(0, 0.5f, 0.5f, 1)}, {u"silver", Color(0.75f, 0.75f, 0.75f, 1)},
        {u"maroon", Color(0.5f, 0, 0, 1)}, {u"darkblue", Color(0, 0, 0.545f, 1)}, {u"lightblue", Color(0.678f, 0.847f, 0.902f, 1)},
    };
    // The comparison is exact and case-sensitive, so "Red" is not a colour name here.
    for (const Named& n : names)
        if (s == n.name) return n.color;
    return std::nullopt;
}

// Reads a tag starting at '<' (text[at]); kind None when the characters are not a tag.
Tag ReadTag(const std::u16string& text, size_t at) {
    Tag t;
    size_t close = std::u16string::npos;
    // Another "<" or a line feed ends the scan, so a tag never spans two lines, and in "a < b <i>"
    // the first "<" is given up before the real tag is reached.
    for (size_t i = at + 1; i < text.size() && i - at <= kMaxTagLength; ++i) {
        if (text[i] == u'>') { close = i; break; }
        if (text[i] == u'<' || text[i] == u'\n') break;
    }
    if (close == std::u16string::npos) return t;
    std::u16string_view body(text.data() + at + 1, close - at - 1);
    t.begin = at;
    t.end = close + 1;
    // A closing tag must be just the slash and the name. An unknown name leaves kind at None even
    // though begin and end are already set, so callers have to test kind first.
    if (!body.empty() && body[0] == u'/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == u"b") t.kind = TagKind::Bold;
        else if (body == u"i") t.kind = TagKind::Italic;
        else if (body == u"size") t.kind = TagKind::Size;
        else if (body == u"color") t.kind = TagKind::Color;
        else if (body == u"material") t.kind = TagKind::Material;
        return t;
    }
    if (body == u"b") { t.kind = TagKind::Bold; return t; }
    if (body == u"i") { t.kind = TagKind::Italic; return t; }
    size_t eq = body.find(u'=');
    if (eq == std::u16string_view::npos) return t;
    std::u16string_view name = body.substr(0, eq), value = body.substr(eq + 1);
    if (name == u"size") {
        // Zero and unparsable sizes leave the tag as text. Larger ones are capped at 500, before
        // the scale factor is applied.
        if (auto v = ParseInt(value); v && *v > 0) { t.kind = TagKind::Size; t.size = std::min(*v, 500); }
    } else if (name == u"color") {
        if (auto c = ParseColor(value)) { t.kind = TagKind::Color; t.color = *c; }
    } else if (name == u"material") {
        // A material tag needs a numeric value to be recognised. Its characters are then hidden
        // like those of other tags, but Layout changes no style for it.
        if (ParseInt(value)) t.kind = TagKind::Material;
    }
    return t;
}

// The ranges reach beyond ideographs proper to kana, Hangul syllables and full-width forms. The
// wrapping step allows a line break on either side of such a character, as these scripts often run
// without spaces.
bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// One UTF-16 unit as the layout sees it.
struct TextGenerator::Unit {
    char32_t code = 0;     // the code point (on a pair's first unit; 0 on its second)
    bool tag = false;      // part of a matched rich-text tag
    int size = 0;          // pixel size
    FontStyle style = FontStyle::Normal;
    Color color;
    // Set only when a quad will be drawn. A space has an advance but no glyph, so the pen moves
    // and nothing is emitted.
    bool hasGlyph = false;
    CharacterInfo info;
    int advance = 0;
};

// Malformed input never stops the conversion: a byte that cannot start or complete a sequence
// becomes U+FFFD and reading resumes at the very next byte. A three-byte sequence cut off after
// two bytes therefore yields two replacement characters.
std::u16string TextGenerator::ToUTF16(std::string_view s) {
    std::u16string out;
    // No UTF-8 byte produces more than one UTF-16 unit, so the byte count is a sufficient upper
    // bound.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) len = 4, cp = c & 0x07;
        else len = 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Encoded surrogates are refused as well, so the surrogates in the output come only from
        // the pair split below.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Splits the code point into a surrogate pair. U+1F600 becomes 0xF600 after the
        // subtraction; its upper ten bits 0x3D give 0xD83D and its lower ten bits 0x200 give
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    // The comparison sees the text and the settings, including the font pointer, but not the state
    // of the font behind it. After a change inside the font, Invalidate is needed to force a new
    // layout.
    if (valid_ && text == lastText_ && settings == lastSettings_) return settings.font != nullptr;
    lastText_ = std::string(text);
    lastSettings_ = settings;
    valid_ = true;
    verts_.clear();
    characters_.clear();
    lines_.clear();
    glyphOfUnit_.clear();
    characterCountVisible_ = 0;
    rectExtents_ = Rect();
    if (!settings.font || !settings.font->loaded()) return false;

    std::u16string units = ToUTF16(text);
    fontSizeUsedForBestFit_ = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        // The largest size that fits the extents, by bisection (layout width and height both
        // grow with the size).
        int lo = std::max(1, settings.resizeTextMinSize), hi = std::max(lo, settings.resizeTextMaxSize);
        // Starting from the minimum means that size is used even when nothing fits. For sizes 10
        // to 40 with 22 the largest that fits, the probes are 25, 17, 21, 23 and 22.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Layout(units, settings, mid);
            if (Fits(settings)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        fontSizeUsedForBestFit_ = best;
    }
    // Needed after the search too, because the last size probed may not be the best one and each
    // probe overwrites the results.
    Layout(units, settings, fontSizeUsedForBestFit_);
    return true;
}

bool TextGenerator::PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings) {
    return Populate(text, settings);
}

// Judges the most recent Layout call. It relies on measures taken before vertical truncation, so
// lines that would be dropped still count against the size. Half a pixel of tolerance absorbs
// rounding.
bool TextGenerator::Fits(const TextGenerationSettings& settings) const {
    float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    Vector2 ext = settings.generationExtents * scale;
    return widestLine_ <= ext.x + 0.5f && fullHeight_ <= ext.y + 0.5f;
}

void TextGenerator::Layout(const std::u16string& text, const TextGenerationSettings& settings, int baseSize) {
    verts_.clear();
    characters_.clear();
    lines_.clear();
    glyphOfUnit_.assign(text.size(), -1);
    Font* font = settings.font;
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    const Vector2 ext = settings.generationExtents * scale;
    // Glyphs are requested at whole pixel sizes of at least 1: size 14 at scale 1.5 gives 21.
    const int basePixels = std::max(1, int(std::lround(baseSize * scale)));

    // Styles per unit, from the tags that have a matching closing tag.
    std::vector<Unit> u(text.size());
    std::vector<Tag> matched;
    if (settings.richText) {
        std::vector<Tag> open;
        for (size_t i = 0; i < text.size();) {
            if (text[i] != u'<') { ++i; continue; }
            Tag t = ReadTag(text, i);
            if (t.kind == TagKind::None) { ++i; continue; }
            if (!t.closing) {
                open.push_back(t);
            } else {
                // The nearest open tag of that kind; tags opened inside it and left open are text.
                auto it = std::find_if(open.rbegin(), open.rend(), [&](const Tag& o) { return o.kind == t.kind; });
                if (it == open.rend()) { ++i; continue; }
                // Converts the reverse iterator to a plain index. Cutting the list back to it also
                // discards tags opened later, so in "<b>x<i>y</b>" the "<i>" stays visible and a
                // later "</i>" finds no partner.
                size_t at = size_t(open.rend() - it) - 1;
                matched.push_back(open[at]);
                matched.push_back(t);
                open.resize(at);
            }
            i = t.end;
        }
        // An inner pair is recorded before the outer one that encloses it, while the walk below
        // consumes tags strictly by position.
        std::sort(matched.begin(), matched.end(), [](const Tag& a, const Tag& b) { return a.begin < b.begin; });
    }
    struct Style { TagKind kind; int size; Color color; };
    std::vector<Style> stack;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (next < matched.size() && matched[next].begin == i) {
            const Tag& t = matched[next++];
            if (t.closing) {
                auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Style& s) { return s.kind == t.kind; });
                // A reverse iterator's base() refers to the element after it, so the step by one
                // is what makes erase remove the matched entry itself.
                if (it != stack.rend()) stack.erase(std::next(it).base());
            } else {
                stack.push_back({t.kind, t.size, t.color});
            }
            for (size_t k = t.begin; k < t.end; ++k) u[k].tag = true;
        }
        Unit& x = u[i];
        // Tags add to the component's own style and cannot take it away: an italic text (2) inside
        // a bold tag becomes 3. The stack is walked from the outermost tag inwards, so the
        // innermost size or colour wins.
        int style = int(settings.fontStyle);
        x.size = basePixels;
        x.color = settings.color;
        for (const Style& s : stack) {
            if (s.kind == TagKind::Bold) style |= 1;
            else if (s.kind == TagKind::Italic) style |= 2;
            else if (s.kind == TagKind::Size) x.size = std::max(1, int(std::lround(s.size * scale)));
            else if (s.kind == TagKind::Color) x.color = s.color;
        }
        x.style = FontStyle(style);
    }

    // Code points, glyphs and advances.
    for (size_t i = 0; i < text.size(); ++i) {
        Unit& x = u[i];
        char16_t c = text[i];
        // The second half keeps code 0 and advance 0. The later steps depend on this to avoid
        // counting the character twice.
        if (IsLow(c) && i > 0 && IsHigh(text[i - 1])) continue; // second half of a pair
        x.code = c;
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1]))
            x.code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
        if (x.tag || x.code == u'\n' || x.code == u'\r') continue;
        char16_t buf[2] = {text[i], x.code >= 0x10000 ? text[i + 1] : u'\0'};
        char32_t lookup = x.code == u'\t' ? U' ' : x.code;
        char16_t space = u' ';
        // The font is asked to provide the character at this size and style before its metrics are
        // read. A tab has no glyph of its own here; it borrows the space and takes four times its
        // advance.
        font->RequestCharactersInTexture(x.code == u'\t' ? std::u16string_view(&space, 1)
                                                        : std::u16string_view(buf, x.code >= 0x10000 ? 2 : 1),
                                         x.size, x.style);
        CharacterInfo info;
        // A character the font cannot supply keeps a zero advance and takes up no room on the
        // line.
        if (!font->GetCharacterInfo(lookup, info, x.size, x.style)) continue;
        x.advance = x.code == u'\t' ? info.advance * 4 : info.advance;
        x.info = info;
        // The no-break space (0xA0) moves the pen without a quad, but unlike a plain space it
        // offers no break and counts towards the line's width.
        x.hasGlyph = x.code != u' ' && x.code != u'\t' && x.code != 0xA0 && info.glyphWidth() > 0 && info.glyphHeight() > 0;
    }

    // Line breaks: at line feeds, and with wrapping where a glyph would pass the width, at the
    // last space or ideograph boundary on the line (mid-word when there is none).
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && ext.x > 0;
    // Holds the first unit of each line, so the lines cover the text without gaps. There is at
    // least one line even for empty text, and a final line feed opens an empty last line.
    std::vector<size_t> starts{0};
    {
        int x = 0;
        size_t lastBreak = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const Unit& un = u[i];
            if (un.tag) continue;
            if (un.code == u'\n') {
                starts.push_back(i + 1);
                x = 0;
                lastBreak = 0;
                continue;
            }
            size_t lineStart = starts.back();
            if (IsIdeograph(un.code) && i > lineStart) lastBreak = i;
            bool space = un.code == u' ' || un.code == u'\t';
            // Spaces never force a break, and a line must already hold a unit before it can be
            // broken, so a glyph wider than the rectangle still gets placed. With advances of 10
            // and a width of 50, "aaa bbb" overflows at the second "b" and breaks after the space,
            // at index 4.
            if (wrap && !space && un.advance > 0 && x + un.advance > ext.x + 0.01f && i > lineStart) {
                size_t k = lastBreak > lineStart ? lastBreak : i;
                starts.push_back(k);
                x = 0;
                // Units after the break point were already measured on the old line, so their
                // advances are carried over to the new one. In the example above that is the first
                // "b", 10 pixels.
                for (size_t j = k; j < i; ++j) x += u[j].advance;
                lastBreak = 0;
            }
            x += un.advance;
            if (space || IsIdeograph(un.code)) lastBreak = i + 1;
        }
    }

    // Line heights and widths (trailing spaces hang past the edge).
    struct Line { size_t begin, end; int size; int ascent; int height; int width; int minX; };
    std::vector<Line> ls;
    for (size_t l = 0; l < starts.size(); ++l) {
        Line ln{starts[l], l + 1 < starts.size() ? starts[l + 1] : text.size(), 0, 0, 0, 0, 0};
        int maxSize = 0, w = 0, trimmed = 0, minX = 0;
        bool first = true;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            if (u[i].tag || u[i].code == u'\n' || u[i].code == 0) continue;
            maxSize = std::max(maxSize, u[i].size);
            // Remembers the blank space to the left of the line's first drawn glyph, used only
            // when aligning by geometry.
            if (first && u[i].hasGlyph) { minX = u[i].info.minX; first = false; }
            w += u[i].advance;
            bool space = u[i].code == u' ' || u[i].code == u'\t';
            // The width is fixed at the last non-space character: "ab" and two spaces, each 10
            // wide, measure 20 rather than 40.
            if (!space) trimmed = w;
        }
        // A line without characters still takes up the height of the base size.
        if (maxSize == 0) maxSize = basePixels;
        ln.size = maxSize;
        ln.ascent = font->ascent(maxSize);
        ln.height = font->lineHeight(maxSize);
        ln.width = trimmed;
        ln.minX = settings.alignByGeometry ? minX : 0;
        ls.push_back(ln);
    }

    // Vertical placement: line tops from 0 downwards; spacing scales the step between lines.
    std::vector<float> tops(ls.size());
    float y = 0;
    for (size_t l = 0; l < ls.size(); ++l) {
        tops[l] = y;
        y -= ls[l].height * settings.lineSpacing;
    }
    // Spacing affects only the steps between lines, and the last line counts with its full height.
    // Two lines of 20 at spacing 1.5 have tops 0 and -30, 50 in total.
    float fullHeight = ls.empty() ? 0.0f : -(tops.back()) + ls.back().height;
    widestLine_ = 0;
    for (const Line& ln : ls) widestLine_ = std::max(widestLine_, float(ln.width - ln.minX));
    fullHeight_ = fullHeight;

    // Lines that fit (vertical truncation drops whole lines, the first line included).
    size_t kept = ls.size();
    // Lines of 20 at spacing 1 end at 20, 40 and 60, so an extent of 50 keeps two. The first line
    // that does not fit ends the text, even if a later, smaller one would have.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && !settings.generateOutOfBounds) {
        for (size_t l = 0; l < ls.size(); ++l)
            if (-tops[l] + ls[l].height > ext.y + 0.5f) { kept = l; break; }
    }
    float keptHeight = kept == 0 ? 0.0f : -tops[kept - 1] + ls[kept - 1].height;

    const int anchor = int(settings.textAnchor);
    // The anchor counts row by row, three columns to a row: value 5 is column 2 (right) and row 1
    // (middle).
    const int column = anchor % 3, row = anchor / 3;
    // The rectangle's left and top edges seen from the pivot. A centred pivot with extents of 100
    // by 40 gives -50 and 20.
    const float left = -settings.pivot.x * ext.x, top = (1.0f - settings.pivot.y) * ext.y;
    float yOffset = top;
    // When truncating, the lines that remain are aligned as a block, without reserving room for
    // the dropped ones. An overflowing block taller than the rectangle makes the difference
    // negative, so a middle anchor lets it stick out at both ends.
    float blockHeight = settings.verticalOverflow == VerticalWrapMode::Truncate ? keptHeight : fullHeight;
    if (row == 1) yOffset = top - std::floor((ext.y - blockHeight) * 0.5f);
    else if (row == 2) yOffset = top - (ext.y - blockHeight);

    characterCountVisible_ = kept == ls.size() ? int(text.size()) : int(ls[kept].begin);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (size_t l = 0; l < ls.size(); ++l) {
        const Line& ln = ls[l];
        // Moving the line left by minX puts the first glyph's visible edge, not its pen position,
        // on the rectangle's edge.
        float xOffset = left - ln.minX;
        if (column == 1) xOffset = left + std::floor((ext.x - (ln.width - ln.minX)) * 0.5f) - ln.minX;
        else if (column == 2) xOffset = left + ext.x - ln.width;
        float lineTop = yOffset + tops[l];
        float baseline = lineTop - ln.ascent;
        // Dropped lines are recorded as well, so the line and character lists describe the whole
        // text while the vertices cover only the kept part.
        lines_.push_back({int(ln.begin), int(std::lround(ln.height / scale)), lineTop / scale,
                          l + 1 < ls.size() ? ln.height * (settings.lineSpacing - 1.0f) / scale : 0.0f});
        float x = xOffset;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            const Unit& un = u[i];
            // Runs for tags, line feeds and second halves too. Because the lines adjoin, the
            // entry's position in the list equals the unit's index in the text.
            characters_.push_back({Vector2(x / scale, lineTop / scale), un.advance / scale});
            if (l < kept && un.hasGlyph && !un.tag) {
                // Must be read before the four vertices are appended, since the index comes from
                // the number of quads so far.
                glyphOfUnit_[i] = int(verts_.size() / 4);
                const CharacterInfo& ci = un.info;
                float x0 = (x + ci.minX) / scale, x1 = (x + ci.maxX) / scale;
                float y0 = (baseline + ci.minY) / scale, y1 = (baseline + ci.maxY) / scale;
                Color32 col(un.color);
                auto vert = [&](float px, float py, const Vector2& uv) {
                    UIVertex v;
                    v.position = Vector3(px, py, 0);
                    v.color = col;
                    v.uv0 = Vector4(uv.x, uv.y, 0, 0);
                    verts_.push_back(v);
                };
                vert(x0, y1, ci.uvTopLeft);
                vert(x1, y1, ci.uvTopRight);
                vert(x1, y0, ci.uvBottomRight);
                vert(x0, y0, ci.uvBottomLeft);
                // The first glyph sets the bounds outright; starting from zero would wrongly pull
                // the pivot point into them.
                if (!any) { minX = x0; maxX = x1; minY = y0; maxY = y1; any = true; }
                minX = std::min(minX, x0); maxX = std::max(maxX, x1);
                minY = std::min(minY, y0); maxY = std::max(maxY, y1);
            }
            x += un.advance;
        }
    }
    rectExtents_ = any ? Rect::MinMaxRect(minX, minY, maxX, maxY) : Rect();
}

// Measures through Populate and so replaces whatever this generator held, including the vertices.
// A caller that still needs its drawn mesh has to ask a second generator. Fixing the settings that
// cannot affect the width lets requests differing only in those reuse the cached layout.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    s.generationExtents = Vector2(0, 0);
    s.textAnchor = TextAnchor::UpperLeft;
    if (!Populate(text, s)) return 0.0f;
    float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    return widestLine_ / scale;
}

// The extents and the horizontal mode are left as given, because the width decides where lines
// wrap and thus how many there are. A width of zero or less turns wrapping off. Best fit is
// disabled, so the height is that of the nominal font size.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    s.textAnchor = TextAnchor::UpperLeft;
    if (!Populate(text, s)) return 0.0f;
    float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    return fullHeight_ / scale;
}

} // namespace Zemble
