/*
 * Keeps a form and its window in step: changes to bounds, menu, style and visibility go out
 * through the FormPeer, and the window system's reports come back through WindowPlaced and
 * ReconcileGeometry. The form works in outer bounds and derives its client area through NonClient,
 * from the reported frame when there is one and from a table by border style otherwise.
 * FFromWindowSystem is set while a report is applied, so that BoundsChanged does not send it out
 * again. FPlacement is told of requested and reported places and judges whether to ask again.
 * Activation goes through ActivateForm and the global Screen, and the registrar at the end
 * publishes what form data may set.
 */
#include "platform/controls/Form.h"

#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Screen.h"
#include "platform/objects/TypeInfo.h"
#include "platform/seam/Peer.h"

#include <algorithm>
#include <chrono>

namespace {
// A form starts hidden, in its own font, in the button face colour.
constexpr bool kFormVisible = false;
// The constructor and the property table at the end both read these constants, so a new form and
// its published defaults stay in agreement.
constexpr bool kFormParentFont = false;
constexpr TColor kFormColor = clBtnFace;
} // namespace

// The outer size less these margins is the client area: bsSizeable gives {4, 23, 4, 4}, so a 320 x
// 240 form without a menu has 312 x 213 inside.
TNonClientMetrics NonClientMetricsFor(TFormBorderStyle Style) {
    // The frame and caption that the outer sizes in form data allow for; each caption
    // includes its one-pixel edge.
    constexpr int kSizingFrame = 4, kFixedFrame = 3, kCaption = 19, kToolCaption = 15;
    // The order is left, top, right, bottom, and the caption counts towards the top only: a dialog
    // gets 3 + 19 = 22 there.
    auto framed = [](int Frame, int Caption) -> TNonClientMetrics {
        return {Frame, Frame + Caption, Frame, Frame};
    };
    switch (Style) {
    case bsNone:
        return {0, 0, 0, 0};
    case bsSingle:
    case bsDialog:
        return framed(kFixedFrame, kCaption);
    case bsToolWindow:
        return framed(kFixedFrame, kToolCaption);
    case bsSizeToolWin:
        return framed(kSizingFrame, kToolCaption);
    case bsSizeable:
    default:
        return framed(kSizingFrame, kCaption);
    }
}

namespace {
// Windowed controls are reached at every depth; a child that is not windowed gets no call of its
// own.
void InvalidateTree(TWinControl* w) {
    w->Invalidate();
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* c = As<TWinControl>(w->Controls(i))) InvalidateTree(c);
}

// The cast is unchecked and holds because the constructor installs the result of CreateFormPeer.
// Code that may run without a peer has to ask Peer() before using the result.
FormPeer* FormPeerOf(const TForm* f) {
    return static_cast<FormPeer*>(f->Peer());
}

// A steady clock does not jump when the time of day is set. Its start is arbitrary, so only
// differences between two readings mean anything.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// The peer comes first, so that the setters below already have a window to pass their values to.
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateFormPeer(this));
    // The base version is called by name because the form's own SetVisible would run the steps for
    // showing or hiding a window, handlers included.
    TControl::SetVisible(kFormVisible);
    SetParentFont(kFormParentFont);
    SetColor(kFormColor);
    SetBounds(0, 0, 320, 240);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption});
    if (Screen) Screen->AddForm(this);
}

// BeforeDestruction makes the same call, so RemoveForm has to accept a form that is no longer
// listed.
TForm::~TForm() {
    if (Screen) Screen->RemoveForm(this);
}

void TForm::BeforeDestruction() {
    // The menu bar stops watching the menu before the form's components go.
    SetMenu(nullptr);
    // Done while the form is still whole, since ActivateForm sends it WM_ACTIVATE and runs its
    // OnDeactivate.
    if (Screen && Screen->ActiveForm() == this) ActivateForm(nullptr);
    TWinControl::BeforeDestruction();
    if (Screen) Screen->RemoveForm(this);
}

// The menu bar counts as part of the top margin: with a table top of 23 and a bar of 20, the
// client area starts 43 pixels down.
TNonClientMetrics TForm::NonClient() const {
    TNonClientMetrics m = FRealFrame ? *FRealFrame : NonClientMetricsFor(FBorderStyle);
    if (FMenu && Peer()) m.Top += FormPeerOf(this)->MenuBarHeight();
    return m;
}

// Shifts the size limits by the change in total margins. Going from the table's {4, 23, 4, 4} to a
// reported {1, 30, 1, 1} gives dw = 2 - 8 = -6 and dh = 31 - 27 = 4, so a minimum of 200 x 150
// becomes 194 x 154. A limit of 0 is not set and stays 0.
void TForm::SetRealFrame(std::optional<TNonClientMetrics> F) {
    const TNonClientMetrics table = NonClientMetricsFor(FBorderStyle);
    const TNonClientMetrics before = FRealFrame ? *FRealFrame : table;
    const TNonClientMetrics after = F ? *F : table;
    // Stored before the early return: even with equal totals, a different split between the sides
    // moves the client origin.
    FRealFrame = F;
    const int dw = (after.Left + after.Right) - (before.Left + before.Right);
    const int dh = (after.Top + after.Bottom) - (before.Top + before.Bottom);
    if (dw == 0 && dh == 0) return;
    // The limits keep the client sizes they stood for; the window already has its size.
    TSizeConstraints* c = Constraints();
    // The handler is taken off while the limits change one at a time, so it never sees a set that
    // is only partly shifted. It goes back once all of them agree.
    auto saved = std::move(c->OnChange);
    c->OnChange = nullptr;
    if (c->MinWidth() > 0) c->SetMinWidth(c->MinWidth() + dw);
    if (c->MaxWidth() > 0) c->SetMaxWidth(c->MaxWidth() + dw);
    if (c->MinHeight() > 0) c->SetMinHeight(c->MinHeight() + dh);
    if (c->MaxHeight() > 0) c->SetMaxHeight(c->MaxHeight() + dh);
    c->OnChange = std::move(saved);
}

// A window narrower than its margins has a client width of 0, not a negative one.
int TForm::ClientWidth() const {
    const TNonClientMetrics m = NonClient();
    return std::max(0, Width() - m.Left - m.Right);
}

int TForm::ClientHeight() const {
    const TNonClientMetrics m = NonClient();
    return std::max(0, Height() - m.Top - m.Bottom);
}

// NonClient includes the menu bar in its top margin, so this point lies below the bar.
TPoint TForm::ClientOrigin() const {
    const TNonClientMetrics m = NonClient();
    return TPoint{Left() + m.Left, Top() + m.Top};
}

// The outer size stays and the margins may change, so the children are aligned again. Once a real
// frame has been reported, NonClient keeps to that frame until the next report, whatever the
// style.
void TForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    if (Peer()) FormPeerOf(this)->SetWindowStyle(v, FFormStyle == fsStayOnTop);
    Realign();
}

void TForm::SetFormStyle(TFormStyle v) {
    if (v == FFormStyle) return;
    FFormStyle = v;
    if (Peer()) FormPeerOf(this)->SetWindowStyle(FBorderStyle, v == fsStayOnTop);
}

// A hidden form only records the state; SetVisible hands it to the peer when the form is shown.
void TForm::SetWindowState(TWindowState v) {
    if (v == FWindowState) return;
    FWindowState = v;
    if (Visible() && Peer()) FormPeerOf(this)->ShowWindow(v == wsMaximized, true);
}

// The outer rectangle does not change, but the bar takes its height from the client area.
// BoundsChanged is therefore called directly to send the bounds again, and Realign fits the
// children into what is left.
void TForm::SetMenu(TMainMenu* v) {
    if (v == FMenu) return;
    FMenu = v;
    if (Peer()) FormPeerOf(this)->SetMenu(v);
    BoundsChanged();
    Realign();
}

// Records the control and runs the handlers, but does not move the keyboard focus; SetFocus and
// WM_ACTIVATE do that. While loading or being destroyed the form changes the field without running
// any handler.
void TForm::SetActiveControl(TWinControl* v) {
    if (v == FActiveControl) return;
    TWinControl* old = FActiveControl;
    FActiveControl = v;
    if (IsLoading() || IsDestroying()) return;
    if (old && old->OnExit) old->OnExit(old);
    // OnExit may have chosen another control. The nested call has then dealt with that one's
    // OnEnter, and entering v here would be out of date.
    if (v && v == FActiveControl && v->OnEnter) v->OnEnter(v);
}

void TForm::SetDescription(const String& v) {
    if (v == FDescription) return;
    FDescription = v;
    if (Peer()) FormPeerOf(this)->SetDescription(v);
}

bool TForm::Active() const {
    return Screen && Screen->ActiveForm() == this;
}

bool TForm::CanFocus() const {
    return Visible() && Enabled();
}

// Without an Application, or while its main form is another one, the answer is true.
bool TForm::KeepsPlace() const {
    return !(Application && Application->MainForm() == this);
}

// The request is recorded before the peer acts, so a report that follows is judged against the new
// place. Reports themselves are kept out: recording one here would turn the window manager's move
// into a wish of the program.
void TForm::BoundsChanged() {
    if (Peer() && !FFromWindowSystem) {
        FPlacement.Requested(TPoint{Left(), Top()}, PlacementFrame(), NowMs());
        FormPeerOf(this)->SetBounds(BoundsRect());
        FormPeerOf(this)->SetMinimumSize(Constraints()->MinWidth(), Constraints()->MinHeight());
    }
}

void TForm::CaptionChanged() {
    if (Peer()) Peer()->SetText(Caption());
}

// Whether the size changed has to be worked out first, because once the new bounds are taken the
// comparison would find no difference.
void TForm::ReconcileGeometry(int ALeft, int ATop, int AWidth, int AHeight) {
    // The window system moved or sized the window: take its word without echoing it back.
    const bool sized = AWidth != Width() || AHeight != Height();
    FFromWindowSystem = true;
    SetBoundsFromWindowSystem(ALeft, ATop, AWidth, AHeight);
    FFromWindowSystem = false;

    // A resized window repaints all of itself, so children that place themselves while
    // painting follow the new size.
    if (sized) InvalidateTree(this);
}

// NonClient adds the menu bar to the top margin and this takes it off again: 43 with a bar of 20
// gives 23.
TPoint TForm::PlacementFrame() const {
    // The menu bar is inside the window, below the frame.
    const int menu = FMenu && Peer() ? FormPeerOf(this)->MenuBarHeight() : 0;
    const TNonClientMetrics nc = NonClient();
    return TPoint{nc.Left, nc.Top - menu};
}

bool TForm::WindowPlaced(const TRect& Client, const TRect& Frame) {
    const TNonClientMetrics m{Client.Left - Frame.Left, Client.Top - Frame.Top,
                              Frame.Right - Client.Right, Frame.Bottom - Client.Bottom};
    // No frame is thicker than the window it surrounds.
    const bool believable = m.Left >= 0 && m.Top >= 0 && m.Right >= 0 && m.Bottom >= 0 &&
                            m.Left + m.Right <= Client.Width() &&
                            m.Top + m.Bottom <= Client.Height();
    const bool framed = m.Left != 0 || m.Top != 0 || m.Right != 0 || m.Bottom != 0;
    // A window manager reports the window without its frame for a moment while it frames it
    // (and when it ends): the frame learned before still holds.
    if (believable && framed) SetRealFrame(m);
    // The outer rectangle around the client area, by the frame the form now goes by.
    const int menu = FMenu && Peer() ? FormPeerOf(this)->MenuBarHeight() : 0;
    // Client includes the menu bar, so the bar is taken out before the margins go on. With a
    // client area of 400 x 300 at (104, 130), margins {4, 30, 4, 4} and a bar of 20, nc.Top is 50:
    // the outer corner is (104 - 4, 130 - 30) = (100, 100) and the size 408 x 334.
    const TNonClientMetrics nc = NonClient();
    const TPoint outer{Client.Left - nc.Left, Client.Top - (nc.Top - menu)};
    const int width = Client.Width() + nc.Left + nc.Right;
    const int height = Client.Height() - menu + nc.Top + nc.Bottom;
    // A hidden form, or the main one, takes the reported place as it is and never asks for
    // another.
    if (!Visible() || !KeepsPlace()) {
        ReconcileGeometry(outer.X, outer.Y, width, height);
        return false;
    }
    // The branch reads the kept place without testing it, so it relies on AskAgain being the
    // verdict only while there is a place.
    if (FPlacement.Reported(outer, PlacementFrame(), NowMs()) ==
        TWindowPlacement::TVerdict::AskAgain) {
        // The size is the window system's; the place stays the program's.
        const TPoint place = *FPlacement.Place();
        ReconcileGeometry(place.X, place.Y, width, height);
        return true;
    }
    ReconcileGeometry(outer.X, outer.Y, width, height);
    return false;
}

void TForm::WindowReframed() {
    if (KeepsPlace()) FPlacement.Reframed(NowMs());
}

// Runs once in the life of the form, on the first showing; later showings start from the bounds
// and the place kept since.
void TForm::ApplyPosition() {
    if (FPositioned) return;
    FPositioned = true;
    // A client-aligned window fills the work area: that is its restored size, whatever the
    // stored bounds and position; a maximised one stays maximised over it.
    if (Align() == alClient) {
        const TRect w = Screen->WorkAreaFor(this);
        SetBounds(w.Left, w.Top, w.Width(), w.Height());
        return;
    }
    // A 320 x 240 form on a 1920 x 1080 screen lands at (800, 420). A form larger than the area
    // gets an offset to the left or above it.
    auto centreOn = [this](int x, int y, int w, int h) {
        SetBounds(x + (w - Width()) / 2, y + (h - Height()) / 2, Width(), Height());
    };
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(0, 0, Screen->Width(), Screen->Height());
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TForm* m = Application ? Application->MainForm() : nullptr;
        // The main form cannot be centred on itself, so it uses the screen, as does a form when
        // there is no main form.
        if (m && m != this)
            centreOn(m->Left(), m->Top(), m->Width(), m->Height());
        else
            centreOn(0, 0, Screen->Width(), Screen->Height());
        break;
    }
    // The remaining positions leave the bounds as form data or code set them.
    default:
        break;
    }
}

TWinControl* FirstTabStop(const TWinControl* Container) {
    std::vector<TWinControl*> order;
    for (int i = 0; i < Container->ControlCount(); ++i)
        if (auto* w = As<TWinControl>(Container->Controls(i)); w && w->Visible() && w->Enabled())
            order.push_back(w);
    // Cast to unsigned, a TabOrder of -1 becomes the largest value and sorts last: 2, -1, 0 comes
    // out as 0, 2, -1. The stable sort keeps controls with equal orders in creation order.
    std::stable_sort(order.begin(), order.end(), [](const TWinControl* a, const TWinControl* b) {
        return static_cast<unsigned>(a->TabOrder()) < static_cast<unsigned>(b->TabOrder());
    });
    for (TWinControl* w : order) {
        // A control that is itself a tab stop wins over the controls inside it.
        if (w->TabStop()) return w;
        if (TWinControl* inner = FirstTabStop(w)) return inner;
    }
    return nullptr;
}

// Showing settles the position and the active control first, then sets the flag, shows the window,
// raises it and runs OnShow last, so that the handler finds everything in place.
void TForm::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        ApplyPosition();
        // A window opens with the focus on its first control, as Tab would reach it.
        if (!FActiveControl) SetActiveControl(FirstTabStop(this));
        const bool byWm =
            Align() != alClient && (FPosition == poDefault || FPosition == poDefaultPosOnly);
        // Only the first showing of a default-positioned form is left to the window manager. After
        // that the kept place is asked for again, through SetBounds when the form has strayed from
        // it and by recording the request directly when it has not.
        if (byWm && !FShownOnce) {
            FPlacement.LeaveToWindowManager();
        } else if (const std::optional<TPoint> place = FPlacement.Place()) {
            // Shown again where it belongs, whatever the window manager did with it before.
            if (*place != TPoint{Left(), Top()})
                SetBounds(place->X, place->Y, Width(), Height());
            else
                FPlacement.Requested(*place, PlacementFrame(), NowMs());
        }
        // The flag is set before the window is shown, because WindowPlaced treats a report for a
        // form that is not Visible() differently.
        TControl::SetVisible(true);
        FMinimized = false;
        FormPeerOf(this)->ShowWindow(FWindowState == wsMaximized, byWm && !FShownOnce);
        FShownOnce = true;
        if (Screen) Screen->RaiseForm(this);
        if (OnShow) OnShow(this);
    } else {
        // Deactivated first, so OnDeactivate still finds the form visible.
        if (Active()) ActivateForm(nullptr);
        TControl::SetVisible(false);
        Peer()->SetVisible(false);
        if (OnHide) OnHide(this);
    }
}

void TForm::Show() {
    // A minimised form still counts as Visible(), and SetVisible(true) returns at once for it, so
    // the window is brought back here.
    if (Visible() && FMinimized && Peer()) {
        FMinimized = false;
        FormPeerOf(this)->ShowWindow(FWindowState == wsMaximized, false);
    }
    SetVisible(true);
    BringToFront();
}

void TForm::BringToFront() {
    if (Screen) Screen->RaiseForm(this);
    if (Peer()) Peer()->Raise();
}

// The check comes before any change, so a refused call leaves activation as it was. The active
// control is read only after ActivateForm, whose handlers may have chosen another, and takes the
// focus after the form's window.
void TForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    BringToFront();
    ActivateForm(this);
    Peer()->SetFocus();
    if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->Peer())
        FActiveControl->Peer()->SetFocus();
}

// OnClose receives the default action by reference and may replace it: caNone keeps the form open,
// and caHide on the main form hides it without ending the program.
void TForm::Close() {
    const bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = isMain ? caFree : caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
    case caHide:
        Hide();
        break;
    case caFree:
        if (isMain) {
            Hide();
            Application->Terminate();
        } else {
            Hide();
        }
        break;
    default:
        break;
    }
}

// WM_ACTIVATE ends here and does not reach the base class. The low word of WParam tells activation
// from deactivation, and only activation returns the focus to the active control.
void TForm::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ACTIVATE) {
        if (LoWord(Message.WParam) != WA_INACTIVE && FActiveControl && FActiveControl->CanFocus() &&
            FActiveControl->Peer())
            FActiveControl->Peer()->SetFocus();
        return;
    }
    TWinControl::WndProc(Message);
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}
void TForm::DoActivate() {
    if (OnActivate) OnActivate(this);
}
void TForm::DoDeactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

namespace {
// Searches depth first in child order, not tab order, and the first match wins. A hidden or
// disabled container is skipped with everything inside it.
template <class Pred> TButton* FindButton(TWinControl* w, Pred pred) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* b = As<TButton>(c); b && pred(b)) return b;
        if (auto* cw = As<TWinControl>(c))
            if (TButton* b = FindButton(cw, pred)) return b;
    }
    return nullptr;
}
} // namespace

// Only the local pointer is read after Click, so the answer does not depend on what the handler
// did to the form.
bool TForm::PressDefaultButton() {
    TButton* b = FindButton(this, [](TButton* x) { return x->Default(); });
    if (b) b->Click();
    return b != nullptr;
}

bool TForm::PressCancelButton() {
    TButton* b = FindButton(this, [](TButton* x) { return x->Cancel(); });
    if (b) b->Click();
    return b != nullptr;
}

void TForm::InitFromFormData(const String& ResourceName) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceData(ResourceName, data, size))
        throw EFormDataError("Form data \"" + ResourceName + "\" is not in the program");
    InitFromText(String(reinterpret_cast<const char*>(data), size), ResourceName);
}

// ReadFormData throws when the text has a problem, so OnCreate runs only on a form that was read
// completely.
void TForm::InitFromText(const String& Text, const String& SourceName,
                         const TFormDataOptions& Options) {
    ReadFormData(*this, Text, SourceName, Options);
    DoCreate();
}

void ActivateForm(TForm* Form) {
    if (!Screen || Screen->FActiveForm == Form) return;
    TForm* old = Screen->FActiveForm;
    // Set before the handlers run, so the old form already answers false to Active() in its
    // OnDeactivate, and a nested call for the same form returns at once.
    Screen->FActiveForm = Form;
    if (old) {
        old->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
        old->DoDeactivate();
    }
    // A deactivation handler may have activated yet another form.
    if (Form && Screen->FActiveForm == Form) {
        Form->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
        Form->DoActivate();
    }
}

namespace {
using namespace props;
const std::vector<String> kFormBorderNames = {"bsNone",   "bsSingle",     "bsSizeable",
                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};

// The text defaults repeat the field initialisers in Form.h, such as bsSizeable and
// poDefaultPosOnly, so the two must change together. The lists for FormStyle, Position and
// WindowState follow the order of their enumerations. The setters are the form's own, so a value
// from form data has the same effects as one set in code.
const TClassRegistrar kForm{
    {"TForm",
     "TWinControl",
     {},
     {
         Ref<TForm, TWinControl>("ActiveControl",
                                 [](TForm& f, TWinControl* c) { f.SetActiveControl(c); }),
         Ctl().Publish("Align"),
         Bool<TForm>("AutoScroll", BoolText(TForm::kDefaultAutoScroll),
                     [](TForm& f, bool v) { f.SetAutoScroll(v); }),
         Ctl().Publish("AutoSize"),
         Ctl().Publish("BiDiMode"),
         Enum<TForm, TFormBorderStyle>("BorderStyle", "bsSizeable", kFormBorderNames,
                                       [](TForm& f, TFormBorderStyle v) { f.SetBorderStyle(v); }),
         Ctl().Publish("Caption"),
         Int<TForm>("ClientHeight", "", kExtentRange,
                    [](TForm& f, int v) { f.SetClientHeight(v); }),
         Int<TForm>("ClientWidth", "", kExtentRange, [](TForm& f, int v) { f.SetClientWidth(v); }),
         Ctl().Publish("Color", ColorText(kFormColor)),
         Ctl().Publish("Constraints"),
         Win().Publish("Ctl3D"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("Font"),
         Enum<TForm, TFormStyle>("FormStyle", "fsNormal",
                                 {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                                 [](TForm& f, TFormStyle v) { f.SetFormStyle(v); }),
         Ref<TForm, TMainMenu>("Menu", [](TForm& f, TMainMenu* m) { f.SetMenu(m); }),
         Ctl().Publish("ParentBiDiMode"),
         Ctl().Publish("ParentFont", BoolText(kFormParentFont)),
         // Form data is laid out for 96 pixels per inch; the stored figures are kept as
         // information only.
         Int<TForm>("PixelsPerInch", "96", {1, 32767}, [](TForm&, int) {}),
         Ctl().Publish("PopupMenu"),
         Enum<TForm, TPosition>("Position", "poDefaultPosOnly",
                                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                 "poOwnerFormCenter"},
                                [](TForm& f, TPosition v) { f.SetPosition(v); }),
         Ctl().Publish("ShowHint"),
         Int<TForm>("TextHeight", "13", {0, 32767}, [](TForm&, int) {}),
         Ctl().Publish("Visible", BoolText(kFormVisible)),
         Enum<TForm, TWindowState>("WindowState", "wsNormal",
                                   {"wsNormal", "wsMinimized", "wsMaximized"},
                                   [](TForm& f, TWindowState v) { f.SetWindowState(v); }),
         Event<TForm, TNotifyEvent>("OnActivate",
                                    [](TForm& f, TNotifyEvent e) { f.OnActivate = e; }),
         Ctl().Publish("OnCanResize"),
         Ctl().Publish("OnClick"),
         Event<TForm, TCloseEvent>("OnClose", [](TForm& f, TCloseEvent e) { f.OnClose = e; }),
         Ctl().Publish("OnConstrainedResize"),
         Event<TForm, TNotifyEvent>("OnCreate", [](TForm& f, TNotifyEvent e) { f.OnCreate = e; }),
         Ctl().Publish("OnDblClick"),
         Event<TForm, TNotifyEvent>("OnDeactivate",
                                    [](TForm& f, TNotifyEvent e) { f.OnDeactivate = e; }),
         Event<TForm, TNotifyEvent>("OnHide", [](TForm& f, TNotifyEvent e) { f.OnHide = e; }),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
         Ctl().Publish("OnResize"),
         Event<TForm, TNotifyEvent>("OnShow", [](TForm& f, TNotifyEvent e) { f.OnShow = e; }),
     }}};
} // namespace
