#pragma once
// RectOffset: insets from the four edges of a rectangle (a layout group's padding).
namespace Zemble {

class RectOffset {
public:
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

} // namespace Zemble
