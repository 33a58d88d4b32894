/*
 * Keeps a list of the described controls with two rectangles each, the saved one and the present
 * one, and derives from their difference what is unsaved and what to write. A change goes through
 * Constrain, then SetBounds, then Commit, which records one step for Undo and Redo. Nothing here
 * moves a control on screen: the caller does that from the items afterwards. Steps refer to items
 * by name, while parents and the selection are indices into the list, valid only until the next
 * Build.
 */
#include "app/DesignModel.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/objects/TypeInfo.h"

#include <algorithm>

namespace {
// A drag never makes a control smaller than this: it would be lost under the pointer.
constexpr int kMinDesignSize = 4;

// The range declared for this class's own property, or Fallback when the class has no such
// property or it is not an integer.
TIntRange RangeOf(const String& ClassName, const char* Property, TIntRange Fallback) {
    const TPropInfo* p = FindPropInfo(ClassName, Property);
    return p && p->Kind == TPropKind::Integer ? p->Range : Fallback;
}

// Crossed limits yield Min, since std::clamp must not be given a maximum below its minimum:
// Within(5, 10, 3) is 10.
int Within(long long V, long long Min, long long Max) {
    return static_cast<int>(std::clamp(V, Min, std::max(Min, Max)));
}

bool HoldsLeft(TGrip G) {
    return G == TGrip::Left || G == TGrip::TopLeft || G == TGrip::BottomLeft;
}
bool HoldsRight(TGrip G) {
    return G == TGrip::Right || G == TGrip::TopRight || G == TGrip::BottomRight;
}
bool HoldsTop(TGrip G) {
    return G == TGrip::Top || G == TGrip::TopLeft || G == TGrip::TopRight;
}
bool HoldsBottom(TGrip G) {
    return G == TGrip::Bottom || G == TGrip::BottomLeft || G == TGrip::BottomRight;
}
} // namespace

// The root object is the form itself and gets no item. Steps and selection are dropped too, so a
// reload must call TakeOver afterwards to keep them.
void TDesignModel::Build(TForm& Form, const TFormTextObject& Layout) {
    FItems.clear();
    FSelected = -1;
    FUndo.clear();
    FRedo.clear();
    for (const TFormTextObject& child : Layout.Children)
        AddItems(child, Form, -1);
}

// An object without a control gets no item, but its children are still visited and lie in the
// nearest ancestor that has one. A parent is stored before its children, so its index is always
// the lower one.
void TDesignModel::AddItems(const TFormTextObject& O, TForm& Form, int ParentItem) {
    auto* control = As<TControl>(Form.FindComponent(O.Name));
    int self = ParentItem;
    if (control) {
        TDesignItem item;
        item.Control = control;
        item.Name = control->Name();
        item.ClassName = control->ClassName();
        item.Parent = ParentItem;
        item.Line = O.Line;
        const bool onForm = control->Parent() == &Form;
        if (IsExactly<TBoardImage>(control))
            item.Kind = TDesignKind::Board;
        else if (IsExactly<TBoardHighlight>(control))
            item.Kind = TDesignKind::Circle;
        else if (onForm && IsExactly<TRadioPanel>(control))
            item.Kind = TDesignKind::Panel;
        // A board centres itself, and an aligned control is placed by its parent: neither is
        // placed by hand.
        item.Movable = item.Kind != TDesignKind::Board && control->Align() == alNone;
        item.Saved = item.Bounds = control->BoundsRect();
        FItems.push_back(item);
        self = static_cast<int>(FItems.size()) - 1;
    }
    for (const TFormTextObject& child : O.Children)
        AddItems(child, Form, self);
}

int TDesignModel::IndexOf(const String& Name) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].Name, Name)) return static_cast<int>(i);
    return -1;
}

// An index out of range clears the selection, so a search's -1 can be passed straight in.
void TDesignModel::Select(int Index) {
    FSelected = Index >= 0 && Index < static_cast<int>(FItems.size()) ? Index : -1;
}

// The last step tried is From itself, so a lone movable item stays selected. With five items,
// going back from 1 tries 0, then (-1 % 5 + 5) % 5 = 4. From -1 the search starts at the first
// item, or at the last when going backward.
int TDesignModel::NextMovable(int From, bool Backward) const {
    const int n = static_cast<int>(FItems.size());
    for (int step = 1; step <= n; ++step) {
        int i = From < 0 ? (Backward ? n - step : step - 1)
                         : ((From + (Backward ? -step : step)) % n + n) % n;
        if (FItems[i].Movable) return i;
    }
    return -1;
}

TRect TDesignModel::Constrain(int Index, TRect R, TGrip Grip) const {
    const TDesignItem& item = FItems.at(Index);
    const TIntRange left = RangeOf(item.ClassName, "Left", kCoordinateRange);
    const TIntRange top = RangeOf(item.ClassName, "Top", kCoordinateRange);
    const TIntRange width = RangeOf(item.ClassName, "Width", kExtentRange);
    const TIntRange height = RangeOf(item.ClassName, "Height", kExtentRange);

    // Where it must stay: inside its parent (a circle on its board, a control in its panel)
    // when it fits there, else where its Left and Top can reach.
    long long minX = left.Min, maxX = left.Max, minY = top.Min, maxY = top.Max;
    long long maxRight = INT32_MAX, maxBottom = INT32_MAX;
    if (item.Parent >= 0) {
        const TRect p = FItems[item.Parent].Bounds;
        // Child bounds are relative to the parent, hence the zero origin. A circle 40 wide on a
        // board 300 wide may have a Left from 0 to 260.
        if (item.Bounds.Width() <= p.Width() && item.Bounds.Height() <= p.Height()) {
            minX = minY = 0;
            maxRight = p.Width();
            maxBottom = p.Height();
            maxX = maxRight - item.Bounds.Width();
            maxY = maxBottom - item.Bounds.Height();
        }
    }

    // A move takes only the corner from R; the size stays the item's own.
    if (Grip == TGrip::Move) {
        const int w = item.Bounds.Width(), h = item.Bounds.Height();
        return Bounds(Within(R.Left, minX, maxX), Within(R.Top, minY, maxY), w, h);
    }

    // Each dragged edge leaves the size within its range; the edge across from it stays.
    const long long minW = std::max<long long>(width.Min, kMinDesignSize);
    const long long minH = std::max<long long>(height.Min, kMinDesignSize);
    TRect b = item.Bounds;
    // With Right at 100 and a least width of 4, Left stops at 96; the other limit keeps the width
    // from passing its maximum.
    if (HoldsLeft(Grip))
        b.Left = Within(R.Left, std::max<long long>(minX, b.Right - width.Max),
                        std::min<long long>(left.Max, b.Right - minW));
    if (HoldsRight(Grip))
        b.Right = Within(R.Right, b.Left + minW, std::min<long long>(maxRight, b.Left + width.Max));
    if (HoldsTop(Grip))
        b.Top = Within(R.Top, std::max<long long>(minY, b.Bottom - height.Max),
                       std::min<long long>(top.Max, b.Bottom - minH));
    if (HoldsBottom(Grip))
        b.Bottom =
            Within(R.Bottom, b.Top + minH, std::min<long long>(maxBottom, b.Top + height.Max));
    // No control may cover more pixels than a bitmap holds.
    if (static_cast<long long>(b.Width()) * b.Height() > kMaxBitmapPixels) {
        // The height gives way, rounded down so that the area stays within the limit. With the top
        // held the bottom edge stays, otherwise the top does.
        const int h = static_cast<int>(kMaxBitmapPixels / std::max(1, b.Width()));
        if (HoldsTop(Grip))
            b.Top = b.Bottom - h;
        else
            b.Bottom = b.Top + h;
    }
    return b;
}

void TDesignModel::SetBounds(int Index, const TRect& R) {
    FItems.at(Index).Bounds = R;
}

void TDesignModel::Commit(int Index, const TRect& From) {
    const TDesignItem& item = FItems.at(Index);
    // The new bounds must already be set. A new step empties the redo list, whose steps started
    // from a state that no longer follows.
    if (item.Bounds == From) return;
    FUndo.push_back({item.Name, From, item.Bounds});
    FRedo.clear();
}

// Sets the recorded rectangle outright, not a difference, and selects the item so that the user
// sees what changed.
bool TDesignModel::Apply(const TBoundsStep& Step, bool Forward) {
    const int i = IndexOf(Step.Name);
    if (i < 0) return false;
    FItems[i].Bounds = Forward ? Step.To : Step.From;
    FSelected = i;
    return true;
}

String TDesignModel::Undo() {
    // A step whose item is gone (read again without it) is passed over.
    while (!FUndo.empty()) {
        const TBoundsStep step = FUndo.back();
        FUndo.pop_back();
        // The step changes lists even when its item is gone, which keeps the order intact should a
        // later reading bring the item back.
        FRedo.push_back(step);
        if (Apply(step, false)) return step.Name;
    }
    return {};
}

String TDesignModel::Redo() {
    while (!FRedo.empty()) {
        const TBoundsStep step = FRedo.back();
        FRedo.pop_back();
        FUndo.push_back(step);
        if (Apply(step, true)) return step.Name;
    }
    return {};
}

// Compares bounds, not steps: an item moved back to its saved place is unmodified, and undoing
// past a save counts as a change.
bool TDesignModel::Modified() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TDesignItem& i) { return i.Bounds != i.Saved; });
}

std::vector<TBoundsEdit> TDesignModel::Edits() const {
    std::vector<TBoundsEdit> edits;
    for (const TDesignItem& i : FItems) {
        if (i.Bounds == i.Saved) continue;
        // Dragging the left edge of an item from 10 to 20 with its right edge at 50 sets Left to
        // 20 and Width to 30, and leaves Top and Height unset.
        TBoundsEdit e{i.Name, {}, {}, {}, {}};
        if (i.Bounds.Left != i.Saved.Left) e.Left = i.Bounds.Left;
        if (i.Bounds.Top != i.Saved.Top) e.Top = i.Bounds.Top;
        if (i.Bounds.Width() != i.Saved.Width()) e.Width = i.Bounds.Width();
        if (i.Bounds.Height() != i.Saved.Height()) e.Height = i.Bounds.Height();
        edits.push_back(e);
    }
    return edits;
}

void TDesignModel::MarkSaved() {
    for (TDesignItem& i : FItems)
        i.Saved = i.Bounds;
}

void TDesignModel::TakeOver(const TDesignModel& Old) {
    for (const TDesignItem& old : Old.FItems) {
        const int i = IndexOf(old.Name);
        // Only unsaved bounds are carried over; other items keep what the new reading gave. Saved
        // is left alone, so the carried bounds still count as unsaved.
        if (i >= 0 && old.Bounds != old.Saved && FItems[i].Movable) FItems[i].Bounds = old.Bounds;
    }
    FUndo = Old.FUndo;
    FRedo = Old.FRedo;
    if (Old.FSelected >= 0) FSelected = IndexOf(Old.FItems[Old.FSelected].Name);
}
