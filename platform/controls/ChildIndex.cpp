#include "platform/controls/ChildIndex.h"

#include "platform/controls/Control.h"

#include <algorithm>
#include <cmath>

void TChildIndex::Build(const std::vector<TControl*>& Children) {
    FBuilt = true;
    FBounds.resize(Children.size());
    FFirst.clear();
    FEntries.clear();
    FColumns = FRows = 0;
    long long count = 0, widths = 0, heights = 0;
    for (std::size_t i = 0; i < Children.size(); ++i) {
        const TRect b = Children[i]->BoundsRect();
        FBounds[i] = b;
        if (b.IsEmpty()) continue;
        if (count == 0) FBox = b;
        FBox.Left = std::min(FBox.Left, b.Left);
        FBox.Top = std::min(FBox.Top, b.Top);
        FBox.Right = std::max(FBox.Right, b.Right);
        FBox.Bottom = std::max(FBox.Bottom, b.Bottom);
        ++count;
        widths += b.Width();
        heights += b.Height();
    }
    if (count == 0) return;
    // Cells about twice a child's mean size, so that a child meets a few of them; and about four
    // cells a child at most, so that a child over the whole box is listed at most that often.
    const long long boxWidth = static_cast<long long>(FBox.Right) - FBox.Left;
    const long long boxHeight = static_cast<long long>(FBox.Bottom) - FBox.Top;
    double cellWidth = std::max(1.0, 2.0 * static_cast<double>(widths) / count);
    double cellHeight = std::max(1.0, 2.0 * static_cast<double>(heights) / count);
    const double cells = std::ceil(boxWidth / cellWidth) * std::ceil(boxHeight / cellHeight);
    if (cells > 4.0 * count) {
        const double grow = std::sqrt(cells / (4.0 * count));
        cellWidth *= grow;
        cellHeight *= grow;
    }
    FCellWidth = static_cast<int>(std::min<double>(std::ceil(cellWidth), boxWidth));
    FCellHeight = static_cast<int>(std::min<double>(std::ceil(cellHeight), boxHeight));
    FColumns = static_cast<int>((boxWidth + FCellWidth - 1) / FCellWidth);
    FRows = static_cast<int>((boxHeight + FCellHeight - 1) / FCellHeight);
    // Two passes: count each cell's children, then list them, in stacking order.
    FFirst.assign(static_cast<std::size_t>(FColumns) * FRows + 1, 0);
    for (const TRect& b : FBounds)
        if (!b.IsEmpty()) ForCells(b, [&](std::size_t Cell) { ++FFirst[Cell + 1]; });
    for (std::size_t c = 1; c < FFirst.size(); ++c)
        FFirst[c] += FFirst[c - 1];
    FEntries.resize(FFirst.back());
    std::vector<std::size_t> next(FFirst.begin(), FFirst.end() - 1);
    for (std::size_t i = 0; i < FBounds.size(); ++i)
        if (!FBounds[i].IsEmpty())
            ForCells(FBounds[i], [&](std::size_t Cell) { FEntries[next[Cell]++] = i; });
}

void TChildIndex::Find(const TRect& R, std::size_t Limit, std::vector<std::size_t>& Out) const {
    Out.clear();
    if (FColumns == 0) return;
    int cells = 0;
    ForCells(R, [&](std::size_t Cell) {
        ++cells;
        for (std::size_t k = FFirst[Cell]; k < FFirst[Cell + 1] && FEntries[k] < Limit; ++k)
            if (FBounds[FEntries[k]].Meets(R)) Out.push_back(FEntries[k]);
    });
    // A child over several cells is found in each.
    if (cells > 1) {
        std::sort(Out.begin(), Out.end());
        Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
    }
}
