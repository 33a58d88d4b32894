#pragma once
// Where a parent's windowless children lie: a uniform grid over the box that holds them all,
// each cell listing the children whose bounds meet it. A child reading what lies beneath it
// then looks at its neighbours only, not at every sibling below it.
#include "platform/objects/Types.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class TControl;

class TChildIndex {
  public:
    // Forgets the places; the next Build takes them again.
    void Clear() { FBuilt = false; }
    bool Built() const { return FBuilt; }
    // Takes the bounds of Children, in their stacking order.
    void Build(const std::vector<TControl*>& Children);
    // The places in the stacking order, below Limit and ascending, of the children whose
    // bounds meet R.
    void Find(const TRect& R, std::size_t Limit, std::vector<std::size_t>& Out) const;

  private:
    // Visits the cells R meets, row by row; none when it lies outside the box.
    template <typename F> void ForCells(const TRect& R, F&& Visit) const {
        const TRect r{std::max(R.Left, FBox.Left), std::max(R.Top, FBox.Top),
                      std::min(R.Right, FBox.Right), std::min(R.Bottom, FBox.Bottom)};
        if (FColumns == 0 || r.IsEmpty()) return;
        const auto cell = [](int At, int From, int Size) {
            return static_cast<int>((static_cast<long long>(At) - From) / Size);
        };
        const int c0 = cell(r.Left, FBox.Left, FCellWidth);
        const int c1 = cell(r.Right - 1, FBox.Left, FCellWidth);
        const int r0 = cell(r.Top, FBox.Top, FCellHeight);
        const int r1 = cell(r.Bottom - 1, FBox.Top, FCellHeight);
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column)
                Visit(static_cast<std::size_t>(row) * FColumns + column);
    }

    bool FBuilt = false;
    TRect FBox;
    int FCellWidth = 1, FCellHeight = 1, FColumns = 0, FRows = 0;
    // Cell c lists FEntries[FFirst[c]] up to FEntries[FFirst[c + 1]], each a place in the
    // stacking order, ascending.
    std::vector<std::size_t> FFirst;
    std::vector<std::size_t> FEntries;
    std::vector<TRect> FBounds;
};
