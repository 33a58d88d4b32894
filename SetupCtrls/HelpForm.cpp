/*
 * Builds a help window from a heading, a read-only text view and one button, which hands over to
 * the board. The constructor lays the controls out at a small fixed size, anchors them, and only
 * then enlarges the window so that the anchors spread them. Pressing the button hides the window
 * and messages the first board found on the main form.
 */
#include "SetupCtrls/HelpForm.h"

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/SupporterControls.h"

#include <algorithm>

namespace {
// The window is laid out for an 800 x 450 area and grows with larger screens.
constexpr long double kDesignScreenWidth = 800;
constexpr long double kDesignScreenHeight = 450;
} // namespace

THelpForm::THelpForm(TComponent* AOwner, const String& HelpDocument) : TForm(AOwner) {
    SetName("HelpForm");
    SetCaption("Instructions for Settings utility");
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);

    HelpLabel = new TLabel(this);
    HelpLabel->SetName("HelpLabel");
    HelpLabel->SetAlign(alTop);
    HelpLabel->SetAlignment(taCenter);
    HelpLabel->SetCaption("How to use this program");
    SetBoldFont(*HelpLabel, "Verdana", 12);
    HelpLabel->SetParent(this);

    HelpRich = new TRichEdit(this);
    HelpRich->SetName("HelpRich");
    HelpRich->SetBounds(0, 24, 305, 73);
    HelpRich->SetReadOnly(true);
    HelpRich->SetScrollBars(ssVertical);
    HelpRich->SetParent(this);
    HelpRich->SetColor(0x00DDDDDD);
    HelpRich->LoadFromRtf(HelpDocument);

    StartButton = new TButton(this);
    TButton& start = *StartButton;
    start.SetName("StartButton");
    // Being both default and cancel button, it answers Enter and Esc alike.
    start.SetDefault(true);
    start.SetBounds(start.Left(), 105, 173, 25);
    start.SetCancel(true);
    start.SetCaption("Start");
    start.SetTabOrder(0);
    start.OnClick = [this](TObject* Sender) { StartButtonClick(Sender); };
    start.SetParent(this);

    SetClientWidth(HelpRich->Width());
    FitToControls();
    SetClientHeight(ClientHeight() + 8);
    // Anchors are set once the base layout is final and before the scaling below, so that only the
    // scaling stretches the text.
    HelpRich->SetAnchors(kAllEdges);
    start.SetLeft((ClientWidth() - start.Width()) / 2);
    start.SetAnchors(kBottomOnly);

    // The smaller ratio wins and the window never shrinks: a 1600 x 1080 screen gives min(2.4, 2)
    // = 2, a 640 x 480 one stays at 1.
    const long double scale =
        std::max(1.0L, std::min(static_cast<long double>(Screen->Height()) / kDesignScreenHeight,
                                static_cast<long double>(Screen->Width()) / kDesignScreenWidth));
    SetClientWidth(static_cast<int>(RoundHalfEven(ClientWidth() * scale)));
    SetClientHeight(static_cast<int>(RoundHalfEven(ClientHeight() * scale)));
}

void THelpForm::StartButtonClick(TObject*) {
    Hide();
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return;
    // Only the main window's own children: the board panel sits directly on it.
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (auto* board = As<TBoardImage>(main->Controls(i))) {
            // The zero WParam reaches the highlight's handlers, where 1 would keep linked
            // highlights from being told.
            board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
            return;
        }
    }
}
