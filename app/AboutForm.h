#pragma once
// Help > About: the program, its version, the card it serves and its maker, and the licence.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

class TSetupSupporter;

class TAboutForm : public TForm {
    PLATFORM_CLASS(TAboutForm, TForm)
  public:
    // Reads the card's name and maker from Support (none: the lines about the card are left out).
    TAboutForm(TComponent* AOwner, const TSetupSupporter* Support);

    TLabel* ProgramLabel = nullptr;
    TLabel* VersionLabel = nullptr;
    TLabel* CardLabel = nullptr;
    TLabel* DescriptionLabel = nullptr;
    TLabel* LicenceLabel = nullptr;
    TButton* CloseButton = nullptr;
};

// The program's version, as --version prints it.
const char* ProgramVersion();
// One line on the terms the program is distributed under.
const char* ProgramLicence();
