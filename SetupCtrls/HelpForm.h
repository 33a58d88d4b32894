#pragma once
// The setup supporter's help window: the help document above a Start button that hides the
// window and opens the board's first highlight.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

class THelpForm : public TForm {
    PLATFORM_CLASS(THelpForm, TForm)
  public:
    // Builds the window around HelpDocument (RTF), grown for the current screen, and hidden.
    THelpForm(TComponent* AOwner, const String& HelpDocument);

    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* StartButton = nullptr;
    void StartButtonClick(TObject* Sender);
};
