// Highlight popups: the states of a linked set under pointer, click and close events, the
// popup's layout and place, activation mirrored in the circles, and the RadioPanel writer.
#include "tests/support/BoardHighlightInside.h"
#include "tests/support/PopupFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Drives highlight circles on a board with simulated pointer moves, clicks, closes and board
// messages, then checks the popup, the hot, pinned and active flags and the menu ticks that
// follow. A table of start state, event and end state feeds one parameterised fixture, which
// brings a linked pair into the state, fires the event and reads the state back from several
// objects at once. Other parameterised cases cover the screen's bounds, the edges of the client
// area and the two waits that run after the pointer leaves a circle or a popup. A separate fixture
// checks which highlight may hold a panel, silently at run time and with message boxes in the
// designer. In the single tests the order of paint, move and click matters, since popup places
// depend on where the board was first painted.
enum class SetState { Idle, Hovering, Pinned, PinnedClosing };

// The default branch stands for the last enumerator. A state added to SetState needs a case here,
// or its tests would carry the name PinnedClosing.
const char* StateName(SetState S) {
    switch (S) {
    case SetState::Idle:
        return "Idle";
    case SetState::Hovering:
        return "Hovering";
    case SetState::Pinned:
        return "Pinned";
    default:
        return "PinnedClosing";
    }
}

enum class SetEvent {
    EnterCircle,
    LeaveCircleIntoPopup,
    LeaveCircleOutside,
    ClickCircle,
    LeavePopupOutside,
    ClosePopup
};

// Supplies the second half of a test's name, so the strings must stay letters, digits or
// underscores and differ from one another. The default branch serves ClosePopup, and a new event
// needs a case of its own.
const char* EventName(SetEvent E) {
    switch (E) {
    case SetEvent::EnterCircle:
        return "EnterCircle";
    case SetEvent::LeaveCircleIntoPopup:
        return "LeaveCircleIntoPopup";
    case SetEvent::LeaveCircleOutside:
        return "LeaveCircleOutside";
    case SetEvent::ClickCircle:
        return "ClickCircle";
    case SetEvent::LeavePopupOutside:
        return "LeavePopupOutside";
    default:
        return "ClosePopup";
    }
}

// One row of the state table. TakesFocus says whether the popup is the active form after the
// event, given that the main window was active just before it.
struct Transition {
    SetState From;
    SetEvent Event;
    SetState To;
    bool TakesFocus;
};

// One-letter names keep the table's rows short enough to compare. The table has 4 states times 6
// events, 24 rows, so a new state or event needs its full set of rows.
constexpr SetState I = SetState::Idle, H = SetState::Hovering, P = SetState::Pinned,
                   C = SetState::PinnedClosing;
using enum SetEvent;

// A click on an idle circle opens the popup as a hover would and pins it. A popup shown again
// takes the focus, as a new one does.
const Transition kTransitions[] = {
    {I, EnterCircle, H, true},         {I, LeaveCircleIntoPopup, I, false},
    {I, LeaveCircleOutside, I, false}, {I, ClickCircle, P, true},
    {I, LeavePopupOutside, I, false},  {I, ClosePopup, I, false},
    {H, EnterCircle, H, false},        {H, LeaveCircleIntoPopup, C, true},
    {H, LeaveCircleOutside, I, false}, {H, ClickCircle, P, true},
    {H, LeavePopupOutside, H, false},  {H, ClosePopup, I, false},
    {P, EnterCircle, P, false},        {P, LeaveCircleIntoPopup, P, false},
    {P, LeaveCircleOutside, P, false}, {P, ClickCircle, P, true},
    {P, LeavePopupOutside, P, false},  {P, ClosePopup, I, false},
    {C, EnterCircle, C, false},        {C, LeaveCircleIntoPopup, C, false},
    {C, LeaveCircleOutside, C, false}, {C, ClickCircle, C, true},
    {C, LeavePopupOutside, I, false},  {C, ClosePopup, I, false},
};

// A and B share title, menu and board and so form one linked set; X differs in title only and must
// stay out of it. Events are sent through B while the popup belongs to A, which shows that the
// whole set reacts and not just the popup's owner.
class LinkedSetStates : public PopupScene, public ::testing::WithParamInterface<Transition> {
  protected:
    // Leaves the set in Hovering: the pointer enters A first, so A makes the popup and B stays
    // without one. Reach builds on exactly this state.
    void SetUp() override {
        PopupScene::SetUp();
        Panel = AddPanel("IENPanel", 300, 480);
        A = AddHighlight("A", "&Interrupt Enable", htSettings, 20, 20, Panel);
        X = AddHighlight("X", "Other", htSettings, 200, 20);
        B = AddHighlight("B", "&Interrupt Enable", htSettings, 400, 20, Panel);
        PaintBoard();
        MovePointer(OnCircle(A));
        ASSERT_NE(A->Popup(), nullptr);
        Popup = A->Popup();
    }

    // Goes from the Hovering state that SetUp leaves to the state wanted, with one action at most.
    void Reach(SetState S) {
        switch (S) {
        case SetState::Idle:
            // Idle means a popup that exists but is hidden, not one that was never made. The
            // pointer still lies on A's circle, so the rows from Idle test showing the same popup
            // again.
            Popup->Close();
            break;
        case SetState::Hovering:
            break;
        case SetState::Pinned:
            A->Click();
            break;
        case SetState::PinnedClosing:
            // Moving from the circle into the popup pins it with CloseOnLeave set. That differs
            // from the pin of a click, which stays open when the pointer leaves.
            MovePointer(InPopup(Popup));
            break;
        }
    }

    // Circle events go to B, the member without a popup, and popup events to A's popup. Where an
    // event implies a place for the pointer, the pointer is moved there before the message is
    // sent, because the handlers' outcome depends on where it is.
    void Fire(SetEvent E) {
        switch (E) {
        case EnterCircle:
            // Perform delivers the message without moving the pointer, which stays where Reach
            // left it: on A, or in the popup for PinnedClosing.
            B->Perform(CM_MOUSEENTER, 0, 0);
            break;
        case LeaveCircleIntoPopup:
            // Wherever the pointer was (on A, or in the popup already), it is in the popup when
            // B hears its leave.
            MovePointer(InPopup(Popup));
            // From Hovering, the move above already made A hear its leave and pinned the popup.
            // B's leave comes second and must not change the result again.
            B->Perform(CM_MOUSELEAVE, 0, 0);
            break;
        case LeaveCircleOutside:
            MovePointer(Nowhere());
            B->Perform(CM_MOUSELEAVE, 0, 0);
            // The pointer never arrives: the popup's wait for it runs out.
            EndWait(A);
            break;
        case ClickCircle:
            B->Click();
            break;
        case LeavePopupOutside:
            // The button passes its leave on to the popup, as every control in it does; the
            // pointer went off the program's windows, and does not come back.
            MovePointer(Nowhere());
            Child<TButton>(Popup, "DoneButton")->Perform(CM_MOUSELEAVE, 0, 0);
            // Ends only the popup's own follow-up. From Hovering the pointer has also left A's
            // circle, and A's wait is left running, which is why that row still expects Hovering.
            EndLeaveFollowUp(Popup);
            break;
        case ClosePopup:
            Popup->Close();
            break;
        }
    }

    // The state that the members, the popup and the menu entry show together; fails the test
    // when they match no state.
    SetState Observe() {
        const bool hot = InsideOf(A).Hot();
        // Linked members are hot together or not at all, so a difference here is a failure
        // whatever the state.
        EXPECT_EQ(InsideOf(B).Hot(), hot);
        // The set has one popup, held by A. No event may give B a second one.
        EXPECT_EQ(B->Popup(), nullptr);
        const bool shown = Popup->Visible(), pinned = A->Pinned(), closing = Popup->CloseOnLeave();
        const bool checked = Entry("&Settings", "&Interrupt Enable")->Checked();
        // The pinned flag is left out on purpose: closing a pinned popup leaves the flag set until
        // the next show, so Idle is found with it either way.
        if (!hot && !shown && !closing && !checked) return SetState::Idle;
        if (hot && shown && !pinned && !closing && !checked) return SetState::Hovering;
        if (hot && shown && pinned && !closing && checked) return SetState::Pinned;
        if (hot && shown && pinned && closing && checked) return SetState::PinnedClosing;
        // A mix such as hot but not shown belongs to no state. The failure is recorded with the
        // values seen, and the Idle returned below merely lets the test go on.
        ADD_FAILURE() << "no state: hot " << hot << " shown " << shown << " pinned " << pinned
                      << " closing " << closing << " checked " << checked;
        return SetState::Idle;
    }

    TRadioPanel* Panel = nullptr;
    // A, B and X belong to the scene's forms, as made by AddHighlight. The names must not clash
    // with the constants I, H, P and C, which a member of the same name would hide inside the
    // class.
    TBoardHighlight *A = nullptr, *X = nullptr, *B = nullptr;
    // A's popup, kept from SetUp on. The tests rely on it staying the same object through closes
    // and shows.
    TPopupForm* Popup = nullptr;
};

// Checks one row: reach the start state, prove it was reached, take the focus away, fire the
// event, then compare. The start is asserted, since a wrong start would make the rest of the row
// meaningless.
TEST_P(LinkedSetStates, EveryEventGivesTheStateOfTheTable) {
    const Transition t = GetParam();
    Reach(t.From);
    ASSERT_EQ(Observe(), t.From);
    // Another form is active, so taking the focus shows as an activation.
    ActivateForm(Main.get());
    // The flag must be down before the event; otherwise a flag left over from the popup's first
    // show would pass for a newly taken focus.
    ASSERT_FALSE(InsideOf(A).ActiveFlag());
    Fire(t.Event);
    EXPECT_EQ(Observe(), t.To) << StateName(Observe());
    EXPECT_EQ(Popup->Active(), t.TakesFocus);
    // The active flag mirrors the popup's activation in both members, also in B, which has no
    // popup. For example, {H, ClickCircle} expects the flag on A and B, while {H, EnterCircle}
    // leaves it off on both.
    EXPECT_EQ(InsideOf(A).ActiveFlag(), t.TakesFocus);
    EXPECT_EQ(InsideOf(B).ActiveFlag(), t.TakesFocus);
    EXPECT_FALSE(InsideOf(X).Hot());
    // No message box may appear during any transition.
    EXPECT_TRUE(Boxes.empty());
}

// Names each case after its state and event, such as Hovering_ClickCircle. The names are unique as
// long as no pair of state and event occurs twice in the table.
INSTANTIATE_TEST_SUITE_P(Transitions, LinkedSetStates, ::testing::ValuesIn(kTransitions),
                         [](const auto& Info) {
                             return String(StateName(Info.param.From)) + "_" +
                                    EventName(Info.param.Event);
                         });

using Popups = PopupScene;

// Being linked takes both the title and the menu: C has the title Port too, but sits under Options
// and stays dark. The pointer enters b, so b makes the popup although a was added first.
TEST_F(Popups, LinkedHighlightsShareThePopupOfTheMemberEnteredFirst) {
    TBoardHighlight* a = AddHighlight("A", "Port", htSettings, 20, 20);
    TBoardHighlight* b = AddHighlight("B", "Port", htSettings, 400, 20);
    TBoardHighlight* other = AddHighlight("C", "Port", htOptions, 200, 20);
    PaintBoard();
    const int forms = Screen->FormCount();
    MovePointer(OnCircle(b));
    ASSERT_NE(b->Popup(), nullptr);
    EXPECT_EQ(a->Popup(), nullptr);
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    EXPECT_TRUE(InsideOf(a).Hot() && InsideOf(b).Hot());
    EXPECT_FALSE(InsideOf(other).Hot());
    EXPECT_TRUE(InsideOf(a).ActiveFlag() && InsideOf(b).ActiveFlag());
    EXPECT_FALSE(InsideOf(other).ActiveFlag());

    // Taking the focus away clears the flag on both members, so the flags seen after the click
    // must come from the click.
    ActivateForm(Main.get());
    EXPECT_FALSE(InsideOf(a).ActiveFlag() || InsideOf(b).ActiveFlag());
    // The click lands on the member without a popup and must pin and focus the popup of the other
    // one.
    a->Click();
    EXPECT_TRUE(b->Pinned());
    EXPECT_TRUE(b->Popup()->Active());
    EXPECT_TRUE(InsideOf(a).ActiveFlag() && InsideOf(b).ActiveFlag());
    EXPECT_TRUE(Entry("&Settings", "Port")->Checked());
}

// Raising brings the set's members to the front one after the other, which keeps their order among
// themselves and leaves unlinked circles behind them.
TEST_F(Popups, ActivationRaisesTheMembersInTheirOrder) {
    TBoardHighlight* a = AddHighlight("A", "Port", htSettings, 20, 20);
    TBoardHighlight* x = AddHighlight("X", "Other", htSettings, 200, 20);
    TBoardHighlight* b = AddHighlight("B", "Port", htSettings, 400, 20);
    MovePointer(OnCircle(a));
    ASSERT_TRUE(a->Popup() && a->Popup()->Active());
    std::vector<TControl*> order;
    for (int i = 0; i < Board->ControlCount(); ++i)
        order.push_back(Board->Controls(i));
    // The order starts as a, x, b. Raising a gives x, b, a and then raising b gives x, a, b;
    // raising them the other way round would end in x, b, a. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(order, (std::vector<TControl*>{x, a, b}));
}

// Follows one panel from the main window into the popup and checks the popup's frame, place,
// contents and wiring. The client height adds up from the top: panel 0 to 100, memo 101 to 159,
// buttons 165 to 190, status bar 190 to 209.
TEST_F(Popups, APanelPopupIsLaidOutAroundThePanelAtItsDesignPlace) {
    TRadioPanel* panel = AddPanel("IENPanel", 300, 480);
    // These anchors differ from a plain top-left pair, so the check after the popup opens shows
    // that the panel really received them.
    panel->SetFinalAnchors(TAnchors{akLeft, akTop, akRight});
    TStringList lines;
    lines.Add("Jumper IEN0 enables interrupts.");
    lines.Add("Second line.");
    panel->SetLines(lines);
    std::vector<TObject*> activations;
    // Records who is passed as Sender. The list must end up holding the popup exactly once: the
    // panel hears of the activation once, and the popup is the one announcing it.
    panel->OnActivate = [&](TObject* Sender) { activations.push_back(Sender); };
    TBoardHighlight* h =
        AddHighlight("IENHighlight", "&Interrupt Enable", htSettings, 20, 20, panel);
    PaintBoard();
    // The board has moved by (30, 30) since its first paint.
    Board->SetBounds(130, 70, Board->Width(), Board->Height());
    // Opens the popup after the board has moved, so the place checked below must be worked out
    // from the board's present position and not from the panel's old one.
    MovePointer(OnCircle(h));

    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), h);
    EXPECT_EQ(popup->Highlight(), h);
    // The ampersand that marks the menu's shortcut key is dropped from the window's title.
    EXPECT_EQ(popup->Caption(), "Interrupt Enable");
    // The tag is 1 with a panel and 0 without one, as the test of the bare popup checks.
    EXPECT_EQ(popup->Tag(), 1);
    EXPECT_EQ(popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(popup->Position(), poDesigned);
    EXPECT_FALSE(popup->AutoScroll());
    // A client area of 194 x 209 inside the sizeable tool window's frame.
    EXPECT_EQ(popup->ClientWidth(), 194);
    EXPECT_EQ(popup->ClientHeight(), 209);
    const TNonClientMetrics frame = NonClientMetricsFor(bsSizeToolWin);
    EXPECT_EQ(popup->Width(), 194 + frame.Left + frame.Right);
    EXPECT_EQ(popup->Height(), 209 + frame.Top + frame.Bottom);
    // The size at opening is also the smallest size allowed, so the user can enlarge the popup but
    // not squeeze its controls into each other.
    EXPECT_EQ(popup->Constraints()->MinWidth(), popup->Width());
    EXPECT_EQ(popup->Constraints()->MinHeight(), popup->Height());
    // The panel's design place, moved with the board, in the main window's client area.
    EXPECT_EQ(popup->Left(), Main->ClientOrigin().X + 130 - (100 - 300));
    EXPECT_EQ(popup->Top(), Main->ClientOrigin().Y + 70 - (40 - 480));
    EXPECT_TRUE(popup->Visible());

    // The panel itself is moved into the popup, not copied, so it no longer lies on the main
    // window.
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 194, 100));
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->InPopup());
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    EXPECT_EQ(popup->ActiveControl(), panel);
    EXPECT_TRUE(popup->Active());
    EXPECT_EQ(activations, std::vector<TObject*>{popup});

    auto* memo = Child<TMemo>(popup, "StatusMemo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Parent(), popup);
    // The memo is 182 wide with 6 free on either side, which fills the width of 194.
    EXPECT_EQ(memo->BoundsRect(), Bounds(6, 101, 182, 58));
    EXPECT_EQ(memo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Lines()->Items(), lines.Items());
    EXPECT_EQ(panel->StatusMemo(), memo);

    struct ButtonCase {
        const char* Name;
        const char* Caption;
        int Left;
        TAnchors Anchors;
    };
    // Three buttons of 58 with gaps of 4 and margins of 6 fill the row: 6 to 64, 68 to 126, 130 to
    // 188, then 6 to the edge at 194. The outer two hold on to their own side when the popup is
    // widened; Next is tied to the bottom only.
    for (const ButtonCase& c : {ButtonCase{"PreviousButton", "Previous", 6, {akLeft, akBottom}},
                                ButtonCase{"NextButton", "Next", 68, {akBottom}},
                                ButtonCase{"DoneButton", "Done", 130, {akRight, akBottom}}}) {
        SCOPED_TRACE(c.Name);
        auto* button = Child<TButton>(popup, c.Name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Parent(), popup);
        EXPECT_EQ(button->Caption(), c.Caption);
        EXPECT_EQ(button->BoundsRect(), Bounds(c.Left, 165, 58, 25));
        EXPECT_EQ(button->Anchors(), c.Anchors);
        EXPECT_TRUE(static_cast<bool>(button->OnClick));
    }

    TStatusBar* status = popup->PopupStatus;
    ASSERT_NE(status, nullptr);
    // The field and the component found by name must be one and the same status bar.
    EXPECT_EQ(status, Child<TStatusBar>(popup, "PopupStatus"));
    EXPECT_EQ(status->Parent(), popup);
    // The bar is placed by bounds and anchors rather than by alignment, so its rectangle below has
    // to reach both sides and the bottom by itself.
    EXPECT_EQ(status->Align(), alNone);
    EXPECT_EQ(status->BoundsRect(), Bounds(0, 190, 194, 19));
    EXPECT_EQ(status->Anchors(), (TAnchors{akLeft, akRight, akBottom}));
    ASSERT_EQ(status->PanelCount(), 1);
    EXPECT_EQ(status->Panels(0).Bevel, pbNone);

    // Done is wired to the highlight: it closes the popup, which keeps its contents.
    Child<TButton>(popup, "DoneButton")->Click();
    EXPECT_FALSE(popup->Visible());
    // Closing only hides the popup. The panel stays in it, ready for the next show, and does not
    // go back to the main window.
    EXPECT_EQ(panel->Parent(), popup);
}

// Without a panel there is no design place to open at, so the popup takes the board's left edge
// and a top 38 below its lower edge: 40 + 420 + 38 = 498 in the main window's client area.
TEST_F(Popups, APopupWithoutPanelOpensBelowTheBoardWithDoneFocused) {
    TBoardHighlight* h = AddHighlight("H", "Bare", htOptions, 20, 20);
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    // Here 194 is the width of the whole window. For the popup with a panel the same number is the
    // client width, and the frame is added to it.
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->Left(), Main->ClientOrigin().X + 100);
    EXPECT_EQ(popup->Top(), Main->ClientOrigin().Y + 40 + 420 + 38);
    EXPECT_EQ(popup->Tag(), 0);
    auto* memo = Child<TMemo>(popup, "StatusMemo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Height(), 58);
    EXPECT_EQ(memo->Lines()->Count(), 0);
    EXPECT_EQ(popup->ActiveControl(), Child<TButton>(popup, "DoneButton"));
    // The activation handlers serve the panel, so without one they stay unset. The popup takes the
    // focus all the same, and Done receives it.
    EXPECT_FALSE(static_cast<bool>(popup->OnActivate));
    EXPECT_FALSE(static_cast<bool>(popup->OnDeactivate));
    EXPECT_TRUE(popup->Active());
}

// One screen size and one place for the board, with the popup corner expected. All of these are
// screen coordinates, unlike the client coordinates used elsewhere.
struct ScreenCase {
    const char* Name;
    TPoint Screen;
    int BoardLeft, BoardTop;
    TPoint Expected;
};

class KeptOnScreen : public PopupScene, public ::testing::WithParamInterface<ScreenCase> {};

// The bare popup is 194 x 141 and opens at (board Left, board Top + 420 + 38); the board is
// placed so that its top-left corner lies at (BoardLeft, BoardTop) on the screen.
TEST_P(KeptOnScreen, ThePopupIsMovedBackOntoTheScreen) {
    const ScreenCase& c = GetParam();
    Services().ScreenSize = c.Screen;
    const TPoint o = Main->ClientOrigin();
    // SetBounds takes coordinates in the main window's client area, so the client origin is
    // subtracted to put the board at the screen position wanted.
    Board->SetBounds(c.BoardLeft - o.X, c.BoardTop - o.Y, 600, 420);
    TBoardHighlight* h = AddHighlight("H", "Bare", htSettings, 20, 20);
    // The enter message is sent directly because the circle can lie off the screen, as with a
    // board top of -500, where no pointer could reach it.
    h->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_EQ(h->Popup()->Left(), c.Expected.X);
    EXPECT_EQ(h->Popup()->Top(), c.Expected.Y);
}

// Past an edge the popup is pushed back just far enough: 250 - 194 = 56 and 600 - 141 = 459.
// Negative results end at 0: a board top of -500 gives -500 + 458 = -42, and a screen 150 wide
// gives 150 - 194 = -44. The left and top edges therefore win when the popup does not fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnScreen,
    ::testing::Values(ScreenCase{"Fits", {1280, 1024}, 100, 40, {100, 498}},
                      ScreenCase{"PastTheRightEdge", {250, 1024}, 100, 40, {56, 498}},
                      ScreenCase{"PastTheBottomEdge", {1280, 600}, 100, 40, {100, 459}},
                      ScreenCase{"NegativeLeft", {1280, 1024}, -50, 40, {0, 498}},
                      ScreenCase{"NegativeTop", {1280, 1024}, 100, -500, {100, 0}},
                      // Larger than the screen: the caption stays on it.
                      ScreenCase{"WiderThanTheScreen", {150, 1024}, 100, 40, {0, 498}},
                      ScreenCase{"WiderThanTheScreenFromTheLeft", {150, 1024}, -10, 40, {0, 498}},
                      ScreenCase{"TallerThanTheScreen", {1280, 100}, 100, 40, {100, 0}}),
    [](const auto& Info) { return String(Info.param.Name); });

// A point relative to the popup's client area, and whether it counts as inside. The coding near
// 1000 lets a case name the far edge without knowing the popup's client size.
struct EdgeCase {
    const char* Name;
    int Dx, Dy; // from the client area's top-left corner; from 900 up, 1000 stands for its
                // width or height
    bool Inside;
};

class PopupEdges : public PopupScene, public ::testing::WithParamInterface<EdgeCase> {};

// The pointer reaches the popup when the popup's client area hears it; the frame around it is
// the window manager's, and the program hears nothing there: the wait for the pointer runs out.
TEST_P(PopupEdges, ThePointerReachesThePopupInItsClientArea) {
    const EdgeCase& c = GetParam();
    TBoardHighlight* h = AddHighlight("H", "Bare", htSettings, 20, 20);
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    // Turns a coded distance into a real one: 999 becomes size - 1, the last pixel inside, and
    // 1000 becomes size, the first one outside. Small values such as 0, 10 and -1 pass through
    // unchanged.
    auto axis = [](int d, int size) { return d >= 900 ? d - 1000 + size : d; };
    MovePointer(popup->ClientToScreen(
        TPoint{axis(c.Dx, popup->ClientWidth()), axis(c.Dy, popup->ClientHeight())}));
    // Needed for the outside cases, where the popup closes only when the wait ends. For the inside
    // cases it shows that the popup stays open past that point.
    EndWait(h);
    EXPECT_EQ(popup->Visible(), c.Inside);
    EXPECT_EQ(h->Pinned(), c.Inside);
    EXPECT_EQ(popup->CloseOnLeave(), c.Inside);
}

// The area includes its left and top edges but not its right and bottom ones: 0 and size - 1 are
// inside, -1 and size are outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupEdges,
    ::testing::Values(EdgeCase{"TopLeftCorner", 0, 0, true}, EdgeCase{"LastColumn", 999, 10, true},
                      EdgeCase{"RightEdge", 1000, 10, false}, EdgeCase{"LastRow", 10, 999, true},
                      EdgeCase{"BottomEdge", 10, 1000, false}, EdgeCase{"LeftOfIt", -1, 10, false},
                      EdgeCase{"AboveIt", 10, -1, false}),
    [](const auto& Info) { return String(Info.param.Name); });

// The message has the effect of a click on the First circle, not of a hover: the popup is pinned
// and CloseOnLeave stays off, so a pointer that is elsewhere cannot close it.
TEST_F(Popups, TheBoardsShowFirstMessageOpensAndPinsTheFirstHighlight) {
    TBoardHighlight* h = AddHighlight("IENHighlight", "&Interrupt Enable", htSettings, 20, 20,
                                      AddPanel("IENPanel", 300, 480));
    PaintBoard();
    Board->SetFirst(h);
    Board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(h->Pinned());
    EXPECT_FALSE(h->Popup()->CloseOnLeave());
    EXPECT_TRUE(InsideOf(h).Hot());
    EXPECT_TRUE(InsideOf(h).ActiveFlag());
    EXPECT_TRUE(Entry("&Settings", "&Interrupt Enable")->Checked());
}

// The help window's Start on a board without a First highlight: no window opens, no circle is
// lit, pinned or ticked in the menu, no panel leaves the main window and the focus stays. Set
// First afterwards and the same message opens that circle's popup.
TEST_F(Popups, TheBoardsShowFirstMessageWithoutAFirstHighlightOpensNothing) {
    TRadioPanel* panel = AddPanel("IENPanel", 300, 480);
    TBoardHighlight* ien =
        AddHighlight("IENHighlight", "&Interrupt Enable", htSettings, 20, 20, panel);
    TBoardHighlight* clock = AddHighlight("ClockHighlight", "Clock", htOptions, 120, 20);
    PaintBoard();
    // Both values are taken before the message, so the checks after it compare against the real
    // state of the scene and not against fixed numbers.
    const int formsBefore = Screen->FormCount();
    const TForm* activeBefore = Screen->ActiveForm();

    Board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
    EXPECT_EQ(Screen->FormCount(), formsBefore) << "no popup window was made";
    for (const TBoardHighlight* h : {ien, clock}) {
        SCOPED_TRACE(h->Name());
        EXPECT_EQ(h->Popup(), nullptr);
        EXPECT_FALSE(InsideOf(h).Hot());
        EXPECT_FALSE(h->Pinned());
        EXPECT_FALSE(InsideOf(h).ActiveFlag());
    }
    EXPECT_FALSE(Entry("&Settings", "&Interrupt Enable")->Checked());
    EXPECT_FALSE(Entry("&Options", "Clock")->Checked());
    EXPECT_EQ(panel->Parent(), Main.get());
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(Screen->ActiveForm(), activeBefore);
    EXPECT_TRUE(Main->Visible());

    // First is looked up when the message arrives, so setting it late is enough. Clock was added
    // second, which shows that the property decides and not the order of adding.
    Board->SetFirst(clock);
    Board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
    ASSERT_NE(clock->Popup(), nullptr);
    EXPECT_TRUE(clock->Popup()->Visible());
    EXPECT_TRUE(clock->Pinned());
    EXPECT_EQ(ien->Popup(), nullptr);
}

// After Done the pointer still lies on the circle, yet the circle is no longer hot and hears no
// new enter. The click therefore has to show the popup and light the circle by itself before it
// can pin.
TEST_F(Popups, AClickAfterACloseWithThePointerOnTheCircleShowsAndPinsThePopup) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    MovePointer(OnCircle(h));
    Child<TButton>(h->Popup(), "DoneButton")->Click();
    ASSERT_FALSE(h->Popup()->Visible());
    ASSERT_FALSE(InsideOf(h).Hot());
    EXPECT_NO_THROW(h->Click());
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(InsideOf(h).Hot());
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(h->Popup()->Active());
    EXPECT_TRUE(Entry("&Settings", "Port")->Checked());
    // Pinned: leaving the circle keeps it open.
    MovePointer(Nowhere());
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(Boxes.empty());
}

// Place and size survive a close, but the pin does not: the next show by hovering starts unpinned.
TEST_F(Popups, APopupShownAgainKeepsItsPlaceAndSizeAndIsOnlyHovering) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    h->Click();
    // Stands for the user moving and resizing the popup. The values differ from the opening ones,
    // so a fresh layout on the next show would be noticed.
    popup->SetBounds(600, 300, 260, 200);
    popup->Close();
    EXPECT_TRUE(h->Pinned()) << "a close leaves the flag for the next show to clear";
    MovePointer(Nowhere());
    MovePointer(OnCircle(h));
    EXPECT_EQ(h->Popup(), popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->BoundsRect(), Bounds(600, 300, 260, 200));
    EXPECT_FALSE(h->Pinned());
    EXPECT_TRUE(InsideOf(h).Hot());
}

// With popup creation off, Quiet passes the work on: entering it makes Owner's popup, leaving it
// closes that popup, and clicking it pins and focuses that popup.
TEST_F(Popups, AMemberWithoutPopupOfItsOwnDrivesTheSetsPopup) {
    TBoardHighlight* quiet = AddHighlight("Quiet", "Port", htSettings, 20, 20);
    quiet->SetCreatePopup(false);
    TBoardHighlight* owner = AddHighlight("Owner", "Port", htSettings, 400, 20);
    MovePointer(OnCircle(quiet));
    EXPECT_EQ(quiet->Popup(), nullptr);
    ASSERT_NE(owner->Popup(), nullptr);
    EXPECT_TRUE(InsideOf(quiet).Hot() && InsideOf(owner).Hot());
    // Leaving it to a place outside the popup closes the set's popup.
    MovePointer(Nowhere());
    // The wait belongs to the member that holds the popup, so it is ended on Owner although the
    // pointer left Quiet.
    EndWait(owner);
    EXPECT_FALSE(owner->Popup()->Visible());
    EXPECT_FALSE(InsideOf(quiet).Hot() || InsideOf(owner).Hot());
    ActivateForm(Main.get());
    quiet->Click();
    EXPECT_TRUE(owner->Popup()->Visible());
    EXPECT_TRUE(owner->Pinned());
    EXPECT_TRUE(owner->Popup()->Active());
}

// No member of the set may make a popup, so there is none whose closing would put the light out.
// Leaving keeps the circle hot, and a click neither pins it nor opens a form.
TEST_F(Popups, ACircleWhoseSetHasNoPopupStaysHot) {
    TBoardHighlight* quiet = AddHighlight("Quiet", "Port", htSettings, 20, 20);
    quiet->SetCreatePopup(false);
    const int forms = Screen->FormCount();
    MovePointer(OnCircle(quiet));
    MovePointer(Nowhere());
    quiet->Click();
    EXPECT_TRUE(InsideOf(quiet).Hot());
    EXPECT_FALSE(quiet->Pinned());
    EXPECT_EQ(Screen->FormCount(), forms);
}

// Second has the same title and menu as First but sits on another board. It gets no popup of its
// own while First's exists, and since sets do not reach across boards, entering it does not show
// First's again either.
TEST_F(Popups, ASubjectOnAnotherBoardGetsNoSecondPopup) {
    auto* other = new TBoardImage(Main.get());
    other->SetAutoSize(false);
    other->SetCenterOnForm(false);
    other->SetParent(Main.get());
    // The second board starts at 720, to the right of the first one, which ends at 100 + 600 =
    // 700, so the two circles do not overlap.
    other->SetBounds(720, 40, 200, 200);
    TBoardHighlight* first = AddHighlight("First", "Port", htSettings, 20, 20);
    TBoardHighlight* second = AddHighlight("Second", "Port", htSettings, 20, 20, nullptr, other);
    MovePointer(OnCircle(first));
    ASSERT_NE(first->Popup(), nullptr);
    first->Popup()->Close();
    MovePointer(OnCircle(second));
    EXPECT_EQ(second->Popup(), nullptr);
    EXPECT_FALSE(first->Popup()->Visible()) << "the boards' sets are not linked";
}

// On a plain panel there is no linked set, not even with a twin of the same title and menu beside
// it. The popup opens at the holder's corner, (720, 40), and not at the radio panel's design
// place, (10, 10).
TEST_F(Popups, AHighlightOffABoardActsAlone) {
    auto* holder = new TPanel(Main.get());
    holder->SetParent(Main.get());
    holder->SetBounds(720, 40, 200, 300);
    TRadioPanel* panel = AddPanel("P", 10, 10);
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20, panel, holder);
    TBoardHighlight* twin = AddHighlight("Twin", "Port", htSettings, 100, 20, nullptr, holder);
    MovePointer(OnCircle(h));
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_EQ(h->Popup()->Left(), Main->ClientOrigin().X + 720);
    EXPECT_EQ(h->Popup()->Top(), Main->ClientOrigin().Y + 40);
    EXPECT_FALSE(InsideOf(twin).Hot());
    ActivateForm(Main.get());
    h->Click();
    EXPECT_TRUE(h->Pinned());
    EXPECT_FALSE(h->Popup()->Active()) << "pinning off a board does not focus";
    h->Popup()->Close();
    EXPECT_FALSE(InsideOf(h).Hot());
}

// The RadioPanel writer: one panel may serve only one linked set.
class RadioPanelWriter : public PopupScene {
  protected:
    // Leaves H with Mine, Linked with Theirs and Unlinked with Free. Unlinked first asks for
    // Theirs and is refused, which proves the rule before the tests build on it.
    void SetUp() override {
        PopupScene::SetUp();
        Mine = AddPanel("MyPanel", 0, 0);
        Theirs = AddPanel("TheirPanel", 0, 0);
        H = AddHighlight("H", "Port", htSettings, 20, 20, Mine);
        Linked = AddHighlight("Linked", "Port", htSettings, 100, 20, Theirs);
        Unlinked = AddHighlight("Unlinked", "Port", htOptions, 200, 20);
        Unlinked->SetRadioPanel(Theirs);
        ASSERT_EQ(Unlinked->RadioPanel(), nullptr) << "Linked already holds it";
        Free = AddPanel("FreePanel", 0, 0);
        Unlinked->SetRadioPanel(Free);
        ASSERT_EQ(Unlinked->RadioPanel(), Free);
    }
    // Switches the board and the three highlights of the fixture to design mode, where a refusal
    // is reported. A highlight added by a test must be switched by that test.
    void Design() {
        Board->SetDesigning(true);
        for (TBoardHighlight* h : {H, Linked, Unlinked})
            h->SetDesigning(true);
    }
    // Tests that destroy a panel or a highlight early set its pointer here to null, so that
    // nothing uses it afterwards.
    TRadioPanel *Mine = nullptr, *Theirs = nullptr, *Free = nullptr;
    // Inside this class H means the highlight and hides the table's constant of the same name.
    TBoardHighlight *H = nullptr, *Linked = nullptr, *Unlinked = nullptr;
};

// Goes through the outcomes in turn: the panel already held, one held by an unlinked sibling, one
// held by a linked sibling, and none. Only the second is refused, and it leaves the old panel in
// place.
TEST_F(RadioPanelWriter, AtRunTimeRefusalsAreSilent) {
    H->SetRadioPanel(Mine);
    EXPECT_EQ(H->RadioPanel(), Mine);
    H->SetRadioPanel(Free);
    EXPECT_EQ(H->RadioPanel(), Mine) << "an unlinked sibling holds it";
    H->SetRadioPanel(Theirs);
    EXPECT_EQ(H->RadioPanel(), Theirs) << "a linked sibling may share it";
    H->SetRadioPanel(nullptr);
    EXPECT_EQ(H->RadioPanel(), nullptr);
    EXPECT_TRUE(Boxes.empty());
}

// The steps build on each other: each one changes who holds a panel and then asks again, so their
// order cannot be changed freely.
TEST_F(RadioPanelWriter, WhoHoldsAPanelFollowsTitlesParentsAndTeardown) {
    H->SetRadioPanel(Mine);
    // Renamed, Linked is no longer linked to H and keeps its panel to itself.
    Linked->SetTitle("Renamed");
    H->SetRadioPanel(Theirs);
    EXPECT_EQ(H->RadioPanel(), Mine);
    // Moved off the board, it is no longer a sibling.
    auto* elsewhere = new TPanel(Main.get());
    elsewhere->SetParent(Main.get());
    Linked->SetParent(elsewhere);
    H->SetRadioPanel(Theirs);
    EXPECT_EQ(H->RadioPanel(), Theirs);
    // A panel handed over without the check still counts as held.
    Unlinked->AssignRadioPanel(Mine);
    TBoardHighlight* other = AddHighlight("Other", "Else", htSettings, 300, 20);
    // H went over to Theirs a step earlier, so Unlinked is the only holder of Mine left, and the
    // refusal must come from it.
    other->SetRadioPanel(Mine);
    EXPECT_EQ(other->RadioPanel(), nullptr);
    // A holder that is gone holds nothing.
    Unlinked->Free();
    Unlinked = nullptr;
    other->SetRadioPanel(Mine);
    EXPECT_EQ(other->RadioPanel(), Mine);
    // A panel that goes first leaves its holders without a panel, not with a dangling one.
    Mine->Free();
    // The panel is destroyed, so the fixture's pointer is cleared before the last check.
    Mine = nullptr;
    EXPECT_EQ(other->RadioPanel(), nullptr);
}

TEST_F(RadioPanelWriter, InTheDesignerARefusalIsReported) {
    Design();
    H->SetRadioPanel(Free);
    EXPECT_EQ(H->RadioPanel(), Mine);
    ASSERT_EQ(Boxes.size(), 1u);
    // The message names the panel first and then the highlight that holds it.
    EXPECT_EQ(Boxes[0].Text, "FreePanel has already been assigned to Unlinked.");
    // The low four bits of the flags select the buttons; the rest, such as the icon, is masked
    // out.
    EXPECT_EQ(Boxes[0].Flags & 0xF, MB_OK);
    H->SetRadioPanel(Mine);
    H->SetRadioPanel(nullptr);
    EXPECT_EQ(Boxes.size(), 1u) << "the current panel and none need no check";
}

// Two linked siblings are asked one after the other, and each answer decides for that sibling
// alone. H takes the new panel whatever the answer, and Unlinked is neither asked nor changed.
TEST_F(RadioPanelWriter, InTheDesignerLinkedHighlightsAreOfferedTheNewPanel) {
    TBoardHighlight* sharing = AddHighlight("Sharing", "Port", htSettings, 300, 20);
    // Sharing is not among the highlights that Design covers, so it is switched to design mode
    // here.
    sharing->SetDesigning(true);
    Design();
    TRadioPanel* fresh = AddPanel("FreshPanel", 0, 0);
    struct AnswerCase {
        int Answer;
        TRadioPanel* LinkedEnds;
        TRadioPanel* SharingEnds;
    };
    for (const AnswerCase& c :
         {AnswerCase{IDNO, Theirs, nullptr}, AnswerCase{IDYES, fresh, fresh}}) {
        SCOPED_TRACE(c.Answer);
        // Each round starts from the same holders. AssignRadioPanel sets them without the check,
        // and the boxes are cleared afterwards so that only those of the writer are counted.
        H->AssignRadioPanel(Mine);
        Linked->AssignRadioPanel(Theirs);
        sharing->AssignRadioPanel(nullptr);
        Boxes.clear();
        Answer = c.Answer;
        H->SetRadioPanel(fresh);
        EXPECT_EQ(H->RadioPanel(), fresh);
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_EQ(Boxes[0].Text,
                  "H's RadioPanel property changed. Synchronize linked component Linked?");
        EXPECT_EQ(Boxes[1].Text,
                  "H's RadioPanel property changed. Synchronize linked component Sharing?");
        EXPECT_EQ(Boxes[0].Flags & 0xF, MB_YESNO);
        // On No, Linked keeps Theirs and Sharing stays without a panel; on Yes, both end with the
        // new one.
        EXPECT_EQ(Linked->RadioPanel(), c.LinkedEnds);
        EXPECT_EQ(sharing->RadioPanel(), c.SharingEnds);
        EXPECT_EQ(Unlinked->RadioPanel(), Free);
    }
}

// Design mode is on, so the loading state alone keeps the questions away. A linked highlight keeps
// its own panel while H is being loaded.
TEST_F(RadioPanelWriter, WhileLoadingNothingIsSynchronised) {
    Design();
    H->SetLoadingState(true);
    H->SetRadioPanel(AddPanel("FreshPanel", 0, 0));
    H->SetLoadingState(false);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Linked->RadioPanel(), Theirs);
}

// The check looks among siblings under the same parent. Without a parent there are none, so even a
// panel that Unlinked holds is accepted.
TEST_F(RadioPanelWriter, AHighlightWithoutParentTakesAnyPanel) {
    TOwned<TBoardHighlight> loose(new TBoardHighlight(nullptr));
    loose->SetRadioPanel(Free);
    EXPECT_EQ(loose->RadioPanel(), Free);
}

} // namespace

// Wherever the main window lies, the popup opens at the panel's design place in its client
// area (the board has not moved since its first paint).
TEST_F(Popups, ThePopupFollowsTheMainWindowWhereverItLies) {
    const TPoint places[] = {{0, 0}, {300, 200}, {40, 120}};
    int n = 0;
    for (const TPoint& at : places) {
        SCOPED_TRACE(std::to_string(at.X) + "," + std::to_string(at.Y));
        // Each round uses a new title, so its highlight is not linked to the earlier ones and
        // makes a new popup. A repeated title would show an old popup again instead of testing a
        // first opening.
        const String id = std::to_string(++n);
        TRadioPanel* panel = AddPanel("P" + id, 300, 480);
        TBoardHighlight* h = AddHighlight("H" + id, "Port " + id, htSettings, 20, 20, panel);
        PaintBoard();
        Main->SetBounds(at.X, at.Y, Main->Width(), Main->Height());
        MovePointer(OnCircle(h));
        ASSERT_NE(h->Popup(), nullptr);
        EXPECT_EQ(h->Popup()->Left(), Main->ClientOrigin().X + 300);
        EXPECT_EQ(h->Popup()->Top(), Main->ClientOrigin().Y + 480);
        h->Popup()->Close();
        MovePointer(Nowhere());
    }
}

// The monitor that shows the main window bounds the popup, wherever that monitor lies.
TEST_F(Popups, ThePopupIsKeptOnTheMainWindowsMonitor) {
    TRadioPanel* panel = AddPanel("P", 700, 480);
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20, panel);
    PaintBoard();
    Services().ScreenSize = TPoint{900, 700};
    MovePointer(OnCircle(h));
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_EQ(h->Popup()->Left() + h->Popup()->Width(), 900);
    EXPECT_EQ(h->Popup()->Top() + h->Popup()->Height(), 700);
}

// What happens between leaving the circle and the end of the wait; Nothing leaves the pointer over
// the board.
enum class Meanwhile {
    Nothing,
    PointerEntersPopup,
    PointerBackOnCircle,
    PointerOverPopupFrame,
    PointerOverAnotherWindow,
    Pinned
};

// Expected results of one case. AtOnce is checked before the wait is ended, the other three after
// it.
struct WaitCase {
    const char* Name;
    Meanwhile What;
    // Decided without waiting for the wait to run out.
    bool AtOnce;
    bool OpenAfter;
    bool PinnedAfter;
    bool CloseOnLeave;
};

class WaitForThePointer : public PopupScene, public ::testing::WithParamInterface<WaitCase> {};

// After the pointer leaves the circle for elsewhere, the popup waits for it; what the pointer
// does in the meantime decides.
TEST_P(WaitForThePointer, WhatThePointerDoesMeanwhileDecides) {
    const WaitCase& c = GetParam();
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20, AddPanel("P", 300, 480));
    PaintBoard();
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    // On the way between circle and popup, over the board.
    MovePointer(Board->ClientToScreen(TPoint{300, 300}));
    ASSERT_TRUE(popup->Visible()) << "the popup closed before the pointer could reach it";
    ASSERT_TRUE(InsideOf(h).WaitingForPointer());
    // Declared outside the switch so that the second window lives until the checks are done.
    TOwned<TForm> other;
    switch (c.What) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::PointerEntersPopup:
        MovePointer(InPopup(popup));
        break;
    case Meanwhile::PointerBackOnCircle:
        MovePointer(OnCircle(h));
        break;
    case Meanwhile::PointerOverPopupFrame:
        // The window manager's frame: the program hears only that the pointer left the main
        // window, and the frame is not the popup.
        MovePointer(TPoint{popup->Left() + 1, popup->Top() + 1});
        break;
    case Meanwhile::PointerOverAnotherWindow:
        other.reset(new TForm(nullptr));
        other->SetPosition(poDesigned);
        other->SetBounds(1100, 800, 150, 150);
        other->Show();
        MovePointer(TPoint{1170, 870});
        break;
    case Meanwhile::Pinned:
        h->Click();
        break;
    }
    // A click does not end the wait, so ClickedMeanwhile still counts as waiting here. Its pin
    // must then keep the popup open when the wait does end.
    EXPECT_EQ(InsideOf(h).WaitingForPointer(), !c.AtOnce);
    EndWait(h);
    EXPECT_EQ(popup->Visible(), c.OpenAfter);
    EXPECT_EQ(h->Pinned(), c.PinnedAfter);
    EXPECT_EQ(popup->CloseOnLeave(), c.CloseOnLeave);
    EXPECT_EQ(InsideOf(h).Hot(), c.OpenAfter);
    // Only the pin of a hover closes on leaving. The pointer is put into the popup first, so that
    // there is a leave to hear.
    if (c.CloseOnLeave) {
        MovePointer(InPopup(popup));
        MovePointer(Main->ClientToScreen(TPoint{5, 5}));
        EXPECT_FALSE(popup->Visible()) << "leaving the popup for the main window closes it";
    }
}

// Back on the circle the popup merely hovers again, while inside the popup it is pinned with
// CloseOnLeave. Another window of the program settles the matter at once; the frame does not, and
// the popup closes when the wait ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitForThePointer,
    ::testing::Values(
        WaitCase{"PointerGoesElsewhere", Meanwhile::Nothing, false, false, false, false},
        WaitCase{"PointerEntersThePopup", Meanwhile::PointerEntersPopup, true, true, true, true},
        WaitCase{"PointerComesBack", Meanwhile::PointerBackOnCircle, true, true, false, false},
        WaitCase{"PointerOnTheFrame", Meanwhile::PointerOverPopupFrame, false, false, false, false},
        WaitCase{"PointerOverAnotherWindow", Meanwhile::PointerOverAnotherWindow, true, false,
                 false, false},
        WaitCase{"ClickedMeanwhile", Meanwhile::Pinned, false, true, true, false}),
    [](const auto& Info) { return String(Info.param.Name); });

// Each motion over the main window is judged: on the way to the popup it waits a pause for
// the next one, off the way only a short while.
TEST_F(Popups, EveryMotionOnTheWayRenewsTheWait) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 400, 20, AddPanel("P", 100, 500));
    PaintBoard();
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    const TPoint from = OnCircle(h), to = InPopup(popup);
    // Ten steps of a twentieth each cover the first half of the straight line, so the pointer
    // stays short of the popup.
    for (int i = 1; i <= 10; ++i) {
        MovePointer(TPoint{from.X + (to.X - from.X) * i / 20, from.Y + (to.Y - from.Y) * i / 20});
        // The first steps may still lie on the circle, where no wait has begun.
        if (ControlUnderPointer() == h) continue;
        ASSERT_TRUE(InsideOf(h).WaitingForPointer()) << "step " << i;
        EXPECT_EQ(InsideOf(h).WayTimer()->Interval(), unsigned(THoverIntent::kPauseMs))
            << "step " << i;
    }
    // Away to the right, off the way.
    MovePointer(Board->ClientToScreen(TPoint{590, 100}));
    ASSERT_TRUE(InsideOf(h).WaitingForPointer());
    // Off the way the wait may be shorter than the stray limit but not longer, hence a bound and
    // not an exact value.
    EXPECT_LE(InsideOf(h).WayTimer()->Interval(), unsigned(THoverIntent::kStrayMs));
    EndWait(h);
    EXPECT_FALSE(popup->Visible());
}

enum class Afterwards { StaysAway, ComesBack, GoesToTheMainWindow };

// ClosedEarly is compared before the follow-up is ended and OpenAfter after it, which tells an
// immediate close from a delayed one.
struct LeaveCase {
    const char* Name;
    Afterwards Then;
    // Closed before the follow-up ends.
    bool ClosedEarly;
    bool OpenAfter;
};

class LeavingThePopup : public PopupScene, public ::testing::WithParamInterface<LeaveCase> {};

// A popup that a hover pinned closes when the pointer leaves its client area: at once for
// another of the program's windows; for its frame (or the desktop) unless it comes back soon.
TEST_P(LeavingThePopup, ThePointerIsFollowedUntilItIsClearlyElsewhere) {
    const LeaveCase& c = GetParam();
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20, AddPanel("P", 300, 480));
    PaintBoard();
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    MovePointer(InPopup(popup));
    ASSERT_TRUE(popup->CloseOnLeave());
    // Onto the title bar: no word of the pointer for a while.
    MovePointer(TPoint{popup->Left() + 30, popup->Top() + 3});
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(popup->FollowingLeave());
    switch (c.Then) {
    case Afterwards::StaysAway:
        break;
    case Afterwards::ComesBack:
        MovePointer(InPopup(popup));
        break;
    case Afterwards::GoesToTheMainWindow:
        MovePointer(Main->ClientToScreen(TPoint{5, 5}));
        break;
    }
    EXPECT_EQ(popup->Visible(), !c.ClosedEarly);
    EndLeaveFollowUp(popup);
    EXPECT_EQ(popup->Visible(), c.OpenAfter);
    EXPECT_EQ(InsideOf(h).Hot(), c.OpenAfter);
}

// Staying on the frame closes the popup only when the follow-up ends, coming back cancels the
// close, and the main window closes it before the follow-up is over.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingThePopup,
    ::testing::Values(LeaveCase{"StaysOnTheFrame", Afterwards::StaysAway, false, false},
                      LeaveCase{"ComesBack", Afterwards::ComesBack, false, true},
                      LeaveCase{"GoesOnToTheMainWindow", Afterwards::GoesToTheMainWindow, true,
                                false}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST_F(Popups, TheWaitRunsOutByItself) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    MovePointer(OnCircle(h));
    MovePointer(Nowhere());
    ASSERT_TRUE(h->Popup()->Visible());
    // Lets the real timer run instead of ending the wait by hand. The loop allows 200 rounds of at
    // least 10 ms, about two seconds, and stops as soon as the popup closes.
    for (int i = 0; i < 200 && h->Popup()->Visible(); ++i) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(h->Popup()->Visible()) << "the popup stayed although the pointer went elsewhere";
}

TEST_F(Popups, EscClosesThePopupAsItsCloseBoxDoes) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    h->Click();
    ASSERT_TRUE(h->Popup()->Visible());
    ASSERT_TRUE(Entry("&Settings", "Port")->Checked());
    // The return value tells that the popup handled the key. The tick and the light must go out
    // just as on any other close.
    EXPECT_TRUE(h->Popup()->PressCancelButton());
    EXPECT_FALSE(h->Popup()->Visible());
    EXPECT_FALSE(Entry("&Settings", "Port")->Checked());
    EXPECT_FALSE(InsideOf(h).Hot());
}

// The entry's click depends on the popup: closed, it opens and pins it; minimised, it restores and
// focuses it; open and normal, it closes it.
TEST_F(Popups, AMinimisedPopupComesBackNormalFromItsMenuEntry) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    TMenuItem* entry = Entry("&Settings", "Port");
    entry->Click();
    TPopupForm* popup = h->Popup();
    ASSERT_TRUE(popup->Visible() && entry->Checked());
    // The window system minimised it; it is still open, and its entry still ticked.
    popup->MinimizedBySystem(true);
    ActivateForm(Main.get());
    entry->Click();
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(popup->Minimized());
    EXPECT_TRUE(popup->Active());
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(entry->Checked());
    // Not minimised, the entry closes it as before.
    entry->Click();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(entry->Checked());
}

// Pushed onto the screen while the main window lies partly off it, the popup comes back to its
// place beside the board once there is room again; the push is not remembered, nor do pushes
// add up.
TEST_F(Popups, APopupKeptOnTheScreenReturnsToItsPlace) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20, AddPanel("P", 300, 480));
    PaintBoard();
    // Taken while the main window is at its starting place. The comparison below holds because the
    // window is put back at left 0, the same place.
    const TPoint home{Main->ClientOrigin().X + 300, Main->ClientOrigin().Y + 480};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // At -600 the popup's own place would be about 300 left of the screen, so it is pushed to
        // 0.
        Main->SetBounds(-600, Main->Top(), Main->Width(), Main->Height());
        MovePointer(OnCircle(h));
        TPopupForm* popup = h->Popup();
        ASSERT_TRUE(popup && popup->Visible());
        EXPECT_EQ(popup->Left(), 0) << "kept on the screen";
        popup->Close();
        MovePointer(Nowhere());
        Main->SetBounds(0, Main->Top(), Main->Width(), Main->Height());
        MovePointer(OnCircle(h));
        EXPECT_EQ((TPoint{popup->Left(), popup->Top()}), home);
        popup->Close();
        MovePointer(Nowhere());
    }
}

TEST_F(Popups, APopupShownAgainMovesAlongWithTheMainWindow) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    MovePointer(OnCircle(h));
    TPopupForm* popup = h->Popup();
    h->Click();
    // The user puts it elsewhere, closes it, then moves the main window.
    popup->SetBounds(600, 300, 260, 200);
    popup->Close();
    MovePointer(Nowhere());
    // Moves the main window by (50, 30) while the popup is hidden. The place the user chose shifts
    // by as much, from (600, 300) to (650, 330), and the size stays 260 x 200.
    Main->SetBounds(Main->Left() + 50, Main->Top() + 30, Main->Width(), Main->Height());
    MovePointer(OnCircle(h));
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->BoundsRect(), Bounds(650, 330, 260, 200));
}
