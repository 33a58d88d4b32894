#pragma once
// The setup supporter's card-list window: one line per card the driver library finds, and a
// Close button.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

class TPCIForm : public TForm {
    PLATFORM_CLASS(TPCIForm, TForm)
  public:
    // Builds and shows the window for cards named CardName; the Close button runs OnCloseClick.
    TPCIForm(TComponent* AOwner, const String& CardName, const TNotifyEvent& OnCloseClick);

    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
};
