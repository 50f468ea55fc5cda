#pragma once
// An update region: a set of non-overlapping rectangles.

#include "win32/BaseTypes.h"

#include <vector>

namespace zv::win32 {

inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
           a.bottom < b.bottom ? a.bottom : b.bottom};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

class Region {
public:
    bool Empty() const { return rects_.empty(); }
    void Clear() { rects_.clear(); }
    void Add(const RECT& r);
    void Subtract(const RECT& r);
    // Keeps only what lies inside `bounds`.
    void Clip(const RECT& bounds);
    RECT Bounds() const;

private:
    std::vector<RECT> rects_;
};

} // namespace zv::win32
