/*
 * Builds the support window by creating its text and button, fitting the form around them, and
 * only then centring and anchoring them.
 */
#include "SetupCtrls/TechForm.h"

#include "SetupCtrls/SupporterControls.h"

TTechForm::TTechForm(TComponent* AOwner, const String& SupportText, const String& SupportRtf,
                     const TNotifyEvent& OnCloseClick)
    : TForm(AOwner) {
    SetName("TechForm");
    SetCaption("Technical Support");
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);
    TCustomMemo* text = nullptr;
    if (SupportRtf.empty()) {
        text = TechMemo = NewReadOnlyMemo(*this, "TechMemo");
        TechMemo->SetText(SupportText);
    } else {
        text = TechRich = NewReadOnlyRichEdit(*this, "TechRich");
        TechRich->LoadFromRtf(SupportRtf);
    }
    CloseButton = NewCloseButton(*this, 165, OnCloseClick);
    FitToControls();
    text->SetAnchors(kAllEdges);
    // Replaces the provisional 165 now that the width is final: a client width of 321 gives (321 -
    // 73) / 2 = 124.
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
    CloseButton->SetAnchors(kBottomOnly);
}
