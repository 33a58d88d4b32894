// The designer's model, commands and input; what it draws is in DesignWindowPaint.cpp.
#include "app/DesignWindow.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "app/AtomicWrite.h"
#include "app/MainForm.h"
#include "platform/controls/Timers.h"
#include "platform/stdctrls/StatusBar.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {
const char* kCaption = "Settings designer";
// Handles are squares of this many pixels centred on the corners and the middles of the edges.
constexpr int kHandle = 7;
constexpr int kStatusPointerWidth = 200;
constexpr int kStatusItemWidth = 340;

// Gives the place as the description writes it, relative to the parent, not where it appears in
// the window: edges 10, 20, 50, 50 read "10, 20, 40 x 30".
String Describe(const TDesignItem& Item) {
    const TRect& b = Item.Bounds;
    return Item.Name + " (" + Item.ClassName + ") " + std::to_string(b.Left) + ", " +
           std::to_string(b.Top) + ", " + std::to_string(b.Width()) + " x " +
           std::to_string(b.Height());
}
} // namespace

TDesignWindow::TDesignWindow(TMainForm& Form, const TCardDescription& Card, TView View,
                             TSavedEvent Saved)
    : TFormOverlay(Form), FMainForm(Form), FSourceName(Card.SourceName), FView(View),
      FSaved(std::move(Saved)) {
    // The description is read a second time for its object tree alone; the items are tied by name
    // to the controls that Form already holds. This comes first because the status bar and the
    // menu ask the model as soon as they are built.
    FModel.Build(Form, ReadFormLayout(Card.Text, Card.SourceName));
    // A circle being designed draws its glow anew at every paint, so that it follows a move;
    // and it opens no popup, which would take its panel away from the designer (the help
    // window's Start would open one).
    for (const TDesignItem& item : FModel.Items()) {
        if (item.Kind != TDesignKind::Circle) continue;
        item.Control->SetDesigning(true, false);
        static_cast<TBoardHighlight*>(item.Control)->SetCreatePopup(false);
    }
    if (Form.SetSup) Form.SetSup->ShowHelpAtStart = false;
    // Panels go to their popup's place once the board has been painted (and has centred
    // itself and noted its written place).
    FPlaceLater = new TTimer(&Form);
    FPlaceLater->SetInterval(1);
    FPlaceLater->OnTimer = [this](TObject*) {
        // Disabling the timer in its own event makes it fire once.
        FPlaceLater->SetEnabled(false);
        PlaceControls();
        Invalidate();
    };
    BuildStatus();
    BuildMenu();
    // The card's own handler is kept and called only after the user has agreed to close; caNone
    // leaves the window open. The new handler holds this, so the destructor has to put the old one
    // back.
    FFormClose = Form.OnClose;
    Form.OnClose = [this](TObject* Sender, TCloseAction& Action) {
        if (!ConfirmClose()) {
            Action = caNone;
            return;
        }
        if (FFormClose) FFormClose(Sender, Action);
    };
    TakeFocus();
}

TDesignWindow::~TDesignWindow() {
    // The form must still exist here, so the designer has to be destroyed before it. FMenu is
    // freed by itself only when it was inserted in a menu bar that the card brought along;
    // otherwise the bar made by BuildMenu is first detached from the form and then freed.
    FMainForm.OnClose = FFormClose;
    FPlaceLater->Free();
    FStatus->Free();
    if (FOwnMenu) {
        FMainForm.SetMenu(nullptr);
        FOwnMenu->Free();
    } else {
        FMenu->Free();
    }
}

// ---------------------------------------------------------------------------------------------
void TDesignWindow::BuildStatus() {
    FStatus = new TStatusBar(&FMainForm);
    FStatus->SetParent(&FMainForm);
    // The order of the panels is the numbering that StatusText goes by: pointer position, item
    // under the pointer, message or selection. The last one is given no width.
    FStatus->AddPanel().Width = kStatusPointerWidth;
    FStatus->AddPanel().Width = kStatusItemWidth;
    FStatus->AddPanel();
    UpdateStatus();
}

void TDesignWindow::BuildMenu() {
    TMainMenu* bar = FMainForm.Menu();
    // FOwnMenu is set only when the card has no menu, and the destructor reads it to know whose
    // bar it is.
    if (!bar) {
        FOwnMenu = new TMainMenu(&FMainForm);
        FMainForm.SetMenu(FOwnMenu);
        bar = FOwnMenu;
    }
    auto item = [this](TMenuItem* Parent, const String& Caption, TShortCut Key,
                       std::function<void()> Do) {
        auto* i = new TMenuItem(&FMainForm);
        i->SetCaption(Caption);
        i->SetShortCut(Key);
        // Separators and the parent of a submenu pass no action and so get no click handler.
        if (Do) i->OnClick = [Do](TObject*) { Do(); };
        Parent->Add(i);
        return i;
    };
    FMenu = new TMenuItem(&FMainForm);
    FMenu->SetCaption("&Design");
    // Before Help, where the program's own menus end.
    TMenuItem* root = bar->Items();
    // Without a Help menu the new one goes to the end. With File and Help, at becomes 1 and Design
    // lands between them.
    int at = root->Count();
    for (int i = 0; i < root->Count(); ++i)
        if (root->Items(i)->Caption() == "&Help") at = i;
    root->Insert(at, FMenu);
    item(FMenu, "&Save", scCtrl | 'S', [this] { Save(); });
    item(FMenu, "&Undo", scCtrl | 'Z', [this] { UndoStep(); });
    item(FMenu, "&Redo", scCtrl | scShift | 'Z', [this] { RedoStep(); });
    item(FMenu, "-", 0, nullptr);
    item(FMenu, "Select &next (Tab)", 0, [this] { SelectNext(false); });
    item(FMenu, "Select &previous (Shift+Tab)", 0, [this] { SelectNext(true); });
    item(FMenu, "-", 0, nullptr);
    FOutlinesItem = item(FMenu, "Show &outlines and names (O)", 0, [this] { ToggleOutlines(); });
    FGridItem = item(FMenu, "Show &grid (G)", 0, [this] { ToggleGrid(); });
    TMenuItem* steps = item(FMenu, "Grid &step (+, -)", 0, nullptr);
    // The items are added in the order of kGridSteps, and Changed relies on that to pair each item
    // with its step by index.
    for (const int step : kGridSteps) {
        String caption = std::to_string(step) + " pixels";
        // The ampersand goes before the first digit, which makes that digit the item's access key.
        caption.insert(caption.begin(), '&');
        FStepItems.push_back(item(steps, caption, 0, [this, step] {
            FView.GridStep = step;
            Changed();
        }));
    }
    Changed();
}

// ---------------------------------------------------------------------------------------------
int TDesignWindow::BoardItem() const {
    // With several boards the first in the description counts; -1 means that the card has none,
    // which callers must check before indexing.
    const auto& items = FModel.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Kind == TDesignKind::Board) return static_cast<int>(i);
    return -1;
}

// How far the board now stands from its written place. If Left is written as 10 and centring put
// it at 60, the shift is 50 across. Without a board there is no shift.
TPoint TDesignWindow::BoardShift() const {
    const int b = BoardItem();
    if (b < 0) return {0, 0};
    const auto* board = static_cast<const TBoardImage*>(FModel.Items()[b].Control);
    return {board->Left() - board->SavedLeft(), board->Top() - board->SavedTop()};
}

// Client coordinates of the corner of the popup that shows panel Index. They are worked out from
// the item's present bounds, so they follow a drag. The first circle that refers to the panel
// decides.
TPoint TDesignWindow::PopupPlace(int Index) const {
    const TDesignItem& item = FModel.Items().at(Index);
    const TPoint at{item.Bounds.Left, item.Bounds.Top};
    for (const TDesignItem& other : FModel.Items()) {
        if (other.Kind != TDesignKind::Circle) continue;
        const auto* circle = static_cast<const TBoardHighlight*>(other.Control);
        if (circle->RadioPanel() != item.Control) continue;
        // Where the program opens this panel's popup, on the screen, back in client terms.
        const TPoint screen = circle->PopupPlace(at);
        const TPoint origin = FMainForm.ClientOrigin();
        return {screen.X - origin.X, screen.Y - origin.Y};
    }
    // No circle opens it: where one on the board would.
    const TPoint shift = BoardShift();
    return {at.X + shift.X, at.Y + shift.Y};
}

// Turns an item's bounds, which are relative to its parent, into client coordinates of the main
// window by adding up its ancestors. On a board shown at 60, 20 a circle at 15, 30 appears at 75,
// 50. The recursion ends because a parent's index is always lower than its child's.
TRect TDesignWindow::DisplayRect(int Index) const {
    const TDesignItem& item = FModel.Items().at(Index);
    const TRect& b = item.Bounds;
    if (item.Parent >= 0) {
        const TRect p = DisplayRect(item.Parent);
        return Bounds(p.Left + b.Left, p.Top + b.Top, b.Width(), b.Height());
    }
    switch (item.Kind) {
    case TDesignKind::Board:
        // Taken from the control and not from the item, because the board centres itself and the
        // item still holds the bounds it had when the model was built.
        return item.Control->BoundsRect();
    case TDesignKind::Panel: {
        const TPoint place = PopupPlace(Index);
        // PopupPlace is the corner of the popup window; the panel begins further in, past the
        // window's border and caption.
        const TNonClientMetrics nc = NonClientMetricsFor(bsSizeToolWin);
        return Bounds(place.X + nc.Left, place.Y + nc.Top, b.Width(), b.Height());
    }
    default:
        return b;
    }
}

TRect TDesignWindow::PopupFrame(int Index) const {
    const TDesignItem& item = FModel.Items().at(Index);
    const TPoint place = PopupPlace(Index);
    // The cast holds only for items of kind Panel, which the model gives to exact TRadioPanel
    // controls alone. Callers must check the kind first.
    const TPoint size = TPopupForm::OpeningSize(static_cast<const TRadioPanel*>(item.Control));
    return Bounds(place.X, place.Y, size.X, size.Y);
}

TPoint TDesignWindow::BoardPoint(TPoint Client) const {
    const int b = BoardItem();
    // Without a board the origin is the client corner, so the point comes back unchanged.
    const TRect r = b >= 0 ? DisplayRect(b) : TRect{};
    return {Client.X - r.Left, Client.Y - r.Top};
}

TPoint TDesignWindow::FormPoint(TPoint Client) const {
    // Takes the board's shift off again, giving the point in the terms the description uses for a
    // panel: with a shift of 50, client 200 reads as 150.
    const TPoint shift = BoardShift();
    return {Client.X - shift.X, Client.Y - shift.Y};
}

int TDesignWindow::ItemAt(TPoint Client) const {
    const auto& items = FModel.Items();
    // Popups lie above the main window, circles above their board.
    auto inPopup = [&](int i) {
        // Climbs from the item through its parents until it meets a panel or runs out, so a panel
        // counts as being in its own popup.
        while (i >= 0 && items[i].Kind != TDesignKind::Panel)
            i = items[i].Parent;
        return i >= 0;
    };
    // Pass 0 takes what lies in popups, pass 1 everything else but boards, and pass 2 the boards.
    // Within a pass the list is walked from its end, and since children are stored after their
    // parent, a control in a panel is found before the panel itself.
    for (const int pass : {0, 1, 2})
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            const bool board = items[i].Kind == TDesignKind::Board;
            if ((pass == 0) != inPopup(i) || (pass == 2) != board) continue;
            const TRect r = items[i].Kind == TDesignKind::Panel ? PopupFrame(i) : DisplayRect(i);
            if (r.Contains(Client)) return i;
        }
    return -1;
}

// ---------------------------------------------------------------------------------------------
void TDesignWindow::PlaceControls() {
    // Brings the real controls in line with the model, and so must follow every change of its
    // bounds. Panels are placed even when they cannot be moved by hand, because they are children
    // of the main window here and have to be shown where their popup would open.
    const auto& items = FModel.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TDesignItem& item = items[i];
        const bool panel = item.Kind == TDesignKind::Panel;
        if (!item.Movable && !panel) continue;
        // A panel's written bounds have to be converted to client coordinates. Any other item's
        // bounds are already relative to its parent control and are used as they are.
        const TRect want = panel ? DisplayRect(static_cast<int>(i)) : item.Bounds;
        // Controls already in place are left alone, so a drag does not resize every control at
        // each pointer move.
        if (item.Control->BoundsRect() != want)
            item.Control->SetBounds(want.Left, want.Top, want.Width(), want.Height());
        if (panel) item.Control->SetVisible(true);
    }
}

void TDesignWindow::Changed() {
    // The common last step of the commands: it brings the menu's check marks and the status bar up
    // to date with the view and the model, then asks for a repaint.
    if (FOutlinesItem) FOutlinesItem->SetChecked(FView.Outlines);
    if (FGridItem) FGridItem->SetChecked(FView.Grid);
    for (std::size_t i = 0; i < FStepItems.size(); ++i)
        FStepItems[i]->SetChecked(kGridSteps[i] == FView.GridStep);
    UpdateStatus();
    Invalidate();
}

String TDesignWindow::StatusText(int Panel) const {
    switch (Panel) {
    case 0: {
        // Empty until a mouse event has put the pointer inside; before that FPointer means
        // nothing.
        if (!FPointerInside) return {};
        const TPoint b = BoardPoint(FPointer), f = FormPoint(FPointer);
        return "Board " + std::to_string(b.X) + ", " + std::to_string(b.Y) + "   Form " +
               std::to_string(f.X) + ", " + std::to_string(f.Y);
    }
    case 1: {
        if (!FPointerInside) return {};
        const int i = ItemAt(FPointer);
        return i >= 0 ? Describe(FModel.Items()[i])
                      : FMainForm.Name() + " (" + FMainForm.ClassName() + ")";
    }
    default: {
        // A message hides the selection text until a later command clears or replaces it.
        if (!FMessage.empty()) return FMessage;
        const int s = FModel.Selected();
        String text = s >= 0 ? "Selected " + Describe(FModel.Items()[s])
                             : String("Tab selects, arrows move (Shift: by the grid), "
                                      "Ctrl+arrows size");
        if (FModel.Modified()) text += "   (not saved: Ctrl+S)";
        return text;
    }
    }
}

void TDesignWindow::UpdateStatus() {
    // Panel texts are set directly, so the bar has to be told once, after the loop, that they
    // changed.
    if (!FStatus) return;
    for (int i = 0; i < FStatus->PanelCount(); ++i)
        FStatus->Panels(i).Text = StatusText(i);
    FStatus->PanelsChanged();
}

// ---------------------------------------------------------------------------------------------
bool TDesignWindow::Save() {
    // Answers true when nothing is left unsaved, which includes having had nothing to save;
    // ConfirmClose takes that as leave to close.
    FMessage.clear();
    const std::vector<TBoundsEdit> edits = FModel.Edits();
    if (edits.empty()) {
        FMessage = "Nothing to save: nothing has moved since the last save";
        Changed();
        return true;
    }
    TCardDescription disk;
    String error;
    // A source name without a folder part has an empty parent path, for which "." stands in.
    const String dir = std::filesystem::path(FSourceName).parent_path().string();
    String text;
    bool ok = ReadCardFolder(dir.empty() ? String(".") : dir, disk, error);
    if (ok) {
        // Onto the file as it is now: an edit made in another program meanwhile stays.
        try {
            text = WriteFormBounds(disk.Text, edits, FSourceName);
        } catch (const EFormDataError& e) {
            ok = false;
            error = e.what();
        }
    }
    // Nothing is written unless the file could be read and the edits merged into it; error then
    // still holds the reason from the step that failed.
    ok = ok && WriteFileAtomically(FSourceName, text, error);
    if (!ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        if (Application)
            Application->MessageBox("The design could not be saved.\n\n" + error, kCaption,
                                    MB_OK | MB_ICONERROR);
        return false;
    }
    // Only after the write has succeeded: after a failure the items still count as changed and
    // Save can be tried again.
    FModel.MarkSaved();
    FMessage = "Saved the bounds of " + std::to_string(edits.size()) +
               (edits.size() == 1 ? " control" : " controls") + " to " +
               std::filesystem::path(FSourceName).filename().string();
    // The listener gets the text as it was read and as it was written, so that it can tell this
    // save from an edit made elsewhere.
    if (FSaved) FSaved(disk.Text, text);
    Changed();
    return true;
}

bool TDesignWindow::ConfirmClose() {
    // With nothing unsaved, or with no application to ask through, closing goes ahead.
    if (!FModel.Modified() || !Application) return true;
    const int answer =
        Application->MessageBox("Some controls have moved since the last save. Save them to " +
                                    std::filesystem::path(FSourceName).filename().string() + "?",
                                kCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel keeps the window open, and so does a save that fails, since either way the changes
    // would be lost.
    if (answer == IDYES) return Save();
    return answer == IDNO;
}

void TDesignWindow::UndoStep() {
    // An empty name means that no step could be applied. PlaceControls is needed because the model
    // changes only its own rectangles.
    FMessage = FModel.Undo().empty() ? "Nothing to undo" : "";
    PlaceControls();
    Changed();
}

void TDesignWindow::RedoStep() {
    FMessage = FModel.Redo().empty() ? "Nothing to redo" : "";
    PlaceControls();
    Changed();
}

void TDesignWindow::ToggleOutlines() {
    FView.Outlines = !FView.Outlines;
    Changed();
}

void TDesignWindow::ToggleGrid() {
    FView.Grid = !FView.Grid;
    Changed();
}

void TDesignWindow::ChangeGridStep(int Direction) {
    // A step that is not in the list gives the index one past the end, which the clamp brings back
    // to the last entry. At either end of the list the step stays: index 0 with Direction -1 gives
    // -1, clamped to 0.
    const int* at = std::find(std::begin(kGridSteps), std::end(kGridSteps), FView.GridStep);
    const int i = static_cast<int>(at - std::begin(kGridSteps)) + Direction;
    const int last = static_cast<int>(std::size(kGridSteps)) - 1;
    FView.GridStep = kGridSteps[std::clamp(i, 0, last)];
    // Changing the step also turns the grid on, so that the effect can be seen.
    FView.Grid = true;
    FMessage = "Grid step " + std::to_string(FView.GridStep) + " pixels";
    Changed();
}

void TDesignWindow::SelectNext(bool Backward) {
    FMessage.clear();
    // When no item can be moved, the search answers -1 and the selection is cleared.
    FModel.Select(FModel.NextMovable(FModel.Selected(), Backward));
    Changed();
}

// Moves the selected item, or with Resize shifts its right and bottom edges while the top left
// corner stays. Each call is an undo step of its own, except at a limit, where Constrain gives
// back the old bounds and Commit records nothing.
void TDesignWindow::Nudge(int Dx, int Dy, bool Resize) {
    const int s = FModel.Selected();
    if (s < 0 || !FModel.Items()[s].Movable) return;
    FMessage.clear();
    const TRect from = FModel.Items()[s].Bounds;
    TRect r = from;
    if (Resize) {
        r.Right += Dx;
        r.Bottom += Dy;
    } else {
        r = Bounds(r.Left + Dx, r.Top + Dy, r.Width(), r.Height());
    }
    FModel.SetBounds(s, FModel.Constrain(s, r, Resize ? TGrip::BottomRight : TGrip::Move));
    FModel.Commit(s, from);
    PlaceControls();
    Changed();
}

// ---------------------------------------------------------------------------------------------
TRect TDesignWindow::HandleRect(TGrip Grip) const {
    // Needs a selection, which callers check first, because DisplayRect raises on index -1.
    const TRect r = DisplayRect(FModel.Selected());
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    const int x =
        Grip == TGrip::Left || Grip == TGrip::TopLeft || Grip == TGrip::BottomLeft      ? r.Left
        : Grip == TGrip::Right || Grip == TGrip::TopRight || Grip == TGrip::BottomRight ? r.Right
                                                                                        : midX;
    const int y = Grip == TGrip::Top || Grip == TGrip::TopLeft || Grip == TGrip::TopRight ? r.Top
                  : Grip == TGrip::Bottom || Grip == TGrip::BottomLeft || Grip == TGrip::BottomRight
                      ? r.Bottom
                      : midY;
    // Half of 7 is 3 in whole numbers, so a handle on an edge at 100 starts at 97 and ends before
    // 104, with the edge in its middle pixel.
    return Bounds(x - kHandle / 2, y - kHandle / 2, kHandle, kHandle);
}

std::optional<TGrip> TDesignWindow::GripAt(TPoint P) const {
    const int s = FModel.Selected();
    if (s < 0 || !FModel.Items()[s].Movable) return std::nullopt;
    // Corners come before edges: on a small item the handles overlap, and a corner can still do
    // what both of its edges do.
    for (const TGrip g : {TGrip::TopLeft, TGrip::TopRight, TGrip::BottomLeft, TGrip::BottomRight,
                          TGrip::Left, TGrip::Top, TGrip::Right, TGrip::Bottom})
        if (HandleRect(g).Contains(P)) return g;
    return std::nullopt;
}

void TDesignWindow::MouseDown(TMouseButton Button, TShiftState, TPoint P) {
    if (Button != mbLeft) return;
    FMessage.clear();
    FPointer = P;
    FPointerInside = true;
    // Handles are tried before items, because they reach beyond the selected item and may lie over
    // a neighbour that would otherwise be selected instead.
    if (const std::optional<TGrip> grip = GripAt(P)) {
        const int s = FModel.Selected();
        // The bounds at the press are kept for three uses: as the base of every later move, as the
        // start of the undo step, and as what Escape restores.
        FDrag = {s, *grip, P, FModel.Items()[s].Bounds};
        return;
    }
    const int i = ItemAt(P);
    FModel.Select(i);
    // An item that cannot be moved is still selected, but no drag begins.
    if (i >= 0 && FModel.Items()[i].Movable) FDrag = {i, TGrip::Move, P, FModel.Items()[i].Bounds};
    Changed();
}

void TDesignWindow::MouseMove(TShiftState, TPoint P) {
    FPointer = P;
    FPointerInside = true;
    if (FDrag.Index >= 0) {
        // Measured from the press, not from the last move, so clamping does not add up. If the
        // pointer runs 30 pixels past a limit, the item stays there until the pointer has come
        // back those 30 pixels.
        const int dx = P.X - FDrag.Start.X, dy = P.Y - FDrag.Start.Y;
        TRect r = FDrag.From;
        const TGrip g = FDrag.Grip;
        if (g == TGrip::Move) {
            r = Bounds(r.Left + dx, r.Top + dy, r.Width(), r.Height());
        } else {
            if (g == TGrip::Left || g == TGrip::TopLeft || g == TGrip::BottomLeft) r.Left += dx;
            if (g == TGrip::Right || g == TGrip::TopRight || g == TGrip::BottomRight) r.Right += dx;
            if (g == TGrip::Top || g == TGrip::TopLeft || g == TGrip::TopRight) r.Top += dy;
            if (g == TGrip::Bottom || g == TGrip::BottomLeft || g == TGrip::BottomRight)
                r.Bottom += dy;
        }
        // Each move replaces the bounds without an undo step; MouseUp records the whole drag as
        // one.
        FModel.SetBounds(FDrag.Index, FModel.Constrain(FDrag.Index, r, g));
        PlaceControls();
    } else {
        // Without a drag, the pointer's shape shows what a press here would do, so the tests run
        // in the same order as in MouseDown: handles first, then items.
        const std::optional<TGrip> grip = GripAt(P);
        TPointerShape shape = TPointerShape::Arrow;
        if (grip) {
            switch (*grip) {
            case TGrip::Left:
            case TGrip::Right:
                shape = TPointerShape::SizeWE;
                break;
            case TGrip::Top:
            case TGrip::Bottom:
                shape = TPointerShape::SizeNS;
                break;
            case TGrip::TopLeft:
            case TGrip::BottomRight:
                shape = TPointerShape::SizeNWSE;
                break;
            // Of the grips GripAt can answer, only top right and bottom left remain here.
            default:
                shape = TPointerShape::SizeNESW;
            }
        } else if (const int i = ItemAt(P); i >= 0 && FModel.Items()[i].Movable) {
            shape = TPointerShape::Move;
        }
        SetPointerShape(shape);
        // Hovering changes only what the status line tells.
        UpdateStatus();
        return;
    }
    Changed();
}

void TDesignWindow::MouseUp(TMouseButton Button, TShiftState, TPoint P) {
    if (Button != mbLeft || FDrag.Index < 0) return;
    // One last move, so that the release point counts even if no move event reported it. It must
    // run before the drag is cleared below, or it would be taken for hovering.
    MouseMove({}, P);
    FModel.Commit(FDrag.Index, FDrag.From);
    FDrag = {};
    Changed();
}

// Answers whether the key was used; false leaves it for others to handle.
bool TDesignWindow::KeyDown(unsigned short Key, TShiftState Shift) {
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    // Shift chooses the step and Ctrl chooses sizing over moving, so the two combine:
    // Ctrl+Shift+Right widens the selected item by one grid step.
    const int step = shift ? FView.GridStep : 1;
    switch (Key) {
    case VK_TAB:
        SelectNext(shift);
        return true;
    case VK_LEFT:
        Nudge(-step, 0, ctrl);
        return true;
    case VK_RIGHT:
        Nudge(step, 0, ctrl);
        return true;
    case VK_UP:
        Nudge(0, -step, ctrl);
        return true;
    case VK_DOWN:
        Nudge(0, step, ctrl);
        return true;
    case VK_ESCAPE:
        // Escape during a drag puts the old bounds back without a Commit, so nothing is added to
        // the undo list. With no drag going on it clears the selection instead.
        if (FDrag.Index >= 0) {
            FModel.SetBounds(FDrag.Index, FDrag.From);
            FDrag = {};
            PlaceControls();
        } else {
            FModel.Select(-1);
        }
        FMessage.clear();
        Changed();
        return true;
    case VK_ADD:
    case VK_SUBTRACT:
        ChangeGridStep(Key == VK_ADD ? 1 : -1);
        return true;
    case 'O':
        // The plain letter toggles the view; with Ctrl held the key is passed on unused.
        if (ctrl) return false;
        ToggleOutlines();
        return true;
    case 'G':
        if (ctrl) return false;
        ToggleGrid();
        return true;
    case 'S':
        if (!ctrl) return false;
        Save();
        return true;
    case 'Z':
        if (!ctrl) return false;
        // Ctrl+Z undoes and Ctrl+Shift+Z redoes, matching the shortcuts set in BuildMenu; Ctrl+Y
        // below is a second way to redo.
        shift ? RedoStep() : UndoStep();
        return true;
    case 'Y':
        if (!ctrl) return false;
        RedoStep();
        return true;
    default:
        return false;
    }
}
