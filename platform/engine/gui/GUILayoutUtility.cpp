/*
 * Turns the order of layout calls into rectangles, in two kinds of pass over one shared State. A
 * layout pass appends entries to the group on top of the stack, and EndLayoutPass then measures
 * each root from the leaves up and places it from the top down. An event pass adds nothing to the
 * tree: it rewinds the cursors and returns the stored rectangles in call order. Calls are matched
 * to entries by position and kind alone, so the code that draws must make the same calls in both
 * passes. Areas and windows are roots of their own, laid out apart from the group they are opened
 * in.
 */
#include "platform/engine/gui/GUILayoutUtility.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Zemble {

namespace {

// Stands for "no upper limit" in the maximum sizes. It is an ordinary finite number, so sums of
// several maxima still work.
constexpr float kHuge = 100000.0f;

// The roots and scratch lists own the groups, while the stack holds plain pointers to them. Each
// group is allocated on its own, so those pointers stay valid when a list grows, but not after the
// list is cleared.
struct State {
    bool layout = false;
    std::vector<std::unique_ptr<GUILayoutGroup>> roots;  // [0] is the screen
    // Index of the root that the next BeginArea takes in an event pass. It starts at 1 because
    // root 0 is the screen.
    size_t rootCursor = 0;
    std::vector<GUILayoutGroup*> stack;
    std::vector<std::unique_ptr<GUILayoutGroup>> scratch;  // stand-ins when a later event differs
    Rect lastRect;
    // Kept when the tree is rebuilt, so a window's size from the previous layout pass can still be
    // looked up.
    std::map<int, Vector2> windowSizes;  // measured content sizes of layout windows
};

State& state() {
    static State s;
    return s;
}

// Returns an empty group, so any request for an entry inside it finds nothing and yields an empty
// rectangle. The scratch list keeps it alive until the next pass begins, because the stack and the
// caller may still refer to it.
GUILayoutGroup& Scratch() {
    auto g = std::make_unique<GUILayoutGroup>();
    GUILayoutGroup& ref = *g;
    state().scratch.push_back(std::move(g));
    return ref;
}

// A fixed size in the style switches stretching off on that axis. The size itself is set by the
// caller.
void FromStyle(GUILayoutEntry& e, const GUIStyle& style) {
    e.margin = style.margin;
    e.stretchWidth = style.stretchWidth && style.fixedWidth == 0.0f;
    e.stretchHeight = style.stretchHeight && style.fixedHeight == 0.0f;
}

// The next entry of the current group in an event after Layout (null when the calls differ).
GUILayoutEntry* Next(bool wantGroup) {
    State& s = state();
    if (s.stack.empty()) return nullptr;
    GUILayoutGroup* g = s.stack.back();
    if (g->cursor >= g->entries.size()) return nullptr;
    GUILayoutEntry* e = g->entries[g->cursor].get();
    // A mismatch leaves the cursor where it is, so the entry can still go to a later call of the
    // right kind. If Layout saw a label and then a group, and this event asks for a group first,
    // that request gets null and the label is still found afterwards.
    if (e->IsGroup() != wantGroup) return nullptr;
    ++g->cursor;
    return e;
}

void Add(std::unique_ptr<GUILayoutEntry> e) {
    State& s = state();
    if (s.stack.empty()) return;
    s.stack.back()->entries.push_back(std::move(e));
}

// The lower limit wins when the limits cross: Clamp(50, 10, 3) gives 10.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, std::max(lo, hi))); }

// Each axis is measured before it is placed, since a window's final size depends on its measured
// minimum. A window given as 200 by 100 whose content needs 260 by 80 becomes 260 by 100, and that
// size is stored under its id. Other roots keep the rectangle they were given, even if their
// content is larger.
void LayoutRoot(GUILayoutGroup& g) {
    Rect r = g.rect;
    g.CalcWidth();
    if (g.fitWindow >= 0) r.width = std::max(r.width, g.minWidth);
    g.SetHorizontal(r.x, r.width);
    g.CalcHeight();
    if (g.fitWindow >= 0) {
        r.height = std::max(r.height, g.minHeight);
        state().windowSizes[g.fitWindow] = Vector2(r.width, r.height);
    }
    g.SetVertical(r.y, r.height);
}

} // namespace

// Runs through the options in order, so a later one overrides an earlier one on the same axis. The
// minimum and maximum options move the opposite limit when needed, so that the minimum doesn't end
// up above the maximum.
void GUILayoutEntry::ApplyOptions() {
    for (const GUILayoutOption& o : options) {
        switch (o.type) {
        case GUILayoutOption::Type::FixedWidth: minWidth = maxWidth = o.value; stretchWidth = false; break;
        case GUILayoutOption::Type::FixedHeight: minHeight = maxHeight = o.value; stretchHeight = false; break;
        case GUILayoutOption::Type::MinWidth: minWidth = o.value; maxWidth = std::max(maxWidth, o.value); break;
        case GUILayoutOption::Type::MaxWidth: maxWidth = o.value; minWidth = std::min(minWidth, o.value); break;
        case GUILayoutOption::Type::MinHeight: minHeight = o.value; maxHeight = std::max(maxHeight, o.value); break;
        case GUILayoutOption::Type::MaxHeight: maxHeight = o.value; minHeight = std::min(minHeight, o.value); break;
        case GUILayoutOption::Type::StretchWidth: stretchWidth = o.value != 0.0f; if (stretchWidth) maxWidth = kHuge; break;
        case GUILayoutOption::Type::StretchHeight: stretchHeight = o.value != 0.0f; if (stretchHeight) maxHeight = kHuge; break;
        }
    }
}

namespace {

// One axis of a layout pass: the entry's sizes on it, its margins and padding, how it is
// measured and how it is placed.
struct LayoutAxis {
    float GUILayoutEntry::*min;
    float GUILayoutEntry::*max;
    bool GUILayoutEntry::*stretch;
    int RectOffset::*lead;
    int RectOffset::*trail;
    float GUILayoutGroup::*content;
    // Both of these point to virtual methods, so calling them on a nested group runs the group's
    // version and descends into its entries.
    void (GUILayoutEntry::*measure)();
    void (GUILayoutEntry::*place)(float, float);
};

constexpr LayoutAxis kHorizontal{&GUILayoutEntry::minWidth, &GUILayoutEntry::maxWidth, &GUILayoutEntry::stretchWidth,
                                 &RectOffset::left, &RectOffset::right, &GUILayoutGroup::contentWidth,
                                 &GUILayoutEntry::CalcWidth, &GUILayoutEntry::SetHorizontal};
constexpr LayoutAxis kVertical{&GUILayoutEntry::minHeight, &GUILayoutEntry::maxHeight, &GUILayoutEntry::stretchHeight,
                               &RectOffset::top, &RectOffset::bottom, &GUILayoutGroup::contentHeight,
                               &GUILayoutEntry::CalcHeight, &GUILayoutEntry::SetVertical};

// Measures the group on one axis from its entries: along the group's direction their sizes add
// up, across it the largest counts. A group with a stretching entry stretches on that axis
// itself (its options may still say otherwise), so the room reaches the entry that wants it.
void MeasureGroup(GUILayoutGroup& g, const LayoutAxis& a, bool along) {
    float lo = 0, hi = 0;
    bool anyStretch = false;
    // Each entry is measured before its sizes are read, which makes the measuring run from the
    // innermost groups outwards.
    for (auto& e : g.entries) {
        ((*e).*a.measure)();
        float m = float(e->margin.*a.lead + e->margin.*a.trail);
        // Two entries of 100 and 60, each with 4 of margin in total, need 168 along the group and
        // 104 across it. Neighbouring margins add up; they don't overlap.
        if (along) {
            lo += (*e).*a.min + m;
            hi += (*e).*a.max + m;
        } else {
            lo = std::max(lo, (*e).*a.min + m);
            hi = std::max(hi, (*e).*a.max + m);
        }
        anyStretch = anyStretch || (*e).*a.stretch;
    }
    float pad = float(g.padding.*a.lead + g.padding.*a.trail);
    // A scroll view asks only for its padding, so it can be smaller than what it holds. The size
    // its entries need is kept aside for the placing step.
    if (g.scroll) {
        g.*a.content = lo;
        g.*a.min = pad;
        g.*a.max = kHuge;
        g.*a.stretch = true;
    } else {
        g.*a.min = lo + pad;
        // Without a stretching entry the maximum stays at what the entries need. A group that is
        // marked as stretching then still ends at its content size: offered 500 with both limits
        // at 200, it gets 200.
        g.*a.max = std::max(hi + pad, g.*a.min);
        if (anyStretch) {
            g.*a.max = kHuge;
            g.*a.stretch = true;
        }
    }
    // Has to come last, and again at each measuring, because the lines above have just overwritten
    // the limits that the options set.
    g.ApplyOptions();
}

// Places the entries within `inner` from `origin`: across the group's direction each entry
// takes the whole room (if it stretches), along it they follow one another and share what is left.
void PlaceEntries(std::vector<std::unique_ptr<GUILayoutEntry>>& entries, const LayoutAxis& a, bool along, float origin, float inner) {
    auto margins = [&](const GUILayoutEntry& e) { return float(e.margin.*a.lead + e.margin.*a.trail); };
    if (!along) {
        for (auto& e : entries) {
            // An entry whose minimum exceeds the room keeps that minimum and runs past the edge.
            float avail = inner - margins(*e);
            float size = (*e).*a.stretch ? Clamp(avail, (*e).*a.min, (*e).*a.max) : (*e).*a.min;
            ((*e).*a.place)(origin + float(e->margin.*a.lead), size);
        }
        return;
    }
    float total = 0;
    int stretchers = 0;
    for (auto& e : entries) {
        total += (*e).*a.min + margins(*e);
        if ((*e).*a.stretch) ++stretchers;
    }
    // With 400 of room, a fixed entry of 100, a stretching one with minimum 50 and a flexible
    // space of 0, the total is 150 and 250 is left. Each of the two stretching entries gains 125,
    // giving 100, 175 and 125 if their maxima allow. If the entries need more than the room,
    // nothing is shared out and they keep their minimum sizes.
    float extra = std::max(0.0f, inner - total);
    float cursor = origin;
    for (auto& e : entries) {
        float size = (*e).*a.min;
        if ((*e).*a.stretch && stretchers > 0) size = Clamp((*e).*a.min + extra / float(stretchers), (*e).*a.min, (*e).*a.max);
        cursor += float(e->margin.*a.lead);
        ((*e).*a.place)(cursor, size);
        cursor += size + float(e->margin.*a.trail);
    }
}

} // namespace

// Widths add up in a horizontal group and compete for the largest in a vertical one, hence the
// negated flag here and the plain one for heights.
void GUILayoutGroup::CalcWidth() { MeasureGroup(*this, kHorizontal, !vertical); }

void GUILayoutGroup::CalcHeight() { MeasureGroup(*this, kVertical, vertical); }

// Stores the group's own rectangle first, then places the entries inside the padding. For a scroll
// view 200 wide with 10 of padding on each side, the inner room is 180: content needing 500 is
// laid out 500 wide, while content needing 100 is widened to 180 so that it fills the view.
void GUILayoutGroup::SetHorizontal(float x, float width) {
    rect.x = x;
    rect.width = width;
    float inner = width - float(padding.horizontal());
    float origin = x + float(padding.left);
    if (scroll) {
        contentWidth = std::max(inner, contentWidth);
        inner = contentWidth;
        origin = 0;  // content coordinates
    }
    PlaceEntries(entries, kHorizontal, !vertical, origin, inner);
}

void GUILayoutGroup::SetVertical(float y, float height) {
    rect.y = y;
    rect.height = height;
    float inner = height - float(padding.vertical());
    float origin = y + float(padding.top);
    if (scroll) {
        contentHeight = std::max(inner, contentHeight);
        inner = contentHeight;
        origin = 0;
    }
    PlaceEntries(entries, kVertical, vertical, origin, inner);
}

void GUILayoutUtility::BeginLayoutPass(const Rect& screen) {
    State& s = state();
    s.layout = true;
    s.roots.clear();
    s.scratch.clear();
    auto root = std::make_unique<GUILayoutGroup>();
    root->fixedRect = true;
    root->rect = screen;
    // The pointer is taken before the root is moved into the list, as the local pointer is null
    // after that move.
    s.stack = {root.get()};
    s.roots.push_back(std::move(root));
    s.rootCursor = 1;
}

void GUILayoutUtility::EndLayoutPass() {
    State& s = state();
    // Rectangles exist only from here on. The roots stay in place for the event passes that
    // follow, while the emptied stack means that requests between passes find no group.
    for (auto& root : s.roots) LayoutRoot(*root);
    s.layout = false;
    s.stack.clear();
}

// Reuses the tree of the last layout pass. The cursors must go back to 0 because an earlier event
// may have moved them through the same tree.
void GUILayoutUtility::BeginEventPass(const Rect& screen) {
    State& s = state();
    s.layout = false;
    s.scratch.clear();
    std::vector<GUILayoutGroup*> all;
    for (auto& root : s.roots) all.push_back(root.get());
    // Reset every cursor of the tree.
    while (!all.empty()) {
        GUILayoutGroup* g = all.back();
        all.pop_back();
        g->cursor = 0;
        for (auto& e : g->entries)
            if (e->IsGroup()) all.push_back(static_cast<GUILayoutGroup*>(e.get()));
    }
    // With no layout pass so far there is no tree, so an empty screen root takes its place and
    // requests yield empty rectangles.
    if (s.roots.empty()) {
        auto root = std::make_unique<GUILayoutGroup>();
        root->fixedRect = true;
        root->rect = screen;
        s.roots.push_back(std::move(root));
    }
    s.stack = {s.roots[0].get()};
    s.rootCursor = 1;
}

bool GUILayoutUtility::InLayout() { return state().layout; }

// During Layout the result is a 1 by 1 placeholder at the origin, since sizes aren't settled yet;
// only a later event gets the real rectangle. The limits are set from the style first and the
// options come after, so the caller's options win over the measured size.
Rect GUILayoutUtility::GetRect(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    State& s = state();
    if (s.layout) {
        auto e = std::make_unique<GUILayoutEntry>();
        Vector2 size = style.CalcSize(content);
        FromStyle(*e, style);
        e->minWidth = e->maxWidth = size.x;
        e->minHeight = e->maxHeight = size.y;
        if (e->stretchWidth) e->maxWidth = kHuge;
        if (e->stretchHeight) e->maxHeight = kHuge;
        e->options = options;
        e->ApplyOptions();
        Add(std::move(e));
        s.lastRect = Rect(0, 0, 1, 1);
        return s.lastRect;
    }
    GUILayoutEntry* e = Next(false);
    s.lastRect = e ? e->rect : Rect();
    return s.lastRect;
}

// Works like the overload for content, but the size comes from the caller and the style adds just
// its margin and stretching.
Rect GUILayoutUtility::GetRect(float width, float height, const GUIStyle& style, const GUILayoutOptions& options) {
    State& s = state();
    if (s.layout) {
        auto e = std::make_unique<GUILayoutEntry>();
        FromStyle(*e, style);
        e->minWidth = e->maxWidth = width;
        e->minHeight = e->maxHeight = height;
        if (e->stretchWidth) e->maxWidth = kHuge;
        if (e->stretchHeight) e->maxHeight = kHuge;
        e->options = options;
        e->ApplyOptions();
        Add(std::move(e));
        s.lastRect = Rect(0, 0, 1, 1);
        return s.lastRect;
    }
    GUILayoutEntry* e = Next(false);
    s.lastRect = e ? e->rect : Rect();
    return s.lastRect;
}

// The space is an ordinary entry sized along the current group's direction, with nothing across
// it. Event passes have to ask for it too, or the cursor falls one entry behind for the controls
// after it. The last rectangle is left unchanged.
Rect GUILayoutUtility::GetSpace(float pixels) {
    State& s = state();
    if (s.layout) {
        auto e = std::make_unique<GUILayoutEntry>();
        bool vertical = s.stack.empty() || s.stack.back()->vertical;
        if (vertical) {
            e->minHeight = e->maxHeight = pixels;
        } else {
            e->minWidth = e->maxWidth = pixels;
        }
        Add(std::move(e));
        return Rect();
    }
    GUILayoutEntry* e = Next(false);
    return e ? e->rect : Rect();
}

// Has no minimum size and takes a share of the spare room. Two of them around a button of 100 in a
// row of 300 get 100 each and centre it, if nothing else stretches and there are no margins.
Rect GUILayoutUtility::GetFlexibleSpace() {
    State& s = state();
    if (s.layout) {
        auto e = std::make_unique<GUILayoutEntry>();
        bool vertical = s.stack.empty() || s.stack.back()->vertical;
        if (vertical) {
            e->stretchHeight = true;
            e->maxHeight = kHuge;
        } else {
            e->stretchWidth = true;
            e->maxWidth = kHuge;
        }
        Add(std::move(e));
        return Rect();
    }
    GUILayoutEntry* e = Next(false);
    return e ? e->rect : Rect();
}

GUILayoutGroup& GUILayoutUtility::BeginGroup(bool vertical, const GUIStyle& style, const GUILayoutOptions& options, bool scroll) {
    State& s = state();
    if (s.layout) {
        auto g = std::make_unique<GUILayoutGroup>();
        g->vertical = vertical;
        g->scroll = scroll;
        g->margin = style.margin;
        g->padding = style.padding;
        g->stretchWidth = true;
        g->maxWidth = kHuge;
        g->stretchHeight = scroll;
        g->options = options;
        // The style's fixed size goes after the caller's options and so overrides them: Width(200)
        // on a style fixed at 120 gives a group 120 wide.
        if (style.fixedWidth > 0) g->options.push_back({GUILayoutOption::Type::FixedWidth, style.fixedWidth});
        if (style.fixedHeight > 0) g->options.push_back({GUILayoutOption::Type::FixedHeight, style.fixedHeight});
        GUILayoutGroup* raw = g.get();
        if (s.stack.empty()) {
            // With no group open, the scratch list has to own the new one, or the pointer pushed
            // below would dangle.
            s.scratch.push_back(std::move(g));
        } else {
            s.stack.back()->entries.push_back(std::move(g));
        }
        s.stack.push_back(raw);
        return *raw;
    }
    GUILayoutEntry* e = Next(true);
    GUILayoutGroup* g = e ? static_cast<GUILayoutGroup*>(e) : &Scratch();
    if (g->vertical != vertical || g->scroll != scroll) g = &Scratch();
    g->cursor = 0;
    s.stack.push_back(g);
    s.lastRect = g->rect;
    return *g;
}

void GUILayoutUtility::EndGroup() {
    State& s = state();
    // The root at the bottom is never popped, so a surplus End call does nothing. Otherwise the
    // closed group's rectangle becomes the last one handed out.
    if (s.stack.size() > 1) {
        s.lastRect = s.stack.back()->rect;
        s.stack.pop_back();
    }
}

GUILayoutGroup& GUILayoutUtility::BeginArea(const Rect& rect, const GUIStyle& style) {
    State& s = state();
    GUILayoutGroup* g = nullptr;
    if (s.layout) {
        auto root = std::make_unique<GUILayoutGroup>();
        root->fixedRect = true;
        root->rect = rect;
        root->padding = style.padding;
        g = root.get();
        s.roots.push_back(std::move(root));
    } else if (s.rootCursor < s.roots.size()) {
        // Areas are matched by the order in which they are opened, and the rectangle passed in
        // this event is ignored in favour of the one from Layout.
        g = s.roots[s.rootCursor++].get();
    } else {
        g = &Scratch();
        g->rect = rect;
    }
    s.stack.push_back(g);
    return *g;
}

void GUILayoutUtility::EndArea() { EndGroup(); }

GUILayoutGroup& GUILayoutUtility::BeginWindowArea(int id, const Rect& rect, const GUIStyle& style) {
    GUILayoutGroup& g = BeginArea(rect, style);
    // Only Layout has to mark the group, as later events get the same group back with its size
    // already grown.
    if (state().layout) g.fitWindow = id;
    return g;
}

Vector2 GUILayoutUtility::WindowSize(int id, Vector2 atLeast) {
    auto it = state().windowSizes.find(id);
    if (it == state().windowSizes.end()) return atLeast;
    // Compares each axis separately: a stored 260 by 100 against 300 by 50 gives 300 by 100. A
    // window that hasn't been measured gets the size passed in.
    return Vector2(std::max(atLeast.x, it->second.x), std::max(atLeast.y, it->second.y));
}

GUILayoutGroup& GUILayoutUtility::Current() {
    State& s = state();
    if (s.stack.empty()) return Scratch();
    return *s.stack.back();
}

Rect GUILayoutUtility::GetLastRect() { return state().lastRect; }

} // namespace Zemble
