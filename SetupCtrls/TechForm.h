#pragma once
// The setup supporter's technical-support window: how to reach the maker, and a Close button.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

class TTechForm : public TForm {
    PLATFORM_CLASS(TTechForm, TForm)
  public:
    // Builds the window around SupportText, or around the RTF document SupportRtf when there is
    // one, hidden; the Close button runs OnCloseClick.
    TTechForm(TComponent* AOwner, const String& SupportText, const String& SupportRtf,
              const TNotifyEvent& OnCloseClick);

    // The plain text, or the document in its place (the other is nullptr).
    TMemo* TechMemo = nullptr;
    TRichEdit* TechRich = nullptr;
    TButton* CloseButton = nullptr;
};
