/*
 * Manages a control that has a widget: its children, tab order, layout and the painting of its
 * windowless children. Windowless children live in FControls and windowed ones in FWinControls,
 * topmost last, and each child stores its place in its list. Inserting and removing keep lists,
 * tab order and peers in step, and FControlsVersion tells painting and the child index that the
 * windowless list has changed. Property changes are passed on to the peer if there is one; without
 * it the control just keeps its own state.
 */
#include "platform/controls/WinControl.h"

#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/PointerTracking.h"
#include "platform/objects/TypeInfo.h"
#include "platform/seam/CanvasBinding.h"
#include "platform/seam/Peer.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(CreateControlPeer(this));
}

TWinControl::~TWinControl() {
    // Children that are not owned by this control lose their parent first.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    // Both loops end only because SetParent(nullptr) takes the child out of the list; back() would
    // otherwise stay the same.
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
}

void TWinControl::BeforeDestruction() {
    if (FPeer && !Parent()) FPeer->WindowGoing();
    // The form must not keep an active control that is going away. A form is its own exception
    // here, as it is not its own active control.
    if (TForm* f = ParentForm(); f && f != this && f->ActiveControl() == this)
        f->SetActiveControl(nullptr);
    TControl::BeforeDestruction();
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
    // Goes last, because detaching the windowless children above still calls ChildLeft on it.
    FPeer.reset();
}

// Gives a new peer the control's whole current state, so a peer can be put in at any time; null
// leaves the control without one.
void TWinControl::SetPeer(std::unique_ptr<WidgetPeer> P) {
    FPeer = std::move(P);
    if (!FPeer) return;
    FPeer->SetBounds(BoundsRect());
    FPeer->SetFont(*Font());
    FPeer->SetColor(Color());
    FPeer->SetText(Caption());
    FPeer->SetEnabled(Enabled());
    // The parent comes before visibility, so the widget is not shown before it has its place.
    // Without a parent visibility is not passed on, a rule VisibleChanged keeps too.
    if (Parent()) {
        FPeer->SetParentPeer(Parent()->Peer());
        FPeer->SetVisible(Visible());
    }
}

// Windowless children come first: with three of them and two windowed ones, index 3 is the first
// windowed child. An index out of range throws, a negative one too, since it becomes a huge
// unsigned number in at().
TControl* TWinControl::Controls(int Index) const {
    const int n = static_cast<int>(FControls.size());
    return Index < n ? FControls.at(Index) : FWinControls.at(Index - n);
}

std::vector<TControl*>& TWinControl::ListOf(const TControl* C) {
    return C->IsWindowed() ? FWinControls : FControls;
}

// Needed after a removal or a change of order, from the first place affected; RemoveControl trusts
// the stored places.
void TWinControl::Renumber(std::vector<TControl*>& List, std::size_t First) {
    for (std::size_t i = First; i < List.size(); ++i)
        List[i]->FIndexInParent = i;
}

void TWinControl::InsertControl(TControl* C) {
    // Overwrites the parent without looking at the old one, so the child must have left any former
    // parent before.
    C->FParent = this;
    std::vector<TControl*>& list = ListOf(C);
    C->FIndexInParent = list.size();
    list.push_back(C);
    if (auto* w = As<TWinControl>(C)) {
        if (w->FPeer) {
            w->FPeer->SetParentPeer(FPeer.get());
            w->FPeer->SetBounds(w->BoundsRect());
            w->FPeer->SetVisible(w->Visible());
        }
        // The number grows with each join, so a child that leaves and comes back goes behind
        // siblings of equal TabOrder.
        w->FTabJoined = FTabSequence++;
        JoinTabOrder(w);
    } else {
        // Counts windowless children only, as the index and the painting look at no others.
        ++FControlsVersion;
        WindowlessChildChanged(C);
    }
}

void TWinControl::WindowlessChildChanged(const TControl* C) {
    if (FPeer) FPeer->ChildChanged(C);
}

void TWinControl::RemoveControl(TControl* C) {
    // Stands before the parent check, so tracking ends even for a control that is not a child
    // here.
    ForgetControlUnderPointer(C);
    if (C->FParent != this) return;
    std::vector<TControl*>& list = ListOf(C);
    // Saves a search, but a stale place would erase the wrong child, hence the renumbering below.
    const std::size_t at = C->FIndexInParent;
    // Children leave last first (a parent's teardown), so the tail to renumber is short.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(list, at);
    C->FParent = nullptr;
    if (auto* w = As<TWinControl>(C)) {
        LeaveTabOrder(w);
        // A child on its way out keeps its widget where it is until the widget goes with it:
        // taking the widget out of the window would walk the window's whole focus chain.
        if (w->FPeer && !w->IsDestroying()) {
            w->FPeer->SetVisible(false);
            w->FPeer->SetParentPeer(nullptr);
        }
    } else {
        ++FControlsVersion;
        if (FPeer) FPeer->ChildLeft(C);
    }
}

TControl* TWinControl::ControlAtPos(TPoint P) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && c->BoundsRect().Contains(P)) return c;
    }
    return nullptr;
}

void TWinControl::SetTabOrder(int v) {
    if (v == FTabOrder) return;
    TWinControl* parent = Parent();
    // The tab list is sorted and searched by a key that includes FTabOrder. Changing the value
    // while the control is listed would break the sorting, and LeaveTabOrder could no longer find
    // it.
    if (parent) parent->LeaveTabOrder(this);
    FTabOrder = v;
    if (parent) parent->JoinTabOrder(this);
}

namespace {
// Tab walks the windowed children by TabOrder; those without one (-1) follow all others, and
// equal ones go in the order they joined.
auto TabKey(const TWinControl* C, unsigned Joined) {
    // The cast turns -1 into the largest unsigned value, so TabOrder 0, 2 and -1 sort in just that
    // sequence without a special case.
    return std::make_pair(static_cast<unsigned>(C->TabOrder()), Joined);
}
} // namespace

void TWinControl::JoinTabOrder(TWinControl* C) {
    const auto key = TabKey(C, C->FTabJoined);
    const auto at = std::upper_bound(
        FTabList.begin(), FTabList.end(), key,
        [](const auto& k, const TWinControl* o) { return k < TabKey(o, o->FTabJoined); });
    const auto placed = FTabList.insert(at, C);
    if (!C->FPeer) return;
    // The widget is placed between its neighbours' widgets. The first and last child have a
    // neighbour on one side only, and an only child needs no placing.
    WidgetPeer* previous = placed == FTabList.begin() ? nullptr : (*(placed - 1))->FPeer.get();
    WidgetPeer* next = placed + 1 == FTabList.end() ? nullptr : (*(placed + 1))->FPeer.get();
    if (previous || next) C->FPeer->PlaceInTabOrder(previous, next);
}

void TWinControl::LeaveTabOrder(TWinControl* C) {
    const auto key = TabKey(C, C->FTabJoined);
    const auto at = std::lower_bound(
        FTabList.begin(), FTabList.end(), key,
        [](const TWinControl* o, const auto& k) { return TabKey(o, o->FTabJoined) < k; });
    // The search finds a position by key, so the pointer is compared as well; a control that is
    // not listed leaves the list unchanged.
    if (at != FTabList.end() && *at == C) FTabList.erase(at);
}
void TWinControl::SetTabStop(bool v) {
    FTabStop = v;
}

bool TWinControl::CanFocus() const {
    return Showing() && Enabled();
}

void TWinControl::SetFocus() {
    // Raised before anything changes, so a refused call leaves the form's active control as it
    // was.
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TForm* f = ParentForm(); f && f != this) f->SetActiveControl(this);
    if (FPeer) FPeer->SetFocus();
}

void TWinControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

void TWinControl::InvalidateRect(const TRect& R) {
    // An empty rectangle is dropped here, as there is nothing to repaint.
    if (FPeer && !R.IsEmpty()) FPeer->Invalidate(&R);
}

void TWinControl::Update() {
    if (FPeer) FPeer->Update();
}

void TWinControl::BoundsChanged() {
    if (FPeer) FPeer->SetBounds(BoundsRect());
}

void TWinControl::VisibleChanged() {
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
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentColorChanged();
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    if (FPeer) FPeer->SetEnabled(v);
}

void TWinControl::Realign() {
    // A call that comes back here from a child's SetBounds returns at once; otherwise the layout
    // would start again halfway through.
    if (FRealigning) return;
    FRealigning = true;
    TRect r = ClientRect();
    // Works on a copy, so a change of the lists during SetBounds does not upset the loops.
    std::vector<TControl*> all(FControls);
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // r is the room still free, so the order decides who gets the corners. In a 200 by 100 client
    // area, a top child 20 high takes the full width, a left child 50 wide then gets (0, 20) to
    // (50, 100), and a client child gets (50, 20) to (200, 100).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : all) {
            if (c->Align() != a || !c->Visible()) continue;
            c->FInAnchoring = true;
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                // Reads the height after SetBounds, so r shrinks by what the child really took.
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
                // Leaves r as it is, so several alClient children cover the same area.
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
            c->FInAnchoring = false;
        }
    }
    if (!IsLoading())
        for (TControl* c : all)
            c->ApplyAnchors(ClientWidth(), ClientHeight());
    // Anchors are applied under the guard, but ParentRealigned runs after it is lifted, so a child
    // may ask for a new layout from there.
    FRealigning = false;
    if (!IsLoading())
        for (TControl* c : all)
            c->ParentRealigned();
}

// Moves the visible children to the origin and sizes the client area to them. Children at (10, 5)
// to (60, 25) and (20, 40) to (90, 70) give a box from (10, 5) to (90, 70): each moves by -10 and
// -5, and the client area becomes 80 by 65.
void TWinControl::FitToControls() {
    bool any = false;
    TRect box;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        const TRect b = c->BoundsRect();
        // Starts from the first visible child; an empty box at (0, 0) would pull the origin into
        // the result.
        if (!any) box = b;
        box.Left = std::min(box.Left, b.Left);
        box.Top = std::min(box.Top, b.Top);
        box.Right = std::max(box.Right, b.Right);
        box.Bottom = std::max(box.Bottom, b.Bottom);
        any = true;
    }
    // With no visible child the size stays as it is.
    if (!any) return;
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

// Paints from the bottom up and stops below StopAt; null paints them all.
void TWinControl::PaintWindowlessChildren(TCanvas& Canvas, const TControl* StopAt) {
    if (!Canvas.GetSurface()) return;
    const TCanvas::Surface& surface = *Canvas.GetSurface();
    const TRect clip = SurfaceClipRect(surface);
    auto reaches = [&](const TControl* c) {
        const TRect b = c->BoundsRect();
        return b.Meets(clip) && c->Visible() && c->Width() > 0 && c->Height() > 0 &&
               SurfaceReaches(surface, b);
    };
    // Those reaching into the clip are picked first, with a look at their bounds only. A
    // child reading what lies beneath it (StopAt) finds the children below it that meet its
    // clip through the index, not by a walk over every child below it. A child may reorder the
    // list while it paints (bring to front), or leave it, which only a change of the list can
    // tell.
    std::vector<TGraphicControl*> painting;
    auto pick = [&](TControl* c) {
        if (!reaches(c)) return;
        if (auto* g = As<TGraphicControl>(c)) painting.push_back(g);
    };
    if (StopAt && StopAt->Parent() == this && !StopAt->IsWindowed()) {
        // Rebuilt only when the version has moved on, so repeated reads of an unchanged list share
        // one index.
        if (!FChildIndex.Built() || FChildIndexVersion != FControlsVersion) {
            FChildIndex.Build(FControls);
            FChildIndexVersion = FControlsVersion;
        }
        std::vector<std::size_t> below;
        // Painting follows the sequence of these places in FControls, so they have to come bottom
        // first.
        FChildIndex.Find(clip, StopAt->IndexInParent(), below);
        for (const std::size_t i : below)
            pick(FControls[i]);
    } else {
        for (TControl* c : FControls) {
            if (c == StopAt) break;
            pick(c);
        }
    }
    const unsigned version = FControlsVersion;
    for (TGraphicControl* g : painting) {
        // An unchanged version proves that no child has left, which spares the search. After a
        // change g may be gone, so it is looked up by address before it is used.
        if (FControlsVersion != version &&
            std::find(FControls.begin(), FControls.end(), g) == FControls.end())
            continue;
        // Tested again, because a child painted earlier may have hidden or moved this one.
        if (reaches(g)) g->PaintTo(MakeSubSurface(Canvas, g->BoundsRect(), g));
    }
}

namespace {
using namespace props;

const TClassRegistrar kWinControl{{"TWinControl", "TControl", {}, {}}};
} // namespace

const TPropCatalog& TWinControl::DeclaredProperties() {
    // The entries go through the ordinary setters, so a TabOrder set by name also moves the
    // control in its parent's tab list.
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
