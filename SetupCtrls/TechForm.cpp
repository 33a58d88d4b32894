#include "SetupCtrls/TechForm.h"

#include "SetupCtrls/SupporterControls.h"

TTechForm::TTechForm(TComponent* AOwner, const String& SupportText,
                     const TNotifyEvent& OnCloseClick)
    : TForm(AOwner) {
    SetName("TechForm");
    SetCaption("Technical Support");
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);
    TechMemo = NewReadOnlyMemo(*this, "TechMemo");
    TechMemo->SetText(SupportText);
    CloseButton = NewCloseButton(*this, 165, OnCloseClick);
    FitToControls();
    TechMemo->SetAnchors(kAllEdges);
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
    CloseButton->SetAnchors(kBottomOnly);
}
