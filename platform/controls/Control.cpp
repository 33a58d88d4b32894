/*
 * Implements what windowed and windowless controls have in common: place and size, parent,
 * visibility, font and colour, mouse events and published properties. Changes of place or size go
 * through SetBounds, which limits them, stores them and then informs the control, its children and
 * its parent. Font and colour pass from parent to child for as long as the child has not been
 * given its own. Anchors are worked out from a recorded reference that UpdateAnchorRules takes and
 * ApplyAnchors reads. A windowless control has nothing to paint on by itself, so its repaints are
 * requested from the parent.
 */
#include "platform/controls/Control.h"

#include "platform/controls/Form.h"
#include "platform/controls/PointerTracking.h"
#include "platform/controls/WinControl.h"
#include "platform/objects/TypeInfo.h"
#include "platform/seam/Peer.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves away from zero, as anchored controls keep their proportional place.
int RoundAway(double v) {
    // 2.5 becomes floor(3.0) = 3 and -2.5 becomes ceil(-3.0) = -3; floor(v + 0.5) alone would turn
    // -2.5 into -2.
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}
} // namespace

// Like the other three setters, reports only a real change, since each report makes the owning
// control run SetBounds.
void TSizeConstraints::SetMinWidth(int v) {
    if (v != FMinWidth) {
        FMinWidth = v;
        Changed();
    }
}
void TSizeConstraints::SetMinHeight(int v) {
    if (v != FMinHeight) {
        FMinHeight = v;
        Changed();
    }
}
void TSizeConstraints::SetMaxWidth(int v) {
    if (v != FMaxWidth) {
        FMaxWidth = v;
        Changed();
    }
}
void TSizeConstraints::SetMaxHeight(int v) {
    if (v != FMaxHeight) {
        FMaxHeight = v;
        Changed();
    }
}
void TSizeConstraints::Changed() {
    // The hook is set by TControl's constructor; a free-standing object, such as the temporary one
    // in SetBounds, has none and stays silent.
    if (OnChange) OnChange(this);
}
// Zero or less means no limit. The minimum is applied last and so wins over a smaller maximum:
// with a maximum of 50 and a minimum of 100, a width of 80 first becomes 50 and then 100.
void TSizeConstraints::Constrain(int& W, int& H) const {
    if (FMaxWidth > 0) W = std::min(W, FMaxWidth);
    if (FMaxHeight > 0) H = std::min(H, FMaxHeight);
    if (FMinWidth > 0) W = std::max(W, FMinWidth);
    if (FMinHeight > 0) H = std::max(H, FMinHeight);
}

// ---------------------------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>()),
      FFont(std::make_unique<TFont>()) {
    // Runs when the control's own font is edited directly, which ends its following of the
    // parent's font. ParentFontChanged takes this hook off while it copies the parent's font.
    FFont->OnChange = [this](TObject*) {
        FParentFont = false;
        FontChanged();
        Invalidate();
        if (auto* w = As<TWinControl>(this))
            for (int i = 0; i < w->ControlCount(); ++i)
                w->Controls(i)->ParentFontChanged();
    };
    // Setting the present bounds again applies the new limits; if they already fit, SetBounds
    // returns without effect.
    FConstraints->OnChange = [this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); };
}

TControl::~TControl() {
    ForgetControlUnderPointer(this);
    if (FParent) FParent->RemoveControl(this);
}

// Leaves the parent while the descendant's part of the object still exists. The destructor repeats
// both steps for a control that is still attached.
void TControl::BeforeDestruction() {
    ForgetControlUnderPointer(this);
    TComponent::BeforeDestruction();
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) {
        // The old parent must repaint the place the control leaves, so this comes before the link
        // is cut.
        FParent->InvalidateRect(BoundsRect());
        FParent->RemoveControl(this);
    }
    if (AParent) {
        // Comes first because the steps below read FParent. The anchor reference is then taken
        // against the new parent, before Realign can move anything.
        AParent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        UpdateAnchorRules();
        if (FAlign != alNone) AParent->Realign();
        Invalidate();
    }
}

// The search starts with the control itself, so a form returns itself; callers that mean an
// enclosing form compare the result with this. Null means that no form lies above.
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = As<TForm>(c)) return const_cast<TForm*>(f);
        c = c->FParent;
    }
    return nullptr;
}

namespace {
// Bounds stay within 16-bit coordinates, so sums such as Left + Width never overflow.
int ClampCoordinate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, kCoordinateRange.Min, kCoordinateRange.Max));
}
int ClampExtent(long long v) {
    return static_cast<int>(std::clamp<long long>(v, kExtentRange.Min, kExtentRange.Max));
}
} // namespace

int TControl::MaxExtent() const {
    return kExtentRange.Max;
}

// Limits the request, lets the handlers adjust it, stores it and then notifies. Constraints and
// handlers are applied before the comparison with the present bounds, so a request that they
// reduce to the present bounds has no further effect.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ALeft = ClampCoordinate(ALeft);
    ATop = ClampCoordinate(ATop);
    AWidth = std::min(ClampExtent(AWidth), MaxExtent());
    AHeight = std::min(ClampExtent(AHeight), MaxExtent());
    // Skipped when the window system reports a size, as the window already has it.
    if (!FUnconstrained) {
        if (OnConstrainedResize && !IsLoading()) {
            TSizeConstraints& c = *FConstraints;
            int minW = c.MinWidth(), minH = c.MinHeight(), maxW = c.MaxWidth(),
                maxH = c.MaxHeight();
            OnConstrainedResize(this, minW, minH, maxW, maxH);
            // The handler's limits count for this call only. A temporary object holds them because
            // writing them to FConstraints would fire its OnChange and enter SetBounds again.
            TSizeConstraints adjusted;
            adjusted.SetMinWidth(minW);
            adjusted.SetMinHeight(minH);
            adjusted.SetMaxWidth(maxW);
            adjusted.SetMaxHeight(maxH);
            adjusted.Constrain(AWidth, AHeight);
        } else {
            FConstraints->Constrain(AWidth, AHeight);
        }
    }
    if ((AWidth != FWidth || AHeight != FHeight) && OnCanResize && !IsLoading()) {
        bool resize = true;
        OnCanResize(this, AWidth, AHeight, resize);
        // A refusal keeps the old size only; a new position is still applied.
        if (!resize) {
            AWidth = FWidth;
            AHeight = FHeight;
        }
    }
    // Limited a second time because a minimum size or a handler may have pushed the size beyond
    // the range.
    AWidth = std::min(ClampExtent(AWidth), MaxExtent());
    AHeight = std::min(ClampExtent(AHeight), MaxExtent());
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    // Requests a repaint of the old rectangle while the fields still hold it; the Invalidate after
    // the change covers the new one.
    if (!IsWindowed() && FParent) FParent->InvalidateRect(BoundsRect());
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The index holds copies of the children's bounds, so it must be built again after a
    // windowless child moves.
    if (!IsWindowed() && FParent) FParent->FChildIndex.Clear();
    BoundsChanged();
    Invalidate();
    // A move made by the parent's layout must not become the new anchor reference; other moves do.
    if (!FInAnchoring) UpdateAnchorRules();
    // The control's own children are laid out first, so OnResize finds them in their new places.
    if (sized) {
        if (auto* w = As<TWinControl>(this)) w->Realign();
        if (OnResize && !IsLoading()) OnResize(this);
    }
    // An aligned control's place is decided by its parent, and its new size also changes the room
    // left for its siblings.
    if (FParent && FAlign != alNone) FParent->Realign();
}

// Takes over a place the window already has: neither constraints nor the anchor reference are
// touched. The qualified call runs this SetBounds even where a descendant overrides it.
void TControl::SetBoundsFromWindowSystem(int ALeft, int ATop, int AWidth, int AHeight) {
    FInAnchoring = true;
    FUnconstrained = true;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FUnconstrained = false;
    FInAnchoring = false;
}

void TControl::SetClientWidth(int v) {
    // Adds the border to the wanted client width: at width 110 with a client width of 100, asking
    // for 200 sets 210. The sum is made in long long so that a huge v is limited instead of
    // overflowing.
    SetWidth(ClampExtent(static_cast<long long>(v) + (FWidth - ClientWidth())));
}
void TControl::SetClientHeight(int v) {
    SetHeight(ClampExtent(static_cast<long long>(v) + (FHeight - ClientHeight())));
}

// Adds up the offsets to the topmost control, whose own place is taken as it stands: a form at
// (100, 50), a panel at (10, 20) and a child at (5, 5) give (115, 75).
TPoint TControl::ClientOrigin() const {
    if (!FParent) return TPoint{FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    VisibleChanged();
    if (FParent) {
        // Goes to the parent directly because Invalidate requests no repaint for a control that
        // has just been hidden.
        FParent->InvalidateRect(BoundsRect());
        if (!IsWindowed()) FParent->WindowlessChildChanged(this);
        // Realign passes over hidden children, so the siblings gain or lose this control's strip.
        if (FAlign != alNone) FParent->Realign();
    }
}

// A control counts as showing only if it and each of its ancestors are visible; whether the
// topmost one has a parent is not asked.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Invalidate();
}

void TControl::SetAlign(TAlign v) {
    if (v == FAlign) return;
    FAlign = v;
    if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors v) {
    FAnchors = v;
    UpdateAnchorRules();
}

// Records the bounds together with the parent's client size at that moment. ApplyAnchors starts
// from this pair each time, not from its last result, so rounding errors do not add up. Without a
// parent there is nothing to refer to.
void TControl::UpdateAnchorRules() {
    if (!FParent) {
        FAnchorRecorded = false;
        return;
    }
    FAnchorOrigin = BoundsRect();
    FAnchorParentWidth = FParent->ClientWidth();
    FAnchorParentHeight = FParent->ClientHeight();
    FAnchorRecorded = true;
}

void TControl::ApplyAnchors(int ParentClientWidth, int ParentClientHeight) {
    if (FAlign != alNone) return;
    // With no reference yet, the present layout becomes the reference and nothing moves.
    if (!FAnchorRecorded) {
        UpdateAnchorRules();
        return;
    }
    const TRect o = FAnchorOrigin;
    int l = o.Left, t = o.Top, w = o.Width(), h = o.Height();
    const int dw = ParentClientWidth - FAnchorParentWidth,
              dh = ParentClientHeight - FAnchorParentHeight;
    const bool aL = FAnchors.Contains(akLeft), aR = FAnchors.Contains(akRight);
    const bool aT = FAnchors.Contains(akTop), aB = FAnchors.Contains(akBottom);
    // Take a parent growing from 200 to 260 and a child at 20 with width 50. Both anchors widen it
    // to 110, the right one alone moves it to 80, and the left one alone changes nothing. With
    // neither, its centre keeps its proportion: 45 * 260 / 200 = 58.5 rounds to 59, and less 25
    // gives a left edge of 34.
    if (aL && aR)
        w += dw;
    else if (aR)
        l += dw;
    else if (!aL && FAnchorParentWidth > 0)
        l = RoundAway(double(o.Left + o.Width() / 2) * ParentClientWidth / FAnchorParentWidth) -
            o.Width() / 2;
    // Follows the same four cases for the height. If the recorded parent height is zero there is
    // no proportion to keep, and the recorded top is used.
    if (aT && aB)
        h += dh;
    else if (aB)
        t += dh;
    else if (!aT && FAnchorParentHeight > 0)
        t = RoundAway(double(o.Top + o.Height() / 2) * ParentClientHeight / FAnchorParentHeight) -
            o.Height() / 2;
    // Keeps SetBounds from replacing the reference, so that a parent returning to its old size
    // gives the child its old place again.
    FInAnchoring = true;
    SetBounds(l, t, w, h);
    FInAnchoring = false;
}

void TControl::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    if (v) DoAutoSize();
}

// Accepts the present size unchanged, so DoAutoSize has no effect unless a descendant puts other
// values into the two references; returning false keeps the size.
bool TControl::CanAutoSize(int&, int&) {
    return true;
}

void TControl::DoAutoSize() {
    // Like a window that does not exist yet, a control without a parent keeps its size.
    if (!FAutoSize || !FParent || IsLoading()) return;
    int w = FWidth, h = FHeight;
    if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    // A colour set explicitly ends the following of the parent's colour.
    FParentColor = false;
    ColorChanged();
    Invalidate();
}

// Turning this on takes over the parent's font at once; turning it off keeps the font as it is.
void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v) ParentFontChanged();
}

void TControl::SetParentColor(bool v) {
    FParentColor = v;
    if (v) ParentColorChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // With the hook in place, Assign would look like a direct edit and clear FParentFont, and the
    // control would stop following. The hook's other steps are therefore done by hand below.
    auto saved = std::move(FFont->OnChange);
    FFont->Assign(*FParent->Font());
    FFont->OnChange = std::move(saved);
    FontChanged();
    Invalidate();
    if (auto* w = As<TWinControl>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->ParentFontChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    // Written directly because SetColor would clear FParentColor.
    FColor = FParent->Color();
    ColorChanged();
    Invalidate();
}

void TControl::SetCaption(const String& v) {
    if (v == FCaption) return;
    FCaption = v;
    CaptionChanged();
    Invalidate();
}

void TControl::Loaded() {
    TComponent::Loaded();
    // During loading the parent's size and this control's bounds may arrive one after the other,
    // so the reference is taken again once they are complete.
    UpdateAnchorRules();
}

void TControl::Invalidate() {
    if (!FParent) return;
    // A windowless control lies on its parent: only its own rectangle needs painting again.
    if (FVisible) FParent->InvalidateRect(BoundsRect());
    // The parent is told even when the control is hidden and no repaint was requested.
    FParent->WindowlessChildChanged(this);
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::BringToFront() {
    if (!FParent) return;
    // The last entry lies on top. Bringing B forward in A, B, C, D gives A, C, D, B, so the places
    // from B's old index onwards are numbered again. FIndexInParent must match the list, because
    // it selects the entry to erase.
    auto& list = FParent->ListOf(this);
    if (list.back() != this) {
        const std::size_t at = FIndexInParent;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        list.push_back(this);
        TWinControl::Renumber(list, at);
        if (!IsWindowed()) ++FParent->FControlsVersion;
    }
    if (auto* w = As<TWinControl>(this); w && w->Peer()) w->Peer()->Raise();
    Invalidate();
}

// Delivers the message directly and returns once WndProc is done; Result stays 0 unless a handler
// sets it.
std::intptr_t TControl::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        break;
    default:
        DefaultHandler(Message);
    }
}

// Passes the message up through the parents. LParam is zero only at the control where it starts,
// which then puts in its own address, so each ancestor can tell which control was entered.
void TControl::CMMouseEnter(TMessage& Message) {
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, 0,
                         Message.LParam ? Message.LParam : reinterpret_cast<std::intptr_t>(this));
}

void TControl::CMMouseLeave(TMessage& Message) {
    if (FParent)
        FParent->Perform(CM_MOUSELEAVE, 0,
                         Message.LParam ? Message.LParam : reinterpret_cast<std::intptr_t>(this));
}

void TControl::Click() {
    // A handler may replace the control's handler while it runs; call a copy.
    if (const TNotifyEvent handler = OnClick) handler(this);
}

void TControl::MouseDownAt(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FEnabled) return;
    if (Button == mbLeft) {
        // Packs the position with Y in the high and X in the low 16 bits: X = 10, Y = 3 gives 3 *
        // 65536 + 10 = 196618.
        Perform(WM_LBUTTONDOWN, 0, (Y << 16) | (X & 0xFFFF));
        FMouseDownInside = true;
    }
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUpAt(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FEnabled) return;
    // Remembered before the flag is cleared. The flag is reset ahead of the message and OnMouseUp,
    // so that a handler running for long does not leave the press pending.
    const bool wasDown = FMouseDownInside;
    if (Button == mbLeft) {
        FMouseDownInside = false;
        Perform(WM_LBUTTONUP, 0, (Y << 16) | (X & 0xFFFF));
    }
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    // A click needs the left button pressed on this control and released inside its client area,
    // and comes after OnMouseUp.
    if (Button == mbLeft && wasDown && ClientRect().Contains(TPoint{X, Y}) &&
        FControlStyle.Contains(csClickEvents))
        Click();
}

void TControl::MouseMoveAt(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

// Published properties. A control publishes its place and help; everything else is declared
// here and published by the descendants that want it.
namespace {
using namespace props;

constexpr TIntRange kConstraintRange = kExtentRange;

// Registered without a parent class or creator: the control makes this object itself, and form
// data reaches its properties through Constraints.
const TClassRegistrar kSizeConstraints{
    {"TSizeConstraints",
     "",
     {},
     {
         Int<TSizeConstraints>("MinWidth", "0", kConstraintRange,
                               [](TSizeConstraints& c, int v) { c.SetMinWidth(v); }),
         Int<TSizeConstraints>("MinHeight", "0", kConstraintRange,
                               [](TSizeConstraints& c, int v) { c.SetMinHeight(v); }),
         Int<TSizeConstraints>("MaxWidth", "0", kConstraintRange,
                               [](TSizeConstraints& c, int v) { c.SetMaxWidth(v); }),
         Int<TSizeConstraints>("MaxHeight", "0", kConstraintRange,
                               [](TSizeConstraints& c, int v) { c.SetMaxHeight(v); }),
     }}};

// The four bounds declare no default. Their ranges are those that SetBounds enforces.
const TClassRegistrar kControl{
    {"TControl",
     "TComponent",
     {},
     {
         Int<TControl>("Left", "", kCoordinateRange, [](TControl& c, int v) { c.SetLeft(v); }),
         Int<TControl>("Top", "", kCoordinateRange, [](TControl& c, int v) { c.SetTop(v); }),
         Int<TControl>("Width", "", kExtentRange, [](TControl& c, int v) { c.SetWidth(v); }),
         Int<TControl>("Height", "", kExtentRange, [](TControl& c, int v) { c.SetHeight(v); }),
         Int<TControl>("Cursor", "0", kCoordinateRange, [](TControl& c, int v) { c.SetCursor(v); }),
         Str<TControl>("Hint", "", [](TControl& c, const String& v) { c.SetHint(v); }),
         Int<TControl>("HelpContext", "0", [](TControl& c, int v) { c.SetHelpContext(v); }),
     }}};
} // namespace

// The catalogues are built on first use: other files' registrations ask for them while
// static objects are still being initialised.
const TPropCatalog& TControl::DeclaredProperties() {
    // The order must match the enumerators, since a name's index is converted to TAlign and the
    // default name is looked up by its value. The other two lists depend on their order in the
    // same way.
    static const std::vector<String> kAlignNames = {"alNone", "alTop",   "alBottom",
                                                    "alLeft", "alRight", "alClient"};
    static const std::vector<String> kAnchorNames = {"akLeft", "akTop", "akRight", "akBottom"};
    static const std::vector<String> kBiDiNames = {
        "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
    // The colour builder is written props::Color because inside this member function plain Color
    // means the control's own method.
    static const TPropCatalog catalog({
        Enum<TControl, TAlign>("Align", kAlignNames.at(kDefaultAlign), kAlignNames,
                               [](TControl& c, TAlign v) { c.SetAlign(v); }),
        Set<TControl, TAnchors>("Anchors", "[akLeft, akTop]", kAnchorNames,
                                [](TControl& c, TAnchors v) { c.SetAnchors(v); }),
        Bool<TControl>("AutoSize", BoolText(kDefaultAutoSize),
                       [](TControl& c, bool v) { c.SetAutoSize(v); }),
        Enum<TControl, TBiDiMode>("BiDiMode", kBiDiNames.at(kDefaultBiDiMode), kBiDiNames,
                                  [](TControl& c, TBiDiMode v) { c.SetBiDiMode(v); }),
        Str<TControl>("Caption", "", [](TControl& c, const String& v) { c.SetCaption(v); }),
        props::Color<TControl>("Color", ColorText(kDefaultColor),
                               [](TControl& c, TColor v) { c.SetColor(v); }),
        Object<TControl>("Constraints",
                         [](TControl& c) -> TPersistent* { return c.Constraints(); }),
        Bool<TControl>("Enabled", BoolText(kDefaultEnabled),
                       [](TControl& c, bool v) { c.SetEnabled(v); }),
        Object<TControl>("Font", [](TControl& c) -> TPersistent* { return c.Font(); }),
        Bool<TControl>("ParentBiDiMode", BoolText(kDefaultParentBiDiMode),
                       [](TControl& c, bool v) { c.SetParentBiDiMode(v); }),
        Bool<TControl>("ParentColor", BoolText(kDefaultParentColor),
                       [](TControl& c, bool v) { c.SetParentColor(v); }),
        Bool<TControl>("ParentFont", BoolText(kDefaultParentFont),
                       [](TControl& c, bool v) { c.SetParentFont(v); }),
        Bool<TControl>("ParentShowHint", BoolText(kDefaultParentShowHint),
                       [](TControl& c, bool v) { c.SetParentShowHint(v); }),
        Ref<TControl, TPopupMenu>("PopupMenu",
                                  [](TControl& c, TPopupMenu* m) { c.SetPopupMenu(m); }),
        Bool<TControl>("ShowHint", BoolText(kDefaultShowHint),
                       [](TControl& c, bool v) { c.SetShowHint(v); }),
        Bool<TControl>("Visible", BoolText(kDefaultVisible),
                       [](TControl& c, bool v) { c.SetVisible(v); }),
        Event<TControl, TCanResizeEvent>("OnCanResize",
                                         [](TControl& c, TCanResizeEvent e) { c.OnCanResize = e; }),
        Event<TControl, TNotifyEvent>("OnClick",
                                      [](TControl& c, TNotifyEvent e) { c.OnClick = e; }),
        Event<TControl, TConstrainedResizeEvent>(
            "OnConstrainedResize",
            [](TControl& c, TConstrainedResizeEvent e) { c.OnConstrainedResize = e; }),
        Event<TControl, TNotifyEvent>("OnDblClick",
                                      [](TControl& c, TNotifyEvent e) { c.OnDblClick = e; }),
        Event<TControl, TMouseEvent>("OnMouseDown",
                                     [](TControl& c, TMouseEvent e) { c.OnMouseDown = e; }),
        Event<TControl, TMouseMoveEvent>("OnMouseMove",
                                         [](TControl& c, TMouseMoveEvent e) { c.OnMouseMove = e; }),
        Event<TControl, TMouseEvent>("OnMouseUp",
                                     [](TControl& c, TMouseEvent e) { c.OnMouseUp = e; }),
        Event<TControl, TNotifyEvent>("OnResize",
                                      [](TControl& c, TNotifyEvent e) { c.OnResize = e; }),
    });
    return catalog;
}
