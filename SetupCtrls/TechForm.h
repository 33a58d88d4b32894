#pragma once
// The setup supporter's technical-support window: how to reach the maker, and a Close button.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TTechForm : public TForm {
    PLATFORM_CLASS(TTechForm, TForm)
  public:
    // Builds the window around SupportText, hidden; the Close button runs OnCloseClick.
    TTechForm(TComponent* AOwner, const String& SupportText, const TNotifyEvent& OnCloseClick);

    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};
