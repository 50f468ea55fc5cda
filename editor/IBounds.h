#pragma once
// Rectangles and blend settings of the editor, in editor pixels (x to the
// right, y down, (0, 0) the editor's top-left corner).
#include <algorithm>
#include <cstdint>

struct IBitmapRef;

// {left, top, right, bottom}; right and bottom lie just outside the rectangle.
// All four 0 is the empty rectangle; any other value set counts as non-empty,
// even one of zero width or height.
struct IBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }

    // Not symmetric: a rectangle whose right edge equals the other's left edge
    // meets it (right >= other.left), while the reverse pair does not
    // (left < other.right). The redraw decision depends on this.
    bool Meets(const IBounds& other) const {
        if (IsEmpty() || other.IsEmpty())
            return false;
        return right >= other.left && left < other.right && bottom >= other.top && top < other.bottom;
    }
    // The common part when this meets other, else the empty rectangle.
    IBounds Overlap(const IBounds& other) const {
        if (!Meets(other))
            return {};
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    // The bounding rectangle; an empty side gives the other unchanged.
    IBounds Union(const IBounds& other) const {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    // One frame of a picture placed with its top-left corner at (x, y). A null
    // picture gives the zero-size rectangle at (x, y); a frame count below 1
    // counts as 1.
    static IBounds ForFrame(std::int32_t x, std::int32_t y, const IBitmapRef* picture);

    bool operator==(const IBounds&) const = default;
};

// How a control's pictures go onto the draw bitmap: method 0 alpha blend,
// 1 copy, 2 add, 3 colour dodge (any other value alpha blend); weight 0 to 1.
struct IBlend {
    std::int32_t method = 0;
    float weight = 1.0f;
};
