/*
 * Parses rich text into lines of runs, each with one size, colour and weight, and measures them.
 * Layout offers every '<' to ApplyTag, which updates the open tags in a TagState; a recognised tag
 * ends the current run, and anything else stays as text. Measure adds up what Layout returns, so
 * measured and drawn sizes agree. StripTags uses the same tag parser and so removes just what
 * Layout would treat as a tag.
 */
#include "platform/engine/gui/GUIText.h"

#include <algorithm>
#include <cstdlib>

namespace Zemble {

namespace {

// Takes 6 or 8 hex digits, with alpha 255 when only 6 are given, and leaves out untouched on
// failure. FF8000 gives 1, 0.502, 0 and alpha 1.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + size_t(k)];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + unsigned(d);
        }
        v[i] = byte;
    }
    out = Color(float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f);
    return true;
}

// Names must match exactly, in lower case.
bool ParseColorValue(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') return ParseHexColor(value.substr(1), out);
    struct Named { const char* name; Color color; };
    static const Named names[] = {{"red", Color(1, 0, 0, 1)}, {"green", Color(0, 0.5f, 0, 1)}, {"blue", Color(0, 0, 1, 1)},
                                  {"white", Color(1, 1, 1, 1)}, {"black", Color(0, 0, 0, 1)}, {"yellow", Color(1, 1, 0, 1)},
                                  {"cyan", Color(0, 1, 1, 1)}, {"orange", Color(1, 0.647f, 0, 1)}, {"grey", Color(0.5f, 0.5f, 0.5f, 1)},
                                  {"gray", Color(0.5f, 0.5f, 0.5f, 1)}, {"lime", Color(0, 1, 0, 1)}};
    for (const auto& n : names)
        if (value == n.name) { out = n.color; return true; }
    return false;
}

// Stacks let a closing tag bring back the enclosing value: after size 20, size 30 and one closing
// tag, 20 applies again. Bold and italic are counts, so nested tags need as many closings.
struct TagState {
    std::vector<int> sizes;
    std::vector<Color> colors;
    int bold = 0, italic = 0;
};

// Applies the tag at the start of `rest` ("<...>"); returns its length or 0 when it is no tag.
size_t ApplyTag(std::string_view rest, TagState& st) {
    size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view tag = rest.substr(1, close - 1);
    size_t length = close + 1;
    if (tag == "b") { ++st.bold; return length; }
    if (tag == "i") { ++st.italic; return length; }
    // A closing tag with nothing open is no tag and stays visible as text.
    if (tag == "/b") { if (st.bold == 0) return 0; --st.bold; return length; }
    if (tag == "/i") { if (st.italic == 0) return 0; --st.italic; return length; }
    if (tag == "/size") { if (st.sizes.empty()) return 0; st.sizes.pop_back(); return length; }
    if (tag == "/color") { if (st.colors.empty()) return 0; st.colors.pop_back(); return length; }
    if (tag.substr(0, 5) == "size=") {
        std::string number(tag.substr(5));
        if (number.empty()) return 0;
        char* end = nullptr;
        long v = std::strtol(number.c_str(), &end, 10);
        // The whole value must be a number from 0 to 1000, so "12px" is refused. The empty value
        // is refused above because strtol would read it as 0.
        if (*end != '\0' || v < 0 || v > 1000) return 0;
        st.sizes.push_back(int(v));
        return length;
    }
    if (tag.substr(0, 6) == "color=") {
        Color c;
        if (!ParseColorValue(tag.substr(6), c)) return 0;
        st.colors.push_back(c);
        return length;
    }
    return 0;
}

} // namespace

// Turns malformed UTF-8 into '?' and resumes at the very next byte, so one bad byte does not
// swallow the valid text after it.
std::u32string GUIText::Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Refuses a byte that cannot start a sequence, and a sequence that would run past the end
        // of the text.
        if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t v = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
            // E9.
            v = (v << 6) | (cc & 0x3F);
        }
        if (!ok) { out.push_back(U'?'); ++i; continue; }
        out.push_back(v);
        i += size_t(extra) + 1;
    }
    return out;
}

float GUIText::Advance(char32_t c, int size) {
    // Everything from 2E80 up counts as wide except the half-width forms: at size 16 a letter
    // advances 12 and a wide character 16.
    bool wide = c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC);
    return float(size) * (wide ? 1.0f : 0.75f);
}

// Always returns at least one line, even for empty text, and each line ends up with a height from
// its runs or the size in force.
std::vector<GUITextLine> GUIText::Layout(std::string_view text, int size, const Color& color, bool bold, bool rich) {
    std::vector<GUITextLine> lines(1);
    TagState st;
    auto current = [&](GUITextRun& run) {
        run.size = st.sizes.empty() ? size : st.sizes.back();
        run.color = st.colors.empty() ? color : st.colors.back();
        run.bold = bold || st.bold > 0;
        run.italic = st.italic > 0;
    };
    GUITextRun run;
    current(run);
    // Closes the run, adds its width to the line and starts the next one from the open tags. Empty
    // runs are dropped, so adjacent tags leave no trace.
    auto flush = [&] {
        if (!run.text.empty()) {
            GUITextLine& line = lines.back();
            for (char32_t c : run.text) line.width += Advance(c, run.size);
            line.runs.push_back(run);
        }
        run = GUITextRun{};
        current(run);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            TagState saved = st;
            size_t length = ApplyTag(text.substr(i), st);
            if (length > 0) {
                // The gathered text must be closed with the style it began with; only the next run
                // takes the state after the tag.
                TagState after = st;
                st = saved;
                flush();
                st = after;
                current(run);
                i += length;
                continue;
            }
        }
        if (text[i] == '\n') {
            flush();
            GUITextLine& done = lines.back();
            // An empty line has no characters to give it a height, so it takes the current size:
            // "a\n\nb" at size 16 makes three lines of 20.
            if (done.height == 0.0f) done.height = LineHeight(run.size);
            lines.emplace_back();
            ++i;
            continue;
        }
        // Steps over the continuation bytes so that Decode receives a whole character.
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        run.text += Decode(text.substr(i, next - i));
        GUITextLine& line = lines.back();
        // The largest run sets the line height: sizes 10 and 20 together give 25.
        line.height = std::max(line.height, LineHeight(run.size));
        i = next;
    }
    flush();
    // Covers a last line without characters, as after a final line break.
    for (GUITextLine& line : lines)
        if (line.height == 0.0f) line.height = LineHeight(line.runs.empty() ? (st.sizes.empty() ? size : st.sizes.back()) : line.runs[0].size);
    return lines;
}

// Empty text still measures one line high, so an empty field keeps its height. Colour and weight
// are dummies here, as neither affects the size.
Vector2 GUIText::Measure(std::string_view text, int size, bool rich) {
    if (text.empty()) return Vector2(0.0f, LineHeight(size));
    Vector2 s;
    for (const GUITextLine& line : Layout(text, size, Color(), false, rich)) {
        s.x = std::max(s.x, line.width);
        s.y += line.height;
    }
    return s;
}

std::string GUIText::StripTags(std::string_view text) {
    std::string out;
    // The state is needed although no style is used: it decides whether a closing tag has a
    // partner. "<b>a</b>" gives "a", while "a</b>" stays whole.
    TagState st;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t length = ApplyTag(text.substr(i), st);
            if (length > 0) { i += length; continue; }
        }
        out.push_back(text[i++]);
    }
    return out;
}

} // namespace Zemble
