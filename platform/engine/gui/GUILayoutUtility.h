#pragma once
// Automatic layout of the immediate-mode GUI. In the Layout event, layout calls build a tree
// of groups and entries with their minimum and maximum sizes; at the end of that event the
// tree is measured and every entry gets its rectangle. Later events of the same pass walk the
// tree in the same order and hand out those rectangles. Should the calls of a later event
// differ from the Layout event's (a value changed in between), the missing entries get empty
// rectangles and the next Layout event builds the tree afresh.
#include <memory>
#include <vector>

#include "platform/engine/gui/GUILayoutOption.h"
#include "platform/engine/gui/GUIStyle.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {

struct GUILayoutEntry {
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    Rect rect;
    bool stretchWidth = false, stretchHeight = false;
    RectOffset margin;
    GUILayoutOptions options;
    virtual ~GUILayoutEntry() = default;
    virtual bool IsGroup() const { return false; }
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width) { rect.x = x; rect.width = width; }
    virtual void SetVertical(float y, float height) { rect.y = y; rect.height = height; }
    void ApplyOptions();
};

struct GUILayoutGroup : GUILayoutEntry {
    std::vector<std::unique_ptr<GUILayoutEntry>> entries;
    bool vertical = true;
    bool scroll = false;       // a scroll view: its content is laid out in its own space
    bool fixedRect = false;    // an area: its rectangle is given
    int fitWindow = -1;        // a layout window's area: grows to its content (the window id)
    RectOffset padding;
    size_t cursor = 0;
    float contentWidth = 0, contentHeight = 0;  // scroll views: the laid-out content size
    bool IsGroup() const override { return true; }
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;
};

class GUILayoutUtility {
public:
    // GUI pass use.
    static void BeginLayoutPass(const Rect& screen);
    static void EndLayoutPass();
    static void BeginEventPass(const Rect& screen);
    static bool InLayout();

    // A rectangle for content drawn in a style, or of a fixed size.
    static Rect GetRect(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options);
    static Rect GetRect(float width, float height, const GUIStyle& style, const GUILayoutOptions& options);
    static Rect GetSpace(float pixels);
    static Rect GetFlexibleSpace();
    // Groups return their own rectangle.
    static GUILayoutGroup& BeginGroup(bool vertical, const GUIStyle& style, const GUILayoutOptions& options, bool scroll = false);
    static void EndGroup();
    static GUILayoutGroup& BeginArea(const Rect& rect, const GUIStyle& style);
    static void EndArea();
    // The area of a layout window: at least the given size, grown to its content as the last
    // Layout event measured it (WindowSize).
    static GUILayoutGroup& BeginWindowArea(int id, const Rect& rect, const GUIStyle& style);
    static Vector2 WindowSize(int id, Vector2 atLeast);
    // The group layout calls go into now.
    static GUILayoutGroup& Current();
    // The last entry handed out (its rectangle).
    static Rect GetLastRect();
};

} // namespace Zemble
