/*
 * Checks a card description without showing a window and turns the outcome into an exit status.
 * CheckCard builds the main form from the card, has TCardChecker walk its components and add
 * warnings to the shared report, then runs the form's first idle work. Warnings are printed only
 * when that start succeeds. An error always means failure, while warnings mean failure only under
 * Strict.
 */
#include "app/CardCheck.h"

#include "platform/objects/ExitStatus.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {
// The last state is returned after the switch, so every path gives a name.
const char* StateName(TJumperState State) {
    switch (State) {
    case jsOpen:
        return "jsOpen";
    case jsLeft:
        return "jsLeft";
    case jsRight:
        break;
    }
    return "jsRight";
}

String Size(int Width, int Height) {
    return IntToStr(Width) + " x " + IntToStr(Height);
}

class TCardChecker {
  public:
    TCardChecker(const TMainForm& Form, TCardReport& Report) : FForm(Form), FReport(Report) {}

    void Run() {
        // The panels that circles name are gathered in a pass of their own, since a circle may
        // come later among the components than its panel.
        std::set<const TRadioPanel*> shown;
        for (int i = 0; i < FForm.ComponentCount(); ++i)
            if (auto* circle = As<TBoardHighlight>(FForm.Components(i)))
                if (circle->RadioPanel()) shown.insert(circle->RadioPanel());
        for (int i = 0; i < FForm.ComponentCount(); ++i) {
            const TComponent* c = FForm.Components(i);
            // Only what the description made: the program adds windows of its own later.
            if (!FReport.Where.ObjectLine(c)) continue;
            if (auto* control = As<TControl>(c)) CheckPlace(*control);
            if (auto* panel = As<TRadioPanel>(c); panel && !shown.count(panel))
                Warn(c, panel->Name() + " is shown by no circle: no circle names it as its "
                                        "RadioPanel, so its content never shows");
            if (auto* jumper = As<TThreeJumper>(c)) CheckPair(*jumper);
        }
        if (!FForm.HelpStarts()) {
            // When PropertyLine gives 0, the warning goes to the line of the form itself.
            const int line = FReport.Where.PropertyLine(&FForm, "OnCreate");
            Add(line ? line : FReport.Where.ObjectLine(&FForm),
                FForm.Name() + " does not start with OnCreate = FormCreate, so the help window "
                               "does not open by itself");
        }
        // Checks add warnings in component order, so they are sorted by line here, along with
        // those already in the report. The sort is stable: warnings on one line keep the order
        // they were added in.
        std::stable_sort(FReport.Warnings.begin(), FReport.Warnings.end(),
                         [](const auto& A, const auto& B) { return A.Line < B.Line; });
    }

  private:
    void Add(int Line, const String& Text) { FReport.Warnings.push_back({Line, Text}); }
    void Warn(const TComponent* C, const String& Text) { Add(FReport.Where.ObjectLine(C), Text); }

    void CheckPlace(const TControl& Control) {
        const TWinControl* parent = Control.Parent();
        if (!parent) return;
        // A circle on the wrong kind of parent gets this one warning and no check of its bounds.
        if (IsExactly<TBoardHighlight>(&Control) && !IsExactly<TBoardImage>(parent)) {
            Warn(&Control, Control.Name() + " lies on " + parent->Name() +
                               ", not on a board: a circle shows only on a TBoardImage");
            return;
        }
        // The main window takes the size of the screen and centres its board; the places of
        // its own children are not final here.
        if (parent == &FForm || !Control.Visible()) return;
        const TRect r = Control.BoundsRect();
        const int w = parent->ClientWidth(), h = parent->ClientHeight();
        const String where = " (" + IntToStr(r.Left) + ", " + IntToStr(r.Top) + ", " +
                             Size(Control.Width(), Control.Height()) + ") ";
        const String area = parent->Name() + " (" + Size(w, h) + ")";
        // Wholly outside is tested first, because such a control usually passes the test for
        // partly outside too. In a parent 200 wide, a control at 200 is outside, while one at 190
        // with a width of 20 ends at 210 and is cut off.
        if (r.Right <= 0 || r.Bottom <= 0 || r.Left >= w || r.Top >= h)
            Warn(&Control, Control.Name() + where + "lies outside its parent " + area +
                               ": it cannot be seen");
        else if (r.Left < 0 || r.Top < 0 || r.Right > w || r.Bottom > h)
            Warn(&Control, Control.Name() + where + "reaches outside its parent " + area +
                               ": part of it is cut off");
    }

    void CheckPair(const TThreeJumper& Jumper) {
        // This return also has to cover a jumper without a check box, since CheckBox() is
        // dereferenced right below.
        if (Jumper.InStepWithCheckBox()) return;
        const TCheckBox& box = *Jumper.CheckBox();
        const int line = FReport.Where.PropertyLine(&Jumper, "CheckBox");
        Add(line ? line : FReport.Where.ObjectLine(&Jumper),
            Jumper.Name() + " starts out of step with its check box " + box.Name() +
                ": the box is " + (box.Checked() ? "ticked" : "clear") + " while the cap is at " +
                StateName(Jumper.JumperState()) + ", and a tick means " +
                StateName(Jumper.CheckedState()));
    }

    const TMainForm& FForm;
    TCardReport& FReport;
};
} // namespace

void AddCardWarnings(const TMainForm& Form, TCardReport& Report) {
    TCardChecker(Form, Report).Run();
}

void PrintWarnings(const TCardDescription& Card, const TCardReport& Report) {
    for (const TCardReport::Warning& w : Report.Warnings)
        std::fprintf(stderr, "%s:%d: warning: %s\n", Card.SourceName.c_str(), w.Line,
                     w.Text.c_str());
}

namespace {
// Runs the start as far as it goes without a window: the work of the first idle moment (the
// header, the help, support and card-list windows), which the form's OnCreate asked for.
// Whatever stops it is printed; false then.
bool RunStart(TMainForm& Form, const char* Source) {
    bool started = true;
    Application->SetMainForm(&Form);
    MainForm = &Form;
    // The handler holds references to the locals started and Source, so it must be gone before
    // this function returns.
    Application->OnException = [&](TObject*, const Exception& E) {
        std::fprintf(stderr, "%s: %s\n", Source, E.Message().c_str());
        started = false;
    };
    // Undoes the global settings on every way out, an exception included. Otherwise Application
    // and MainForm would go on pointing at a form that CheckCard destroys. OnIdle is cleared as
    // well, though it is not set here.
    struct Restore {
        ~Restore() {
            Application->OnException = nullptr;
            Application->OnIdle = nullptr;
            Application->SetMainForm(nullptr);
            MainForm = nullptr;
        }
    } restore;
    // An error handed to OnException during this call does not come back as an exception; it shows
    // only in started.
    Application->Idle();
    return started;
}
} // namespace

int CheckCard(const TCardDescription& Card, bool Strict) {
    const char* source = Card.SourceName.c_str();
    try {
        TCardReport report;
        // The form is given the report's address, so report is declared first and outlives it.
        const TOwned<TMainForm> form(new TMainForm(nullptr, Card, &report));
        // Runs before the start, so the checks see the controls as the description left them, not
        // as the idle work may change them.
        AddCardWarnings(*form, report);
        if (!RunStart(*form, source)) return kExitFailure;
        PrintWarnings(Card, report);
        const std::size_t warnings = report.Warnings.size();
        if (warnings == 0) {
            std::printf("%s: no problems found\n", source);
            return kExitSuccess;
        }
        // The summary goes to standard output, while the warnings and errors go to standard error.
        std::printf("%s: no errors, %zu warning%s\n", source, warnings, warnings == 1 ? "" : "s");
        return Strict ? kExitFailure : kExitSuccess;
    } catch (const EFormDataError& e) {
        // Printed as it stands, without the source name that the handler below puts in front.
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", source, e.what());
    }
    return kExitFailure;
}
