#include "SetupCtrls/PCIForm.h"

#include "SetupCtrls/SupporterControls.h"

TPCIForm::TPCIForm(TComponent* AOwner, const String& CardName, const TNotifyEvent& OnCloseClick)
    : TForm(AOwner) {
    SetName("PCIForm");
    SetCaption(CardName + " Cards installed");
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);
    // Showing lets the window system re-measure the frame; the button's place comes from the
    // outer width the window was created with.
    const int createdWidth = Width();
    Show();
    PCIMemo = NewReadOnlyMemo(*this, "PCIMemo");
    SetBoldFont(*PCIMemo, "Tahoma", 10);
    CloseButton = NewCloseButton(*this, (createdWidth - kCloseButtonWidth) / 2, OnCloseClick);
    FitToControls();
    PCIMemo->SetAnchors(kAllEdges);
    CloseButton->SetAnchors(kBottomOnly);
}
