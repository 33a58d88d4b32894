/*
 * Implements the common behaviour of visible controls: place and size, parents and children,
 * inherited font and colour, mouse events, and the properties that form data can set. A windowless
 * control is painted through its parent, while a windowed one forwards its state to a WidgetPeer
 * and keeps its children in two lists, windowless and windowed. Bounds are stored in SetBounds,
 * which may call Realign on the control and on its parent; Realign calls SetBounds on the children
 * in turn, and FRealigning stops the circle. The control under the pointer is one pointer shared
 * by the whole file, cleared when that control is removed or destroyed.
 */
#include "platform/Controls.h"

#include "platform/Forms.h"
#include "platform/Peer.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <cmath>

namespace {
// Not owned. RemoveControl and the destruction code clear it, because SetControlUnderPointer sends
// a leave message to whatever it still points at.
TControl* gUnderPointer = nullptr;

// Halves away from zero, as anchored controls keep their proportional place.
int RoundAway(double v) {
    // 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3. A plain cast would cut both towards
    // zero.
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}
} // namespace

// An equal value does not raise OnChange, here and in the three setters below. In a control,
// OnChange runs SetBounds again, so each real change of a limit takes effect at once.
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
    if (OnChange) OnChange(this);
}
// A limit of 0 means no limit. The minimum is applied after the maximum and so wins a conflict:
// with a maximum of 50 and a minimum of 80, a width of 60 first becomes 50 and then 80.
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
    // A direct change to the font ends the link to the parent's font, then passes the change to
    // the children that still follow this control. ParentFontChanged takes this handler away while
    // it copies the parent's font, otherwise inheriting would break the link too.
    FFont->OnChange = [this](TObject*) {
        FParentFont = false;
        FontChanged();
        Invalidate();
        if (auto* w = dynamic_cast<TWinControl*>(this))
            for (int i = 0; i < w->ControlCount(); ++i)
                w->Controls(i)->ParentFontChanged();
    };
    // Submitting the present bounds again makes SetBounds apply the new limits; if the size still
    // fits, nothing changes.
    FConstraints->OnChange = [this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); };
}

// Does the detaching for a control whose BeforeDestruction did not run. If it did run,
// RemoveControl has already cleared FParent and nothing is left to do here.
TControl::~TControl() {
    if (gUnderPointer == this) gUnderPointer = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

// Detaching here and not only in ~TControl matters for windowed controls: RemoveControl finds the
// peer by a dynamic_cast to TWinControl, which fails once the derived part has been destroyed.
void TControl::BeforeDestruction() {
    if (gUnderPointer == this) gUnderPointer = nullptr;
    TComponent::BeforeDestruction();
    if (FParent) FParent->RemoveControl(this);
}

// Moves the control from one parent to another, or to none with null. The order counts: the new
// parent must hold the control before font and colour can be inherited, and the anchors are
// recorded against the new parent's size before the parent is realigned.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) {
        // The bounds are in the old parent's coordinates, so the area is marked for repainting
        // while FParent still leads there.
        FParent->InvalidateRect(BoundsRect());
        FParent->RemoveControl(this);
    }
    if (AParent) {
        AParent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        UpdateAnchorRules();
        if (FAlign != alNone) AParent->Realign();
        Invalidate();
    }
}

// The search starts with the control itself, so a form answers with itself. The result is null
// when the chain of parents does not reach a form.
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
        c = c->FParent;
    }
    return nullptr;
}

namespace {
// Bounds stay within 16-bit coordinates, so sums such as Left + Width never overflow.
int ClampCoordinate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, kCoordinateRange.Min, kCoordinateRange.Max));
}
// The wide parameter lets SetClientWidth and SetClientHeight add the frame in 64 bits first and
// clamp afterwards.
int ClampExtent(long long v) {
    return static_cast<int>(std::clamp<long long>(v, kExtentRange.Min, kExtentRange.Max));
}
} // namespace

// Works on the arguments first and changes the fields only after the limits and handlers have had
// their say. The sequence is clamp, constrain, ask OnCanResize, clamp again, store, repaint,
// realign, notify. Handlers stay silent while form data loads, but the stored constraints still
// apply then.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ALeft = ClampCoordinate(ALeft);
    ATop = ClampCoordinate(ATop);
    AWidth = ClampExtent(AWidth);
    AHeight = ClampExtent(AHeight);
    if (!FUnconstrained) {
        if (OnConstrainedResize && !IsLoading()) {
            TSizeConstraints& c = *FConstraints;
            int minW = c.MinWidth(), minH = c.MinHeight(), maxW = c.MaxWidth(),
                maxH = c.MaxHeight();
            OnConstrainedResize(this, minW, minH, maxW, maxH);
            // The handler's limits hold for this one resize. They go into a temporary object
            // without an OnChange, so the stored constraints stay as they are and SetBounds is not
            // entered again from here.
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
    // Asked after the limits, so the handler sees the constrained size. It may change that size or
    // refuse it; a refusal keeps the old size but still lets the control move to the new position.
    if ((AWidth != FWidth || AHeight != FHeight) && OnCanResize && !IsLoading()) {
        bool resize = true;
        OnCanResize(this, AWidth, AHeight, resize);
        if (!resize) {
            AWidth = FWidth;
            AHeight = FHeight;
        }
    }
    // Limits and handlers may have pushed the size out of range, so it is clamped a second time
    // before it is stored.
    AWidth = ClampExtent(AWidth);
    AHeight = ClampExtent(AHeight);
    // Unchanged bounds end here, without a repaint, a realign or an event. This also lets Realign
    // call SetBounds on each aligned child without causing work for those already in place.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    // A windowless control leaves its old rectangle behind on the parent. It must be invalidated
    // before the fields change; the Invalidate below covers the new place.
    if (!IsWindowed() && FParent) FParent->InvalidateRect(BoundsRect());
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged();
    Invalidate();
    // A move by the program or the user sets a new reference for anchoring. Moves made by
    // ApplyAnchors or Realign do not, because anchoring must go on measuring from the recorded
    // place.
    if (!FInAnchoring) UpdateAnchorRules();
    if (sized) {
        // The children are laid out before OnResize runs, so the handler finds them in their new
        // places.
        if (auto* w = dynamic_cast<TWinControl*>(this)) w->Realign();
        if (OnResize && !IsLoading()) OnResize(this);
    }
    // An aligned control that changes takes more or less room from its siblings. When the call
    // comes from the parent's own Realign, FRealigning makes this one return at once.
    if (FParent && FAlign != alNone) FParent->Realign();
}

// Adds the part of the width that lies outside the client area. With a width of 200 and a client
// width of 192 the frame takes 8, so asking for 100 sets a width of 108.
void TControl::SetClientWidth(int v) {
    SetWidth(ClampExtent(static_cast<long long>(v) + (FWidth - ClientWidth())));
}
void TControl::SetClientHeight(int v) {
    SetHeight(ClampExtent(static_cast<long long>(v) + (FHeight - ClientHeight())));
}

// Adds Left and Top up the chain of parents; a control without a parent takes its own position as
// the screen position. A button at (10, 5) on a parentless panel at (100, 100) gives (110, 105).
TPoint TControl::ClientOrigin() const {
    if (!FParent) return TPoint{FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return TPoint{p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    VisibleChanged();
    if (FParent) {
        // Invalidate skips a control that is not visible, so after hiding, the parent has to be
        // told directly to repaint the area. Aligned siblings also move, since Realign gives a
        // hidden control no room.
        FParent->InvalidateRect(BoundsRect());
        if (FAlign != alNone) FParent->Realign();
    }
}

// True only when the control and each of its parents are visible. A control without a parent is
// judged by its own flag alone.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    EnabledChanged();
    Invalidate();
}

void TControl::SetAlign(TAlign v) {
    if (v == FAlign) return;
    FAlign = v;
    if (FParent) FParent->Realign();
}

// Moves nothing by itself: the present place becomes the reference, and the new anchors show at
// the next change of the parent's size.
void TControl::SetAnchors(TAnchors v) {
    FAnchors = v;
    UpdateAnchorRules();
}

// Stores the bounds together with the parent's client size at that moment. ApplyAnchors needs the
// two as a pair, so they are taken together; without a parent there is nothing to measure and the
// record is dropped.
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

// Takes the parent's new client size and works out the bounds from the recorded place, not from
// the current one, so a series of resizes adds up no rounding errors. Aligned controls are left to
// Realign.
void TControl::ApplyAnchors(int PW, int PH) {
    if (FAlign != alNone) return;
    // Without a record there is no earlier size to compare with, so the first call only takes one.
    if (!FAnchorRecorded) {
        UpdateAnchorRules();
        return;
    }
    const TRect o = FAnchorOrigin;
    int l = o.Left, t = o.Top, w = o.Width(), h = o.Height();
    const int dw = PW - FAnchorParentWidth, dh = PH - FAnchorParentHeight;
    const bool aL = FAnchors.Contains(akLeft), aR = FAnchors.Contains(akRight);
    const bool aT = FAnchors.Contains(akTop), aB = FAnchors.Contains(akBottom);
    // Suppose the parent grew from 200 to 300. A control at 80 with width 40, anchored on both
    // sides, widens to 140; anchored only right, it moves to 180. With neither anchor its centre
    // keeps its share of the width: 100 * 300 / 200 = 150, so Left becomes 130. Anchored only
    // left, it stays.
    if (aL && aR)
        w += dw;
    else if (aR)
        l += dw;
    else if (!aL && FAnchorParentWidth > 0)
        l = RoundAway(double(o.Left + o.Width() / 2) * PW / FAnchorParentWidth) - o.Width() / 2;
    // The same rules for top and bottom. The check for a recorded height above 0 guards the
    // division; without such a height the control keeps its recorded top.
    if (aT && aB)
        h += dh;
    else if (aB)
        t += dh;
    else if (!aT && FAnchorParentHeight > 0)
        t = RoundAway(double(o.Top + o.Height() / 2) * PH / FAnchorParentHeight) - o.Height() / 2;
    // Tells SetBounds not to record the computed place as the new reference.
    FInAnchoring = true;
    SetBounds(l, t, w, h);
    FInAnchoring = false;
}

// Switching it on fits the control at once, while switching it off keeps the size it has.
void TControl::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    if (v) DoAutoSize();
}

// Accepts the size it is given, so with this version DoAutoSize hands the current bounds back to
// SetBounds.
bool TControl::CanAutoSize(int&, int&) {
    return true;
}

void TControl::DoAutoSize() {
    // Like a window that does not exist yet, a control without a parent keeps its size.
    if (!FAutoSize || !FParent || IsLoading()) return;
    // CanAutoSize receives the current size by reference and may replace it. If it answers false,
    // the bounds stay as they are.
    int w = FWidth, h = FHeight;
    if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

// Choosing a new colour stops the control from following its parent's colour. ParentColorChanged
// therefore writes FColor itself and does not come through here.
void TControl::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    FParentColor = false;
    ColorChanged();
    Invalidate();
}

// Switching it on copies the parent's font at once. Switching it off keeps the font last inherited
// as the control's own.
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
    // Assign must not reach the OnChange handler, which would clear FParentFont. With the handler
    // set aside, its remaining work is done below by hand: telling the peer, repainting and
    // passing the font on to the children.
    auto saved = std::move(FFont->OnChange);
    FFont->Assign(*FParent->Font());
    FFont->OnChange = std::move(saved);
    FontChanged();
    Invalidate();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->ParentFontChanged();
}

// Does nothing unless the control follows its parent. In a windowed control ColorChanged calls
// this method on each child, so one change runs down the tree until it meets controls with a
// colour of their own.
void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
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

// While form data loads, a control's bounds may be recorded before its parent has its final size.
// Taking the record again now pairs the loaded place with the loaded size.
void TControl::Loaded() {
    TComponent::Loaded();
    UpdateAnchorRules();
}

void TControl::Invalidate() {
    // A windowless control lies on its parent: only its own rectangle needs painting again.
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

// The end of a list is the front, as ControlAtPos and DeepestAt search from the back. Each kind of
// control moves only within its own list, so a windowless control does not rise above a windowed
// one.
void TControl::BringToFront() {
    if (!FParent) return;
    auto& list = IsWindowed() ? FParent->FWinControls : FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Peer()) w->Peer()->Raise();
    Invalidate();
}

// Runs the message through WndProc directly, without a queue, so the handlers have finished and
// Result is set when it returns.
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

// Passes the message on to the parent, so each control up the chain hears of it.
// SetControlUnderPointer sends LParam 0; the first control puts in its own address and the parents
// keep it, so they can tell where it began.
void TControl::CMMouseEnter(TMessage& Message) {
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, 0,
                         Message.LParam ? Message.LParam : reinterpret_cast<std::intptr_t>(this));
}

// Climbs the parents in the same way as the enter message, with LParam naming the control that was
// left.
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
        // Packs the point as mouse messages do, Y in the high 16 bits and X in the low 16: (5, 2)
        // gives 131077. The mask keeps a negative X from spilling into Y.
        Perform(WM_LBUTTONDOWN, 0, (Y << 16) | (X & 0xFFFF));
        // Lets MouseUpAt tell a press that began on this control from one that began elsewhere.
        FMouseDownInside = true;
    }
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUpAt(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FEnabled) return;
    // Copied because the flag is reset before the handlers run, while the click is decided after
    // them.
    const bool wasDown = FMouseDownInside;
    if (Button == mbLeft) {
        FMouseDownInside = false;
        Perform(WM_LBUTTONUP, 0, (Y << 16) | (X & 0xFFFF));
    }
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    // A click needs the left button, a press that began here, a release inside the client area and
    // a control style with csClickEvents. It comes after OnMouseUp.
    if (Button == mbLeft && wasDown && ClientRect().Contains(TPoint{X, Y}) &&
        FControlStyle.Contains(csClickEvents))
        Click();
}

void TControl::MouseMoveAt(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

// ---------------------------------------------------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// ---------------------------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    // Starts with a general peer. A descendant that needs another kind replaces it through
    // SetPeer, as TCheckBox does.
    SetPeer(CreateControlPeer(this));
}

TWinControl::~TWinControl() {
    // Children that are not owned by this control lose their parent first.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    // SetParent(nullptr) takes the child out of the list through RemoveControl. Taking the last
    // element until the list is empty avoids an iterator that this removal would invalidate.
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
}

// Gives up the form's active control first, because ParentForm needs the chain of parents that
// TControl::BeforeDestruction then cuts. Only the parent link of the remaining children is cut
// here; they are not deleted by these loops.
void TWinControl::BeforeDestruction() {
    if (TForm* f = ParentForm(); f && f != this && f->ActiveControl() == this)
        f->SetActiveControl(nullptr);
    TControl::BeforeDestruction();
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
    // Released last, after the children's peers have been detached from it.
    FPeer.reset();
}

// Takes ownership of the peer, destroying the former one, and hands it the control's whole present
// state, because the setters forward only later changes.
void TWinControl::SetPeer(std::unique_ptr<WidgetPeer> P) {
    FPeer = std::move(P);
    if (!FPeer) return;
    FPeer->SetBounds(BoundsRect());
    FPeer->SetFont(*Font());
    FPeer->SetColor(Color());
    FPeer->SetText(Caption());
    FPeer->SetEnabled(Enabled());
    // Without a parent the peer is neither attached nor shown; InsertControl does both later.
    if (Parent()) {
        FPeer->SetParentPeer(Parent()->Peer());
        FPeer->SetVisible(Visible());
    }
}

// One index runs over both lists, windowless children first. With three windowless and two
// windowed children, index 3 is the first windowed one. An index out of range makes at() throw.
TControl* TWinControl::Controls(int Index) const {
    const int n = static_cast<int>(FControls.size());
    return Index < n ? FControls.at(Index) : FWinControls.at(Index - n);
}

// Called by SetParent after the control has left its former parent. The peer gets its parent
// before its bounds, which are relative to that parent, and is shown last, when it is already in
// place.
void TWinControl::InsertControl(TControl* C) {
    C->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(C)) {
        FWinControls.push_back(C);
        if (w->FPeer) {
            w->FPeer->SetParentPeer(FPeer.get());
            w->FPeer->SetBounds(w->BoundsRect());
            w->FPeer->SetVisible(w->Visible());
        }
        UpdateTabOrder();
    } else {
        FControls.push_back(C);
    }
    ChildrenChanged();
}

void TWinControl::RemoveControl(TControl* C) {
    if (gUnderPointer == C) gUnderPointer = nullptr;
    // Reports whether the control was in the given list, so the second list is searched only when
    // the first did not have it.
    auto drop = [C](std::vector<TControl*>& v) {
        auto it = std::find(v.begin(), v.end(), C);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    };
    // A control found in neither list is not a child of this one, and its FParent stays untouched.
    if (drop(FControls) || drop(FWinControls)) {
        C->FParent = nullptr;
        if (auto* w = dynamic_cast<TWinControl*>(C); w && w->FPeer) {
            // Hidden before it loses its parent, so that it does not appear as a window of its
            // own.
            w->FPeer->SetVisible(false);
            w->FPeer->SetParentPeer(nullptr);
        }
        ChildrenChanged();
    }
}

// Looks at windowless children only, from the last, which lies in front, to the first. P is in
// this control's client coordinates; DeepestAt deals with the windowed children.
TControl* TWinControl::ControlAtPos(TPoint P) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && c->BoundsRect().Contains(P)) return c;
    }
    return nullptr;
}

void TWinControl::SetTabOrder(int v) {
    FTabOrder = v;
    if (Parent()) Parent()->UpdateTabOrder();
}

void TWinControl::UpdateTabOrder() {
    // Tab walks the windowed children by TabOrder; those without one follow in creation order.
    std::vector<TWinControl*> order;
    for (TControl* c : FWinControls)
        order.push_back(static_cast<TWinControl*>(c));
    // Compared as unsigned, -1 becomes the largest value and sorts to the end: the orders 1, -1, 0
    // end up as 0, 1, -1. The stable sort keeps children with equal values in list order.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        const unsigned ka = static_cast<unsigned>(a->FTabOrder),
                       kb = static_cast<unsigned>(b->FTabOrder);
        return ka < kb;
    });
    // Links each peer behind the one before it, starting with the second child. A pair in which
    // either peer is missing is passed over.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i]->Peer() && order[i - 1]->Peer())
            order[i]->Peer()->FocusAfter(order[i - 1]->Peer());
}
void TWinControl::SetTabStop(bool v) {
    FTabStop = v;
}

bool TWinControl::CanFocus() const {
    return Showing() && Enabled();
}

// Throws when the control cannot take the focus, so callers that are not sure ask CanFocus first.
// The form learns of its new active control before the peer takes the focus.
void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TForm* f = ParentForm(); f && f != this) f->SetActiveControl(this);
    if (FPeer) FPeer->SetFocus();
}

bool TWinControl::Focused() const {
    return FPeer && FPeer->HasFocus();
}

// Null stands for the whole window, where InvalidateRect passes one part. A windowed control
// repaints through its own peer and not through its parent.
void TWinControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

// An empty rectangle asks for nothing, so a child without any area causes no repaint.
void TWinControl::InvalidateRect(const TRect& R) {
    if (FPeer && !R.IsEmpty()) FPeer->Invalidate(&R);
}

void TWinControl::Update() {
    if (FPeer) FPeer->Update();
}

void TWinControl::BoundsChanged() {
    if (FPeer) FPeer->SetBounds(BoundsRect());
}

// A control without a parent keeps its peer as it is; InsertControl passes the visibility on once
// there is a parent.
void TWinControl::VisibleChanged() {
    if (FPeer && Parent()) FPeer->SetVisible(Visible());
}

void TWinControl::CaptionChanged() {
    if (FPeer) FPeer->SetText(Caption());
}

void TWinControl::FontChanged() {
    if (FPeer) FPeer->SetFont(*Font());
}

// Each child decides in ParentColorChanged whether it follows the new colour.
void TWinControl::ColorChanged() {
    if (FPeer) FPeer->SetColor(Color());
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentColorChanged();
}

void TWinControl::SetParent(TWinControl* AParent) {
    TControl::SetParent(AParent);
}
void TWinControl::SetVisible(bool v) {
    TControl::SetVisible(v);
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    if (FPeer) FPeer->SetEnabled(v);
}

// Lays the aligned children along the edges of the client area, each taking its strip from the
// rectangle that is left, and then moves the other children by their anchors.
void TWinControl::Realign() {
    // The SetBounds calls below ask the parent to realign again for each aligned child that
    // changes; those nested calls end here.
    if (FRealigning) return;
    FRealigning = true;
    TRect r = ClientRect();
    // A copy, so a handler that changes the child lists during SetBounds does not disturb the
    // loops over them.
    std::vector<TControl*> all(FControls);
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // The order settles who gets the corners. In a client area of 200 x 100, a top child of height
    // 20 takes the full width, a left child of width 50 then gets the remaining height of 80, and
    // an alClient child gets 150 x 80 at (50, 20).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : all) {
            if (c->Align() != a || !c->Visible()) continue;
            // Keeps SetBounds from recording the aligned place as the control's anchor reference.
            c->FInAnchoring = true;
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                // The height is read again after SetBounds, because constraints or a handler may
                // have given the child another height than the one asked for. The other edges do
                // the same.
                r.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            default:
                // Takes all that is left without reducing it, so several alClient children lie on
                // top of each other.
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
            c->FInAnchoring = false;
        }
    }
    // While form data loads, sizes are not final, and anchoring would shift children from the
    // places just read. Loaded records the references afterwards.
    if (!IsLoading())
        for (TControl* c : all)
            c->ApplyAnchors(ClientWidth(), ClientHeight());
    FRealigning = false;
}

// Fits the client area to the box around the visible children. Children spanning 10 to 60 and 30
// to 110 give a box from 10 to 110; they move left by 10 and the client width becomes 100.
void TWinControl::FitToControls() {
    bool any = false;
    TRect box;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        const TRect b = c->BoundsRect();
        // The first visible child starts the box. Starting from an empty rectangle would always
        // draw the point (0, 0) into it.
        if (!any) box = b;
        box.Left = std::min(box.Left, b.Left);
        box.Top = std::min(box.Top, b.Top);
        box.Right = std::max(box.Right, b.Right);
        box.Bottom = std::max(box.Bottom, b.Bottom);
        any = true;
    }
    // With no visible child there is no box, and the control keeps its size.
    if (!any) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || (box.Left == 0 && box.Top == 0)) continue;
        c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
    }
    SetClientWidth(box.Width());
    SetClientHeight(box.Height());
}

// Fills the background only, and leaves the canvas's brush solid and in the control's colour.
void TWinControl::PaintWindow(TCanvas& Canvas) {
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(ClientRect());
}

// ---------------------------------------------------------------------------------------------
TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::SetOpaque(bool v) {
    // Works on a copy of the style and stores it back, so the other flags are kept.
    TControlStyle s = ControlStyle();
    if (v)
        s.Include(csOpaque);
    else
        s.Exclude(csOpaque);
    SetControlStyle(s);
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque, csReplicatable});
    SetBounds(0, 0, 185, 41);
    // Agrees with the default that TPanel publishes for Color further down; the two have to change
    // together.
    SetColor(clBtnFace);
}

// Paint reads the bevel and border values each time it runs, so this setter and the four below
// store the value and ask for a repaint only when it differs.
void TCustomPanel::SetBevelInner(TBevelCut v) {
    if (v != FBevelInner) {
        FBevelInner = v;
        Invalidate();
    }
}
void TCustomPanel::SetBevelOuter(TBevelCut v) {
    if (v != FBevelOuter) {
        FBevelOuter = v;
        Invalidate();
    }
}
void TCustomPanel::SetBevelWidth(int v) {
    if (v != FBevelWidth) {
        FBevelWidth = v;
        Invalidate();
    }
}
void TCustomPanel::SetBorderWidth(int v) {
    if (v != FBorderWidth) {
        FBorderWidth = v;
        Invalidate();
    }
}
void TCustomPanel::SetBorderStyle(TBorderStyle v) {
    if (v != FBorderStyle) {
        FBorderStyle = v;
        Invalidate();
    }
}

// Works from the outside in. r starts as the client area and shrinks past the outer bevel, then
// the border, then the inner bevel; the border shows the panel's colour because the fill comes
// first.
void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone || cut == bvSpace) return;
        // Light seems to come from the top left: a raised bevel is bright at the left and top and
        // dark at the right and bottom, and a lowered one is the reverse.
        const TColor tl = cut == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor br = cut == bvRaised ? clBtnShadow : clBtnHighlight;
        for (int i = 0; i < FBevelWidth; ++i) {
            c.Pen()->SetStyle(psSolid);
            c.Pen()->SetColor(tl);
            // Right and Bottom lie just outside the rectangle, hence the - 1. For a panel of 185 x
            // 41 the first ring runs from (0, 40) up to (0, 0), across to (184, 0), down to (184,
            // 40) and back.
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen()->SetColor(br);
            c.LineTo(r.Right - 1, r.Bottom - 1);
            c.LineTo(r.Left, r.Bottom - 1);
            // Moves in by one pixel for the next ring, and since r is captured by reference, the
            // border and the inner bevel start from here too. A bevel width of 2 turns (0, 0, 185,
            // 41) into (2, 2, 183, 39).
            r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        }
    };
    bevel(FBevelOuter);
    r = Rect(r.Left + FBorderWidth, r.Top + FBorderWidth, r.Right - FBorderWidth,
             r.Bottom - FBorderWidth);
    bevel(FBevelInner);
    if (!Caption().empty()) {
        // A solid brush would fill the cell behind the text. The caption is centred in the whole
        // client area, not in what the bevels leave.
        c.Brush()->SetStyle(bsClear);
        TRect tr = ClientRect();
        c.DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---------------------------------------------------------------------------------------------
void SetControlUnderPointer(TControl* C) {
    // Movement within the same control ends here, so enter and leave are sent only when the
    // control changes. Null means the pointer is over no control.
    if (C == gUnderPointer) return;
    TControl* old = gUnderPointer;
    // Stored before the leave message goes out, so handlers already see the new control, and
    // RemoveControl can clear it if a handler takes that control away.
    gUnderPointer = C;
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave may have hidden or freed things; enter only if the control is still tracked.
    if (C && gUnderPointer == C) C->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* ControlUnderPointer() {
    return gUnderPointer;
}

namespace {
// Searches windowed children before windowless ones, since windows lie in front. It goes down into
// the first visible match and does not return to its siblings; with no match among the children,
// the answer is the control itself.
TControl* DeepestAt(TWinControl* w, TPoint clientPt) {
    for (int i = w->ControlCount() - 1; i >= 0; --i) {
        TControl* c = w->Controls(i);
        if (!c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(clientPt)) continue;
        auto* cw = static_cast<TWinControl*>(c);
        // Turns the point into the child's coordinates: (30, 25) over a child at (20, 10) becomes
        // (10, 15).
        return DeepestAt(cw, TPoint{clientPt.X - c->Left(), clientPt.Y - c->Top()});
    }
    if (TControl* g = w->ControlAtPos(clientPt)) return g;
    return w;
}
} // namespace

// The first form in the order whose bounds contain the point decides, and later forms are not
// looked at. A point on that form but outside its client area, such as its frame, gives the form
// itself.
TControl* FindControlAtScreen(TPoint p) {
    if (!Screen) return nullptr;
    for (TForm* f : Screen->FormsByZOrder()) {
        if (!f->BoundsRect().Contains(p)) continue;
        const TPoint o = f->ClientOrigin();
        const TPoint cp{p.X - o.X, p.Y - o.Y};
        if (!f->ClientRect().Contains(cp)) return f;
        return DeepestAt(f, cp);
    }
    return nullptr;
}

void PointerMovedTo(TPoint ScreenPoint) {
    // A point outside all forms gives null, which sends the previous control its leave message.
    SetControlUnderPointer(FindControlAtScreen(ScreenPoint));
}

// ---------------------------------------------------------------------------------------------
// Published properties. A control publishes its place and help; everything else is declared
// here and published by the descendants that want it.
namespace {
using namespace props;

// Wide bevels and borders only eat the panel; a byte's worth is more than any panel needs.
constexpr TIntRange kBevelWidthRange{1, 255};
constexpr TIntRange kBorderWidthRange{0, 255};
constexpr TIntRange kConstraintRange = kExtentRange;

// Registered without a creator: the object is made by its control's constructor, and form data
// reaches it through the Constraints property.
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

// These four entries add no properties and cannot be created by name. They carry the chain of
// parent names from TPanel up to TControl.
const TClassRegistrar kGraphicControl{{"TGraphicControl", "TControl", {}, {}}};
const TClassRegistrar kWinControl{{"TWinControl", "TControl", {}, {}}};
const TClassRegistrar kCustomControl{{"TCustomControl", "TWinControl", {}, {}}};
const TClassRegistrar kCustomPanel{{"TCustomPanel", "TCustomControl", {}, {}}};

// Picks its properties from the catalogues of its base classes. A second argument to Publish
// replaces the declared default, as for Color, which is declared with clWindow but is clBtnFace on
// a panel.
const TClassRegistrar kPanel{{"TPanel",
                              "TCustomPanel",
                              Creator<TPanel>(),
                              {
                                  TControl::DeclaredProperties().Publish("Align"),
                                  TControl::DeclaredProperties().Publish("Anchors"),
                                  TCustomPanel::DeclaredProperties().Publish("BevelInner"),
                                  TCustomPanel::DeclaredProperties().Publish("BevelOuter"),
                                  TCustomPanel::DeclaredProperties().Publish("BevelWidth"),
                                  TCustomPanel::DeclaredProperties().Publish("BorderWidth"),
                                  TCustomPanel::DeclaredProperties().Publish("BorderStyle"),
                                  TControl::DeclaredProperties().Publish("Caption"),
                                  TControl::DeclaredProperties().Publish("Color", "clBtnFace"),
                                  TControl::DeclaredProperties().Publish("Constraints"),
                                  TControl::DeclaredProperties().Publish("Enabled"),
                                  TControl::DeclaredProperties().Publish("Font"),
                                  TCustomPanel::DeclaredProperties().Publish("FullRepaint"),
                                  TControl::DeclaredProperties().Publish("ParentColor", "False"),
                                  TControl::DeclaredProperties().Publish("ParentFont"),
                                  TControl::DeclaredProperties().Publish("ParentShowHint"),
                                  TControl::DeclaredProperties().Publish("ShowHint"),
                                  TWinControl::DeclaredProperties().Publish("TabOrder"),
                                  TWinControl::DeclaredProperties().Publish("TabStop"),
                                  TControl::DeclaredProperties().Publish("Visible"),
                                  TControl::DeclaredProperties().Publish("OnClick"),
                                  TControl::DeclaredProperties().Publish("OnDblClick"),
                                  TControl::DeclaredProperties().Publish("OnMouseDown"),
                                  TControl::DeclaredProperties().Publish("OnMouseMove"),
                                  TControl::DeclaredProperties().Publish("OnMouseUp"),
                                  TControl::DeclaredProperties().Publish("OnResize"),
                              }}};
} // namespace

// The catalogues are built on first use: other files' registrations ask for them while
// static objects are still being initialised.
const TPropCatalog& TControl::DeclaredProperties() {
    const std::vector<String> kAlignNames = {"alNone", "alTop",   "alBottom",
                                             "alLeft", "alRight", "alClient"};
    const std::vector<String> kAnchorNames = {"akLeft", "akTop", "akRight", "akBottom"};
    const std::vector<String> kBiDiNames = {"bdLeftToRight", "bdRightToLeft",
                                            "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
    // The entries go through the ordinary setters, so setting a property has the same side effects
    // as in code: a new Color ends the link to the parent's colour, and ParentColor set to True
    // takes the parent's colour at once.
    static const TPropCatalog catalog({
        Enum<TControl, TAlign>("Align", "alNone", kAlignNames,
                               [](TControl& c, TAlign v) { c.SetAlign(v); }),
        Set<TControl, TAnchors>("Anchors", "[akLeft, akTop]", kAnchorNames,
                                [](TControl& c, TAnchors v) { c.SetAnchors(v); }),
        Bool<TControl>("AutoSize", "False", [](TControl& c, bool v) { c.SetAutoSize(v); }),
        Enum<TControl, TBiDiMode>("BiDiMode", "bdLeftToRight", kBiDiNames,
                                  [](TControl& c, TBiDiMode v) { c.SetBiDiMode(v); }),
        Str<TControl>("Caption", "", [](TControl& c, const String& v) { c.SetCaption(v); }),
        props::Color<TControl>("Color", "clWindow", [](TControl& c, TColor v) { c.SetColor(v); }),
        Object<TControl>("Constraints",
                         [](TControl& c) -> TPersistent* { return c.Constraints(); }),
        Bool<TControl>("Enabled", "True", [](TControl& c, bool v) { c.SetEnabled(v); }),
        Object<TControl>("Font", [](TControl& c) -> TPersistent* { return c.Font(); }),
        Bool<TControl>("ParentBiDiMode", "True",
                       [](TControl& c, bool v) { c.SetParentBiDiMode(v); }),
        Bool<TControl>("ParentColor", "False", [](TControl& c, bool v) { c.SetParentColor(v); }),
        Bool<TControl>("ParentFont", "True", [](TControl& c, bool v) { c.SetParentFont(v); }),
        Bool<TControl>("ParentShowHint", "True",
                       [](TControl& c, bool v) { c.SetParentShowHint(v); }),
        Ref<TControl, TPopupMenu>("PopupMenu",
                                  [](TControl& c, TPopupMenu* m) { c.SetPopupMenu(m); }),
        Bool<TControl>("ShowHint", "False", [](TControl& c, bool v) { c.SetShowHint(v); }),
        Bool<TControl>("Visible", "True", [](TControl& c, bool v) { c.SetVisible(v); }),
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

const TPropCatalog& TWinControl::DeclaredProperties() {
    // TabStop is declared as False here; a class that differs gives its own default when it
    // publishes the property, as TCheckBox does.
    static const TPropCatalog catalog({
        Bool<TWinControl>("Ctl3D", "True", [](TWinControl& c, bool v) { c.SetCtl3D(v); }),
        Bool<TWinControl>("ParentCtl3D", "True",
                          [](TWinControl& c, bool v) { c.SetParentCtl3D(v); }),
        // A tab order is a position among at most 32768 siblings; -1 means "at the end".
        Int<TWinControl>("TabOrder", "-1", {-1, 32767},
                         [](TWinControl& c, int v) { c.SetTabOrder(v); }),
        Bool<TWinControl>("TabStop", "False", [](TWinControl& c, bool v) { c.SetTabStop(v); }),
        Event<TWinControl, TNotifyEvent>("OnEnter",
                                         [](TWinControl& c, TNotifyEvent e) { c.OnEnter = e; }),
        Event<TWinControl, TNotifyEvent>("OnExit",
                                         [](TWinControl& c, TNotifyEvent e) { c.OnExit = e; }),
    });
    return catalog;
}

const TPropCatalog& TCustomPanel::DeclaredProperties() {
    const std::vector<String> kBevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    const std::vector<String> kBorderNames = {"bsNone", "bsSingle"};
    // The ranges belong to these entries. SetBevelWidth and SetBorderWidth check nothing
    // themselves, so code that calls them directly has to keep to sensible values.
    static const TPropCatalog catalog({
        Enum<TCustomPanel, TBevelCut>("BevelInner", "bvNone", kBevelNames,
                                      [](TCustomPanel& c, TBevelCut v) { c.SetBevelInner(v); }),
        Enum<TCustomPanel, TBevelCut>("BevelOuter", "bvRaised", kBevelNames,
                                      [](TCustomPanel& c, TBevelCut v) { c.SetBevelOuter(v); }),
        Int<TCustomPanel>("BevelWidth", "1", kBevelWidthRange,
                          [](TCustomPanel& c, int v) { c.SetBevelWidth(v); }),
        Int<TCustomPanel>("BorderWidth", "0", kBorderWidthRange,
                          [](TCustomPanel& c, int v) { c.SetBorderWidth(v); }),
        Enum<TCustomPanel, TBorderStyle>(
            "BorderStyle", "bsNone", kBorderNames,
            [](TCustomPanel& c, TBorderStyle v) { c.SetBorderStyle(v); }),
        Bool<TCustomPanel>("FullRepaint", "True",
                           [](TCustomPanel& c, bool v) { c.SetFullRepaint(v); }),
    });
    return catalog;
}
