/*
 * Builds a fixed dialog as one centred column of text rows with a button under it. The constructor
 * stacks the rows while noting the widest text, then settles the common width, and only after that
 * places the button and sizes the window. The card's texts go into the captions during
 * construction, so Support is not kept.
 */
#include "app/AboutForm.h"

#include "SetupCtrls/SetupSupporter.h"

#include <algorithm>

namespace {
constexpr int kMargin = 16;
constexpr int kRowHeight = 20;
constexpr int kMinClientWidth = 300;

// Empty when Support is null or names no card, which tells the constructor to leave the row out.
String CardLine(const TSetupSupporter* Support) {
    if (!Support || Support->CardName().empty()) return {};
    String line = "For the " + Support->CardName() + " card";
    if (!Support->CompanyName.empty()) line += " made by " + Support->CompanyName;
    return line + ".";
}

String DescriptionLine(const TSetupSupporter* Support) {
    if (!Support || Support->CardName().empty())
        return "Helps you set the option jumpers of your card.";
    return "Helps you set the option jumpers of your " + Support->CardName() + ".";
}
} // namespace

const char* ProgramVersion() {
    return SETTINGS_VERSION;
}

const char* ProgramLicence() {
    return "Free software under the MIT licence.";
}

TAboutForm::TAboutForm(TComponent* AOwner, const TSetupSupporter* Support) : TForm(AOwner) {
    SetName("AboutForm");
    SetCaption("About Settings");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);

    int top = kMargin;
    int widest = 0;
    // Adds a row at the running top and moves top down by its height. The width stays 0 for now,
    // because the final one depends on the widest of all the rows.
    auto addRow = [&](const char* Name, const String& Text, int Height) {
        auto* l = new TLabel(this);
        l->SetName(Name);
        l->SetAutoSize(false);
        l->SetAlignment(taCenter);
        l->SetLayout(tlCenter);
        l->SetCaption(Text);
        l->SetParent(this);
        l->SetBounds(0, top, 0, Height);
        top += Height;
        TCanvas measure;
        measure.Font()->Assign(*l->Font());
        widest = std::max(widest, measure.TextWidth(Text));
        return l;
    };
    ProgramLabel = addRow("ProgramLabel", "Settings", 30);
    ProgramLabel->Font()->SetSize(14);
    ProgramLabel->Font()->SetStyle(TFontStyles{fsBold});
    VersionLabel = addRow("VersionLabel", String("Version ") + ProgramVersion(), kRowHeight);
    top += kRowHeight / 2;
    const String card = CardLine(Support);
    if (!card.empty()) CardLabel = addRow("CardLabel", card, kRowHeight);
    DescriptionLabel = addRow("DescriptionLabel", DescriptionLine(Support), kRowHeight);
    top += kRowHeight / 2;
    LicenceLabel = addRow("LicenceLabel", ProgramLicence(), kRowHeight);

    // A widest text of 200 gives 200 + 32 = 232, so the minimum of 300 wins; one of 400 gives 432.
    const int width = std::max(kMinClientWidth, widest + 2 * kMargin);
    // CardLabel is still null when there was no card line, hence the test.
    for (TLabel* l : {ProgramLabel, VersionLabel, CardLabel, DescriptionLabel, LicenceLabel})
        if (l) l->SetBounds(0, l->Top(), width, l->Height());

    CloseButton = new TButton(this);
    CloseButton->SetName("CloseButton");
    CloseButton->SetCaption("Close");
    CloseButton->SetDefault(true);
    CloseButton->SetCancel(true);
    CloseButton->SetParent(this);
    // With all five rows top has reached 146, so the button sits at 162 and the client height
    // comes to 162 + 25 + 16 = 203.
    CloseButton->SetBounds((width - 75) / 2, top + kMargin, 75, 25);
    CloseButton->OnClick = [this](TObject*) { Close(); };
    SetClientWidth(width);
    SetClientHeight(CloseButton->Top() + CloseButton->Height() + kMargin);
    SetActiveControl(CloseButton);
}
