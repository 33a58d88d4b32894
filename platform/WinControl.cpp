/*
 * Implements the control that owns a window and can hold other controls. State lives in the
 * control, and changes to it are passed on to FPeer when there is one. Children sit in two lists,
 * windowless ones in FControls and windowed ones in FWinControls; SetParent on the child drives
 * InsertControl and RemoveControl, which keep the lists and the child's FParent in step. Realign
 * first lays out the aligned children and then lets the others follow their anchors.
 */
#include "platform/WinControl.h"

#include "platform/Form.h"
#include "platform/Peer.h"
#include "platform/PointerTracking.h"
#include "platform/TypeInfo.h"

#include <algorithm>

// A descendant's constructor may call SetPeer again with a peer of its own kind, which frees this
// first one.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(CreateControlPeer(this));
}

// Repeats the release done in BeforeDestruction for children that are still listed. Each loop ends
// because SetParent(nullptr) takes the child out of its list through RemoveControl.
TWinControl::~TWinControl() {
    // Children that are not owned by this control lose their parent first.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
}

// The order matters: the form must drop its active control while ParentForm can still reach it,
// because the inherited step detaches this control from its parent. The children leave before
// FPeer is reset, so that their peers are detached from this one while it still exists.
void TWinControl::BeforeDestruction() {
    if (TForm* f = ParentForm(); f && f != this && f->ActiveControl() == this)
        f->SetActiveControl(nullptr);
    TControl::BeforeDestruction();
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
    FPeer.reset();
}

// Brings a new peer up to the control's present state. Without a parent the peer is neither
// attached nor shown; InsertControl does both later.
void TWinControl::SetPeer(std::unique_ptr<WidgetPeer> P) {
    FPeer = std::move(P);
    if (!FPeer) return;
    FPeer->SetBounds(BoundsRect());
    FPeer->SetFont(*Font());
    FPeer->SetColor(Color());
    FPeer->SetText(Caption());
    FPeer->SetEnabled(Enabled());
    if (Parent()) {
        FPeer->SetParentPeer(Parent()->Peer());
        FPeer->SetVisible(Visible());
    }
}

// Numbers the windowless children first, then the windowed ones: with two windowless children,
// index 2 is the first windowed child. An index out of range makes at() throw.
TControl* TWinControl::Controls(int Index) const {
    const int n = static_cast<int>(FControls.size());
    return Index < n ? FControls.at(Index) : FWinControls.at(Index - n);
}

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
}

// A control found in neither list keeps its FParent. The child still owns its peer, which is only
// hidden and detached, so it can be inserted elsewhere.
void TWinControl::RemoveControl(TControl* C) {
    ForgetControlUnderPointer(C);
    auto drop = [C](std::vector<TControl*>& v) {
        auto it = std::find(v.begin(), v.end(), C);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    };
    if (drop(FControls) || drop(FWinControls)) {
        C->FParent = nullptr;
        if (auto* w = dynamic_cast<TWinControl*>(C); w && w->FPeer) {
            w->FPeer->SetVisible(false);
            w->FPeer->SetParentPeer(nullptr);
        }
    }
}

// Searches backwards because the last child in the list lies on top. Windowed children are not
// considered, and null means that no visible windowless child covers P.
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
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        // As unsigned, -1 becomes the largest value and sorts last: orders 2, -1, 0 give 0, 2, -1.
        // Equal orders keep their place in the list because the sort is stable.
        const unsigned ka = static_cast<unsigned>(a->FTabOrder),
                       kb = static_cast<unsigned>(b->FTabOrder);
        return ka < kb;
    });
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

void TWinControl::SetFocus() {
    // Throws before anything has changed, so a refused call leaves the form's active control as it
    // was.
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TForm* f = ParentForm(); f && f != this) f->SetActiveControl(this);
    if (FPeer) FPeer->SetFocus();
}

void TWinControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

void TWinControl::InvalidateRect(const TRect& R) {
    if (FPeer && !R.IsEmpty()) FPeer->Invalidate(&R);
}

void TWinControl::Update() {
    if (FPeer) FPeer->Update();
}

void TWinControl::BoundsChanged() {
    if (FPeer) FPeer->SetBounds(BoundsRect());
}

void TWinControl::VisibleChanged() {
    // A control without a parent stays hidden whatever its Visible says; InsertControl applies the
    // value on attachment.
    if (FPeer && Parent()) FPeer->SetVisible(Visible());
}

void TWinControl::CaptionChanged() {
    if (FPeer) FPeer->SetText(Caption());
}

void TWinControl::FontChanged() {
    if (FPeer) FPeer->SetFont(*Font());
}

void TWinControl::ColorChanged() {
    if (FPeer) FPeer->SetColor(Color());
    // Only children that still follow the parent's colour take it over, and windowed ones pass it
    // on to their own children the same way.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentColorChanged();
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    if (FPeer) FPeer->SetEnabled(v);
}

void TWinControl::Realign() {
    // SetBounds on an aligned child asks its parent to realign; this guard stops that from
    // starting a second pass inside the first.
    if (FRealigning) return;
    FRealigning = true;
    TRect r = ClientRect();
    // Works on a copy, since SetBounds can run event handlers that change the child lists.
    std::vector<TControl*> all(FControls);
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // Each aligned child takes a strip off r and the next gets what is left, so top and bottom
    // children span the full width. In a 200 by 100 client area, a top child 20 high and a left
    // child 50 wide leave 150 by 80 for alClient. Several alClient children share the same
    // rectangle.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : all) {
            if (c->Align() != a || !c->Visible()) continue;
            c->FInAnchoring = true;
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                // Reads the height back after SetBounds, because constraints or handlers may have
                // changed it.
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
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
            c->FInAnchoring = false;
        }
    }
    // Anchors wait until loading is over; aligned children ignore the call.
    if (!IsLoading())
        for (TControl* c : all)
            c->ApplyAnchors(ClientWidth(), ClientHeight());
    // Cleared before the children are told, so that a Realign started by one of them is carried
    // out.
    FRealigning = false;
    if (!IsLoading())
        for (TControl* c : all)
            c->ParentRealigned();
}

void TWinControl::FitToControls() {
    bool any = false;
    TRect box;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        const TRect b = c->BoundsRect();
        // The first visible child starts the box; an empty box at 0, 0 would otherwise pull the
        // origin into the result.
        if (!any) box = b;
        box.Left = std::min(box.Left, b.Left);
        box.Top = std::min(box.Top, b.Top);
        box.Right = std::max(box.Right, b.Right);
        box.Bottom = std::max(box.Bottom, b.Bottom);
        any = true;
    }
    if (!any) return;
    // Moves the visible children so that the box starts at 0, 0. Children at (10, 5)-(60, 25) and
    // (30, 40)-(90, 60) give the box (10, 5)-(90, 60), shift by -10 and -5, and leave a client
    // area of 80 by 55.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || (box.Left == 0 && box.Top == 0)) continue;
        c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
    }
    SetClientWidth(box.Width());
    SetClientHeight(box.Height());
}

void TWinControl::PaintWindow(TCanvas& Canvas) {
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(ClientRect());
}

namespace {
using namespace props;

// Has no creator and publishes nothing itself; the entry links descendants to TControl when a
// property is looked up through the ancestors.
const TClassRegistrar kWinControl{{"TWinControl", "TControl", {}, {}}};
} // namespace

// Built on the first call, so registrations in other files can use it during static
// initialisation.
const TPropCatalog& TWinControl::DeclaredProperties() {
    static const TPropCatalog catalog({
        Bool<TWinControl>("Ctl3D", BoolText(TWinControl::kDefaultCtl3D),
                          [](TWinControl& c, bool v) { c.SetCtl3D(v); }),
        Bool<TWinControl>("ParentCtl3D", BoolText(TWinControl::kDefaultParentCtl3D),
                          [](TWinControl& c, bool v) { c.SetParentCtl3D(v); }),
        // A tab order is a position among at most 32768 siblings; -1 means "at the end".
        Int<TWinControl>("TabOrder", "-1", {-1, 32767},
                         [](TWinControl& c, int v) { c.SetTabOrder(v); }),
        Bool<TWinControl>("TabStop", BoolText(TWinControl::kDefaultTabStop),
                          [](TWinControl& c, bool v) { c.SetTabStop(v); }),
        Event<TWinControl, TNotifyEvent>("OnEnter",
                                         [](TWinControl& c, TNotifyEvent e) { c.OnEnter = e; }),
        Event<TWinControl, TNotifyEvent>("OnExit",
                                         [](TWinControl& c, TNotifyEvent e) { c.OnExit = e; }),
    });
    return catalog;
}
