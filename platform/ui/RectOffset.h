#pragma once
// RectOffset: paddings of a rectangle's four sides, in whole pixels.
namespace Zemble {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Zemble
