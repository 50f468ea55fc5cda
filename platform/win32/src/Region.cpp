/*
 * Keeps an update Region as a list of non-overlapping rectangles: Add subtracts the new rectangle
 * from every stored piece before appending it whole, so pieces never overlap. Subtract splits each
 * piece into at most four parts outside the cut, while Clip and Bounds work piece by piece.
 */
#include "Region.h"

#include <algorithm>

namespace zv::win32 {
namespace {

// The parts of `a` outside `b`: up to four rectangles.
void appendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    // With a={0,0,10,10} and b={5,5,20,20}, the cut is {5,5,10,10}, leaving a top strip {0,0,10,5}
    // and a left part {0,5,5,10}. Top and bottom strips span a's full width while the sides span
    // only the cut's height, so the parts never overlap.
    const RECT cut = IntersectRects(a, b);
    if (IsEmptyRect(cut)) {
        out.push_back(a);
        return;
    }
    if (a.top < cut.top) out.push_back(RECT{a.left, a.top, a.right, cut.top});
    if (cut.bottom < a.bottom) out.push_back(RECT{a.left, cut.bottom, a.right, a.bottom});
    if (a.left < cut.left) out.push_back(RECT{a.left, cut.top, cut.left, cut.bottom});
    if (cut.right < a.right) out.push_back(RECT{cut.right, cut.top, a.right, cut.bottom});
}

} // namespace

void Region::Add(const RECT& r) {
    if (IsEmptyRect(r)) return;
    Subtract(r);
    rects_.push_back(r);
}

void Region::Subtract(const RECT& r) {
    if (IsEmptyRect(r)) return;
    std::vector<RECT> kept;
    kept.reserve(rects_.size() + 4);
    for (const RECT& piece : rects_) appendDifference(piece, r, kept);
    rects_ = std::move(kept);
}

void Region::Clip(const RECT& bounds) {
    std::vector<RECT> kept;
    for (const RECT& piece : rects_) {
        const RECT inside = IntersectRects(piece, bounds);
        if (!IsEmptyRect(inside)) kept.push_back(inside);
    }
    rects_ = std::move(kept);
}

RECT Region::Bounds() const {
    // An empty region's bounds are all zero, which IsEmptyRect reports as empty.
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

} // namespace zv::win32
