// Random walks over a board of linked and unlinked highlights: pointer moves, clicks, menu
// entries, popup buttons, close boxes and activation changes, checking after every step that
// each linked set is in one of the states Idle, Hovering, Pinned or Pinned-closing-on-leave.
#include "tests/support/BoardHighlightInside.h"
#include "tests/support/PopupFixture.h"

#include <deque>
#include <map>
#include <random>
#include <sstream>

namespace {

// Drives a board of ten circles with random steps and checks the popups' rules after each one.
// SetUp groups the circles by title and type into sets and collects the menu entries. Step then
// picks and carries out one action and returns a description of it, and Check goes through the
// sets and returns the first broken rule as text. The test ties them together: it seeds the
// generator, alternates the two and, on a failure, prints the latest steps.
struct LinkedSet {
    String Title;
    THighlightType Type;
    std::vector<TBoardHighlight*> Members;
    TMenuItem* Entry = nullptr; // none for an empty title
};

class PopupModel : public PopupScene, public ::testing::WithParamInterface<unsigned> {
  protected:
    void SetUp() override {
        PopupScene::SetUp();
        TRadioPanel* alphaPanel = AddPanel("AlphaPanel", 120, 300);
        TRadioPanel* gammaPanel = AddPanel("GammaPanel", 500, 100, 250, 150);
        gammaPanel->SetMemoHeight(40);
        struct CircleDef {
            const char* Name;
            const char* Title;
            THighlightType Type;
            int Left, Top;
            TRadioPanel* Panel;
            bool CreatePopup;
        };
        // Alpha's popup covers Gamma2, Gamma's covers Gamma3; the popups without panel all open
        // at one place below the board. "Be&ta" strips to Beta's caption, so the two sets
        // share whichever popup is made first; "&Alpha" of another type gets its own.
        const CircleDef circleDefs[] = {
            {"Alpha1", "&Alpha", htSettings, 20, 20, alphaPanel, true},
            {"Beta1", "Beta", htSettings, 100, 20, nullptr, true},
            {"Gamma1", "Gamma", htCalibration, 180, 20, nullptr, false},
            {"Delta1", "Delta", htOptions, 260, 20, nullptr, false},
            {"Alpha2", "&Alpha", htSettings, 300, 200, nullptr, true},
            {"OptAlpha", "&Alpha", htOptions, 340, 20, nullptr, true},
            {"Gamma2", "Gamma", htCalibration, 20, 300, gammaPanel, true},
            {"BetaToo", "Be&ta", htSettings, 420, 20, nullptr, true},
            {"Untitled", "", htSettings, 500, 20, nullptr, true},
            {"Gamma3", "Gamma", htCalibration, 400, 300, nullptr, true},
        };
        // The table's order is the order of adding. Gamma1 comes first in its set but may not
        // create a popup, so that set has to use Gamma2's or Gamma3's, and Delta's set can have
        // none at all.
        for (const CircleDef& s : circleDefs) {
            TBoardHighlight* h = AddHighlight(s.Name, s.Title, s.Type, s.Left, s.Top, s.Panel);
            h->SetCreatePopup(s.CreatePopup);
            Circles.push_back(h);
        }
        // Painting makes the menu entries, so it comes before the lookups below.
        PaintBoard();
        for (TBoardHighlight* h : Circles) {
            auto it = std::find_if(Sets.begin(), Sets.end(), [&](const LinkedSet& s) {
                return s.Title == h->Title() && s.Type == h->HighlightType();
            });
            if (it == Sets.end()) {
                // Indexed by the type's value, so the captions must stand in the order of the
                // enumeration: options, settings, calibration.
                static const char* kCategory[] = {"&Options", "&Settings", "&Calibration"};
                TMenuItem* entry = Entry(kCategory[h->HighlightType()], h->Title());
                // An entry must be missing exactly when the title is empty; either mismatch is
                // reported.
                EXPECT_EQ(entry == nullptr, h->Title().empty()) << h->Title();
                Sets.push_back({h->Title(), h->HighlightType(), {}, entry});
                // push_back may move the vector's elements, which makes the old iterator invalid,
                // so it is taken again.
                it = Sets.end() - 1;
            }
            it->Members.push_back(h);
        }
        // Gathers the children of the top menus. Linked circles share one entry, so a set of three
        // is picked here no more often than a single circle.
        for (int i = 0; i < Menu->Items()->Count(); ++i)
            for (int j = 0; j < Menu->Items()->Items(i)->Count(); ++j)
                Entries.push_back(Menu->Items()->Items(i)->Items(j));
    }

    // Listed in the order of the circles, so the same seed picks the same popup again.
    std::vector<TPopupForm*> VisiblePopups() const {
        std::vector<TPopupForm*> out;
        for (TBoardHighlight* h : Circles)
            if (h->Popup() && h->Popup()->Visible()) out.push_back(h->Popup());
        return out;
    }

    // The vector must not be empty, or the remainder would divide by zero. Steps that pick a popup
    // return early when none is shown.
    template <class T> T& Pick(std::vector<T>& V) { return V[Rng() % V.size()]; }
    // Gives 0 to n - 1, so n must be above zero.
    int Below(int n) { return static_cast<int>(Rng() % static_cast<unsigned>(n)); }
    // The right and bottom edges are left out: a width of 65 from 20 gives 20 to 84.
    TPoint PointIn(const TRect& R) {
        return TPoint{R.Left + Below(R.Width()), R.Top + Below(R.Height())};
    }

    // Carries out one random step and says what it was.
    String Step() {
        std::ostringstream what;
        // Of 100 draws, 25 move to a circle, 15 into a popup and 15 to empty space; 10 each click
        // a circle, choose an entry or press a button; 5 each close a popup, change the active
        // form or show a first highlight.
        const int kind = Below(100);
        if (kind < 25) {
            TBoardHighlight* h = Pick(Circles);
            // The box is in screen coordinates and a popup may lie over it, so the pointer does
            // not have to reach this circle.
            const TPoint p =
                PointIn(Bounds(h->ClientToScreen({0, 0}).X, h->ClientToScreen({0, 0}).Y, 65, 65));
            what << "pointer to " << h->Name() << " at " << p.X << "," << p.Y;
            MovePointer(p);
        } else if (kind < 40) {
            std::vector<TPopupForm*> shown = VisiblePopups();
            // Still counts as a step: the text goes into the trail and the rules are checked
            // again.
            if (shown.empty()) return "no popup to point into";
            TPopupForm* f = Pick(shown);
            const TPoint p = PointIn(f->BoundsRect());
            what << "pointer into popup " << f->Caption() << " at " << p.X << "," << p.Y;
            MovePointer(p);
        } else if (kind < 55) {
            // Beside the board on the main form, or off every window.
            const TPoint p = Below(2) ? Main->ClientToScreen(PointIn(Bounds(5, 5, 90, 600)))
                                      : PointIn(Bounds(1010, 720, 200, 200));
            what << "pointer to empty space at " << p.X << "," << p.Y;
            MovePointer(p);
        } else if (kind < 65) {
            TBoardHighlight* h = Pick(Circles);
            what << "click " << h->Name();
            // Called directly, so a circle can be clicked while the pointer is elsewhere or a
            // popup covers it.
            h->Click();
        } else if (kind < 75) {
            TMenuItem* e = Pick(Entries);
            // The tick is noted before the click, which may change it.
            what << "menu entry " << e->Caption() << (e->Checked() ? " (checked)" : "");
            e->Click();
        } else if (kind < 85) {
            std::vector<TPopupForm*> shown = VisiblePopups();
            if (shown.empty()) return "no popup to press a button on";
            TPopupForm* f = Pick(shown);
            static const char* kButtons[] = {"PreviousButton", "NextButton", "DoneButton"};
            const char* b = kButtons[Below(3)];
            what << b << " of " << f->Caption();
            Child<TButton>(f, b)->Click();
        } else if (kind < 90) {
            std::vector<TPopupForm*> shown = VisiblePopups();
            if (shown.empty()) return "no popup to close";
            TPopupForm* f = Pick(shown);
            what << "close box of " << f->Caption();
            f->Close();
        } else if (kind < 95) {
            // The null entry stands for no active form. Only visible popups join the list, so a
            // hidden active form found by Check was not chosen here.
            std::vector<TForm*> forms{nullptr, Main.get()};
            for (TPopupForm* f : VisiblePopups())
                forms.push_back(f);
            TForm* f = Pick(forms);
            what << "activate " << (f ? f->Caption() : String("nothing"));
            ActivateForm(f);
        } else {
            TBoardHighlight* h = Pick(Circles);
            what << "show first " << h->Name();
            // Set before the message is performed, so that its handling finds this circle as the
            // first.
            Board->SetFirst(h);
            Board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
        }
        return what.str();
    }

    // The first broken rule, or empty.
    String Check() const {
        std::ostringstream out;
        // A message box breaks the rules whatever state the sets are in, so it is looked for
        // first.
        if (!Boxes.empty()) return "a message box: " + Boxes.front().Text;
        TForm* active = Screen->ActiveForm();
        if (active && !active->Visible()) return "the active form is hidden";
        for (const LinkedSet& s : Sets) {
            const String name = "set '" + s.Title + "' type " + std::to_string(s.Type) + ": ";
            TBoardHighlight* owner = nullptr;
            for (TBoardHighlight* h : s.Members) {
                // At most one member of a set may hold the popup. The others have none, and the
                // one found is the owner for the checks below.
                if (!h->Popup()) continue;
                if (owner) return name + "two members own popups";
                owner = h;
            }
            // Linked circles light up and go dark together, so the first member serves as the
            // measure for the rest.
            const bool hot = InsideOf(s.Members.front()).Hot();
            for (TBoardHighlight* h : s.Members)
                if (InsideOf(h).Hot() != hot) return name + h->Name() + " differs in hot";
            if (!owner) {
                // A set with no popup (none may have one, or its subject's popup belongs to
                // a set elsewhere) is never pinned and never active; its members may stay hot.
                for (TBoardHighlight* h : s.Members)
                    if (InsideOf(h).ActiveFlag()) return name + h->Name() + " active without popup";
                if (s.Entry && s.Entry->Checked()) return name + "entry checked without popup";
                continue;
            }
            TPopupForm* p = owner->Popup();
            // The tie runs both ways: the popup must name the circle as its highlight and also be
            // owned by it.
            if (p->Highlight() != owner || p->Owner() != owner)
                return name + "popup not tied to its owner";
            const bool shown = p->Visible();
            if (hot != shown)
                return name +
                       (shown ? "popup shown, members not hot" : "members hot, popup hidden");
            // Ticked means shown and pinned at once. A popup that is only hovering must leave its
            // entry clear, and so must a hidden one.
            if (s.Entry && s.Entry->Checked() != (shown && owner->Pinned()))
                return name + "check mark " + std::to_string(s.Entry->Checked()) + " but shown " +
                       std::to_string(shown) + " pinned " + std::to_string(owner->Pinned());
            // Closing on leave is a stage of a pinned popup, so the flag must be gone once the
            // popup is hidden or no longer pinned.
            if (p->CloseOnLeave() && !(shown && owner->Pinned()))
                return name + "closing on leave while not pinned";
            // The flag must match on every member, also on those without the popup. As only one
            // form is active, members of two sets with popups cannot both carry it.
            for (TBoardHighlight* h : s.Members)
                if (InsideOf(h).ActiveFlag() != (active == p))
                    return name + h->Name() + " active flag differs from the popup";
        }
        return {};
    }

    // Seeded from the test's parameter and the source of every random choice, so a reported seed
    // brings back the same choices.
    std::mt19937 Rng;
    std::vector<TBoardHighlight*> Circles;
    std::vector<LinkedSet> Sets;
    std::vector<TMenuItem*> Entries;
};

TEST_P(PopupModel, RandomStepsKeepEverySetInAStateOfTheTable) {
    const unsigned seed = GetParam();
    Rng.seed(seed);
    // The state right after painting must already obey the rules, or the first step would be
    // blamed for an older fault.
    ASSERT_EQ(Check(), "");
    std::deque<String> recent;
    for (int step = 0; step < 800; ++step) {
        String what;
        // A standard exception becomes the step's text, so the failure still comes with the seed
        // and the steps that led to it.
        try {
            what = Step();
        } catch (const std::exception& e) {
            what = String("raised: ") + e.what();
        }
        recent.push_back(what);
        // The current step is added before the check, so the twelve kept include the one that
        // broke the rule.
        if (recent.size() > 12) recent.pop_front();
        // After an exception the text itself is the failure and the rules are not checked. With
        // position 0, rfind looks only at the start of the text.
        const String broken = what.rfind("raised", 0) == 0 ? what : Check();
        if (!broken.empty()) {
            std::ostringstream trail;
            for (const String& r : recent)
                trail << "\n  " << r;
            // Leaves the test at the first broken rule, since later steps would only build on a
            // broken state.
            FAIL() << "seed " << seed << ", step " << step << ": " << broken
                   << "\nlast steps:" << trail.str();
        }
    }
}

// The upper bound is left out, so the seeds are 1 to 12, with up to 9600 steps in all.
INSTANTIATE_TEST_SUITE_P(Seeds, PopupModel, ::testing::Range(1u, 13u));

} // namespace
